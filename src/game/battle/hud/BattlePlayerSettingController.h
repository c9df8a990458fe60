#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class BattleUnit;
class Label;
class Panel;
class Sprite;
class TweenPosition;
class UIDraggablePanel;
class UITweener;

/// One button of the row of the player's units: its frame in the side's colour (grey once the unit has acted or
/// while the other side plays), its number, the turns until each of its skills is ready, and a light while it is
/// selected.
class PlayerUnitButton : public Component {
    COMPONENT(PlayerUnitButton, Component);

public:
    static constexpr int SKILL_TURN_UNDISP = -1000;
    static constexpr int SKILL_TURN_SEALED = -2000;

    Ref<Sprite> m_base;
    Ref<Label> m_number;
    std::vector<Ref<Label>> m_skillTurn, m_skillTurnNum;
    Ref<Sprite> m_light;
    Ref<Sprite> m_SPIcon;

    void unit(BattleUnit* unit);
    BattleUnit* unit() const { return m_unit.lock().get(); }
    /// One value per skill: turns until ready, 0 or less for ready, or one of the two special values.
    void SetSkillTurnStr(const std::vector<int>& turn, float alpha);
    void setNumberColor(Color color);

private:
    enum class eForm { Turns, Ready, None, Sealed };
    void SetRow(size_t row, eForm form, int value, float y, float alpha);

    std::weak_ptr<BattleUnit> m_unit;
};

/// The row of buttons at the foot of the battle screen, one for each of the player's units in deck order. A tap
/// selects the unit on the board; with more than six units the row scrolls.
class BattlePlayerSettingController : public Component {
    COMPONENT(BattlePlayerSettingController, Component);

public:
    static constexpr int PLAYER_MAX = 11;
    static constexpr int DISP_NUM = 6;
    static constexpr float BUTTON_SIZE = 96;
    static constexpr std::array<const char*, 4> FRAME_NAME{"UI_battle_but_001", "UI_battle_but_002",
                                                           "UI_battle_but_005", "UI_battle_but_006"};
    static constexpr const char* FRAME_INACTIVE = "UI_battle_but_003";
    static constexpr int TWEEN_GROUP = 109;

    std::vector<Ref<PlayerUnitButton>> m_PlayerUnitButton;
    Ref<UIDraggablePanel> m_Panel;
    Ref<SceneObject> m_grid;
    Ref<TweenPosition> m_tween;
    Ref<TweenPosition> m_MoveTween;
    std::vector<Ref<SceneObject>> m_Arrows;
    Ref<Sprite> m_SpriteBG;

    void createPlayerList();
    void Init();
    void UpdateButton(const BattleUnit& unit, bool endAction);
    void UpdateAllButton(bool endAction);
    void UpdateButtonLight(const BattleUnit& unit, bool disp);
    void StartMoveTween(int index);
    /// The units in the row's order; the dead among them too, the destroyed not.
    std::vector<BattleUnit*> GetPlayerUnits() const;
    void Delete();
    bool disp() const { return m_disp; }
    int playerUnitNum() const { return m_playerUnitNum; }

    void OnClickPlayerUnitButton(Ref<SceneObject> button);
    void OnTweenEnd(Ref<UITweener> tween);
    void OnMoveTweenEnd(Ref<UITweener> tween);

    /// The values of a unit's skill rows, and the alpha of a "----".
    static std::pair<std::vector<int>, float> SkillTurns(const BattleUnit& unit);

protected:
    void Start() override;
    void Update() override;

private:
    int SearchID(const BattleUnit& unit) const;
    void SetSkillTurnLabel(int index);
    void SetDispDeadIcon(int index);
    void SetAlphaAll(int index, float alpha);
    void FollowMoveTween();

    int m_playerUnitNum = 0;
    bool m_disp = false;
    std::vector<std::weak_ptr<BattleUnit>> m_PlayerUnits;
};

}  // namespace tw
