#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/master/GearData.h"

namespace tw {

class CommonGageController;
class Label;

/// The generation page's panel: how far the gear given up so far, and the gear now in the slots, have come towards
/// the next "兎の炎", as a message, the value still missing and a gauge of two bars.
class GearGenerateItemController : public Component {
    COMPONENT(GearGenerateItemController, Component);

public:
    /// What the panel shows for a used value, the value of the slots and the value that one item needs.
    struct Progress {
        bool reached = false;
        /// The used value, and the used value with the slots, as parts of the need; 0 while the need is unknown or 0.
        float usedFill = 0;
        float withSlotsFill = 0;
        /// Empty once the used value alone reaches the need.
        std::string rest;
    };
    static Progress ProgressOf(int useCount, int slotsValue, int requireCount);

    /// What one gear is worth by its rank; 0 without a row or for an unknown rank.
    static int DisassemblyCount(const GearData& gear);
    /// The value of the slots up to the first empty one.
    static int GetTotalCount(const std::vector<GearPtr>& slots);

    void Setup(int useCount);
    void SetRequireCount(int count) { m_RequireCount = count; }
    bool IsAchieveRequire(const std::vector<GearPtr>& slots) const;
    void CalcUseCount(const std::vector<GearPtr>& slots) { m_UseCount += GetTotalCount(slots); }
    void UpdateData(const std::vector<GearPtr>& slots);

    Ref<Label> m_LabelMessage;
    Ref<Label> m_LabelRestGenerate;
    Ref<CommonGageController> m_Gage;

private:
    int m_RequireCount = 0;
    int m_UseCount = 0;
};

}  // namespace tw
