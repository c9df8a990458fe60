#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Label;
class Sprite;

/// What the player has won so far in the battle. Outside united sieges four counters (coin, rice, treasure boxes and
/// gear) count up to each new total; in a siege a row of at most five boxes shows what was won. The panel slides in
/// when something is won and out again after ten quiet seconds.
class BattleEstateDispController : public Component {
    COMPONENT(BattleEstateDispController, Component);

public:
    static constexpr float ANIM_SEC = 0.6f;
    static constexpr float CLOSE_TIME = 10;
    static constexpr int US_MAX = 5;
    /// The panel's slide in (forward) and out.
    static constexpr int TWEEN_GROUP = 152;
    enum eCounter { eMoney, eRice, eTreasure, eEquip, eCount };

    /// Back to nothing won, for the kind of the current battle.
    void Setup();
    /// The four totals; with `isAnime` each counts up from what it shows, else it shows its total at once. With
    /// `isDisp` the panel slides in, once anything at all has been won.
    void UpdateDisp(int treasureNum, bool isDisp, bool isAnime, int64_t zeni, int64_t kome, int equipNum);
    /// A siege's row: `num` boxes (at most five), the last of them of `type`.
    void UpdateDisp(int num, bool isDisp, int type);
    /// A siege's row, one box per element; it slides in when it shows any.
    void UpdateDisp(const std::vector<int>& types);
    /// The same, and it always slides in (the siege's result).
    void UpdateAllDisp(const std::vector<int>& types);
    /// Fits the counters into the room between a window of `windowWidth` in the middle of the screen and the screen's
    /// right edge, shrinking them on a narrow screen so that their icons stand clear of it; back at full size with 0.
    void FitBeside(float windowWidth);
    void Open(bool reset = true);
    void Close();
    /// The panel is still sliding in or out.
    bool IsSliding() const;
    bool IsPlayAnim() const;
    /// The total that a counter has counted in, to which a caller adds a new gain.
    float BaseNum(eCounter counter) const { return m_counters[counter].base; }
    int USNum() const { return m_USNum; }
    bool isUpdating() const { return m_bUpdate; }

    /// The four counters' groups and, last, the siege's row of boxes.
    std::vector<Ref<SceneObject>> m_ObjNum;
    Ref<Label> m_LabelMoneyNum, m_LabelRiceNum, m_LabelTreasureNum, m_LabelEquipNum;
    /// The siege's box slots, left to right.
    std::vector<Ref<Sprite>> m_spriteUS;
    /// The column of the four counters, which stands against the screen's right edge.
    Ref<SceneObject> m_Counters;

protected:
    void Update() override;

private:
    /// One count-up: the value on screen moves linearly from base to next over ANIM_SEC.
    struct Counter {
        float seconds = 1.6f;
        bool running = false;
        float base = 0, next = 0;

        float Shown() const;
    };
    const Ref<Label>& LabelOf(int counter) const;
    void Show(int counter, float value) const;
    void ShowBoxes(const std::vector<int>& types);

    std::array<Counter, eCount> m_counters{};
    int m_USNum = 0;
    /// Where the column stands at full size, taken when it is first fitted.
    std::optional<Vector3> m_countersAt;
    bool m_bUpdate = false;
    float m_StateCnt = 0;
};

}  // namespace tw
