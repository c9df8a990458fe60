/*
 * Turns the day's login reply into the reward rows and the streak line of the bonus window.
 * SetData switches the rows by their amounts through ShowRow and then lays out the grid, so it
 * should run before the window opens. BeforeOpen lays the grid out once more just ahead of the
 * display.
 */
#include "game/castle/bonus/CastleLoginBonusWindow.h"

#include "game/master/GameMessage.h"
#include "messages/castle_bonus.h"
#include "widgets/Grid.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(CastleLoginBonusWindow) {
    BINDS(m_GridReward, m_ZeniObject, m_LabelZeni, m_KomeObject, m_LabelKome, m_RyoObject, m_LabelRyo,
          m_FriendPointObject, m_LabelFriendPoint, m_LabelTotal, m_LabelInfo);
    SETTINGS(m_BattlePointObject, m_LabelBattlePoint);
    HANDLERS(OnClickClose);
}

void CastleLoginBonusWindow::SetData(const RDHPlayerLogin& data, const RDHTypes::Player& player) {
    // A streak of 20 or 100 shows the count and 21 the plain line; 0 counts as festive too, since
    // its remainder is 0.
    const int streak = player.loginStreakCount;
    // Every tenth day, the hundredth ones included, is celebrated with the count.
    const bool festive = streak % LOGIN_REMAINDER_HIGH == 0 || streak % LOGIN_REMAINDER_LOW == 0;
    m_LabelTotal->Object()->SetActive(festive);
    m_LabelInfo->Object()->SetActive(!festive);
    if (festive) {
        m_LabelTotal->SetText(
            GameMessage::Get(Msg::Castle_Login_Fun, GameMessage::eKeyword::NUM1, std::to_string(streak)));
    } else {
        m_LabelInfo->SetText(GameMessage::Get(Msg::Castle_Login_Get));
    }
    const RDHTypes::LoginBonus none{};
    const RDHTypes::LoginBonus& bonus = data.loginBonus ? *data.loginBonus : none;
    ShowRow(m_ZeniObject, m_LabelZeni, bonus.zeni);
    ShowRow(m_KomeObject, m_LabelKome, bonus.food);
    ShowRow(m_RyoObject, m_LabelRyo, bonus.ryo);
    ShowRow(m_FriendPointObject, m_LabelFriendPoint, bonus.friendPoint);
    // Has to follow the four ShowRow calls, so that the layout works from the rows' final state.
    m_GridReward->Reposition();
}

// Amounts below 1, negative ones too, hide the row and leave the label's old text in place until a
// later call writes a new one.
void CastleLoginBonusWindow::ShowRow(const Ref<SceneObject>& row, const Ref<Label>& label, int value) {
    row->SetActive(value >= 1);
    if (value >= 1) label->SetText(std::to_string(value));
}

void CastleLoginBonusWindow::OnClickClose() {
    Close();
}

void CastleLoginBonusWindow::BeforeOpen() {
    m_GridReward->Reposition();
}

}  // namespace tw
