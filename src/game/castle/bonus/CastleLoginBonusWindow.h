#pragma once

#include "game/api/PlayerApi.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Grid;
class Label;

/// What the day's login bonus granted: coins, rice, gems and gacha points, each on its own row and only when given,
/// with a line about the login streak, which is festive on every tenth day. The castle's notices fill and open it.
class CastleLoginBonusWindow : public CommonWindowController {
    COMPONENT(CastleLoginBonusWindow, CommonWindowController);

public:
    static constexpr int LOGIN_REMAINDER_HIGH = 100;
    static constexpr int LOGIN_REMAINDER_LOW = 10;

    /// Fills the window from the login reply's bonus and the player's streak; a reply without a bonus shows no rows.
    void SetData(const RDHPlayerLogin& data, const RDHTypes::Player& player);
    /// The close button.
    void OnClickClose();

protected:
    void BeforeOpen() override;

private:
    void ShowRow(const Ref<SceneObject>& row, const Ref<Label>& label, int value);

    Ref<Grid> m_GridReward;
    Ref<SceneObject> m_ZeniObject;
    Ref<Label> m_LabelZeni;
    Ref<SceneObject> m_KomeObject;
    Ref<Label> m_LabelKome;
    Ref<SceneObject> m_RyoObject;
    Ref<Label> m_LabelRyo;
    Ref<SceneObject> m_FriendPointObject;
    Ref<Label> m_LabelFriendPoint;
    Ref<SceneObject> m_BattlePointObject;
    Ref<Label> m_LabelBattlePoint;
    Ref<Label> m_LabelTotal;
    Ref<Label> m_LabelInfo;
};

}  // namespace tw
