#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/api/records/StatusChange.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GearParam.h"

namespace tw {

class BattleUnit;

/// The texts of the skill record window for one battle unit and one kind of status change: a left column with a status
/// line for each value that the kind covers and, under it, a line for each skill or gear that caused it; a right column
/// that holds, on the same lines, each cause's level, the turns it has left and its own amount; and the icon beside
/// each status line. For the kinds that raise, the gear's own effects follow under a heading of their own.
///
/// The two columns are drawn as two labels side by side, so they line up row by row: every status line is matched by
/// an empty line on the right, which sets the colour of the cause lines below it.
class SkillRecordText {
public:
    using eValueType = BattleSkillParam::eValueType;
    using eRoughType = BattleSkillParam::eStatusChangRoughType;

    /// One icon beside a status line: the value type, whether the value is raised, and the line of the left column
    /// that it stands beside.
    struct Icon {
        eValueType type;
        bool up;
        int line;
        bool operator==(const Icon&) const = default;
    };

    /// How a cause's own amount reads; see CreateSCStr.
    enum class eAmount {
        None,
        Factor,
        Add,
        FactorPlusOne,
        Minus,
        TolerancePlus,
        ToleranceMinus,
        Percent,
        Count,
        NextPercent,
        Pursuit,
        Avoid
    };

    static constexpr const char* TEXTCOLOR_UP = "[ff8000]";
    static constexpr const char* TEXTCOLOR_DOWN = "[00bfff]";
    static constexpr const char* kCauseUp = "[ffff00]";
    static constexpr const char* kCauseDown = "[00ffff]";
    static constexpr const char* kGearHeading = "[00ff00]家宝効果[aaff00]\n";
    /// A cause whose effect lasts this many turns lasts for good.
    static constexpr int kForever = 99;

    SkillRecordText(const BattleUnit& unit, eRoughType type);

    /// Both columns start with an empty line.
    const std::string& left() const { return m_left; }
    const std::string& right() const { return m_recordStr; }
    const std::vector<Icon>& icons() const { return m_icons; }
    /// The left column's lines, empty pieces included.
    int LineCount() const;

    /// The status lines of the kind and their causes: returns the left column and writes the right one.
    std::string CreateStr(eRoughType type);
    /// The cause lines of value type `t`, appended to the left column `left` and to the right one.
    void CreateStrFromRecord(std::span<const RDHTypes::StatusChangeRecord> records, int t, eAmount kind,
                             std::string& left);
    /// A cause's amount for the record's change type `c`, from a skill row or from a gear row.
    static std::string CreateSCStr(const BattleSkillParam::Element& row, int c, eAmount kind);
    static std::string CreateSCStr(const GearParam::Element& row, int c, eAmount kind);
    /// The gear's own effects for the kind: one line each, empty when there are none.
    static std::string CreateGearText(const BattleUnit& unit, eRoughType type);

    /// The value of a skill row for a change type, as the record window reads it.
    static float RowValue(const BattleSkillParam::Element& row, int c);
    /// The rough class of values that a kind shows.
    static int RoughClassOf(eRoughType type);

private:
    void StatusLine(std::string& left, const std::string& line, int t, bool up, eAmount kind);
    bool ParamUpLine(int t, float v, std::string& line, eAmount& kind) const;
    /// The raised reach of a movement, an attack range, a skill's range or its area, marked once it reaches its cap.
    std::string ReachAdded(int t, float v) const;
    /// The raised rates of recovery, drops, avoidance and pursuit, and the marks that carry no amount.
    bool RateUpLine(int t, float v, std::string& line, eAmount& kind) const;
    /// The text of an addition of `v` to `base`, or of what is left up to `cap` with its mark once it reaches it.
    static std::string AddedUpTo(float v, int base, int cap);
    /// The same for a size of the unit's battle skills.
    std::string SkillAddedUpTo(float v, int (*sizeOf)(const BattleSkillParam::Element&), int cap) const;
    bool ParamDownLine(int t, float v, std::string& line, eAmount& kind) const;
    /// The lowered reach of a movement, an attack range, a skill's range or its area, marked once it reaches its
    /// floor, with the line's `end`.
    std::string ReachDropped(int t, float v, const std::string& end) const;
    bool ToleranceUpLine(int t, float v, std::string& line, eAmount& kind) const;
    bool ToleranceDownLine(int t, float v, std::string& line, eAmount& kind) const;
    bool AbnormalLine(int t, std::string& line, eAmount& kind) const;
    std::string Duration(int effectTurns, int recordTurn) const;
    int NormalRange() const;

    const BattleUnit& m_unit;
    BattleSkillParam::ByValueType<float> m_values{};
    std::string m_left;
    std::string m_recordStr;
    std::vector<Icon> m_icons;
};

}  // namespace tw
