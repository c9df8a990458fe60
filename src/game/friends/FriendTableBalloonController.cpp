/*
 * Draws the balloon from tables: a display state picks a row of kStates, which gives each button's
 * caption, look and answer, and the row's layout picks the size and height limits. SetDispState
 * must come before the placement, which uses those limits, and before each opening, since closing
 * hides all the buttons. A press is looked up in the same row and kept as the answer until the
 * balloon opens or closes again.
 */
#include "game/friends/FriendTableBalloonController.h"

#include <string_view>

#include "game/ui/PartShown.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eDispState = FriendTableBalloonController::eDispState;
using eAnswer = FriendTableBalloonController::eAnswer;
using eButtonNum = FriendTableBalloonController::eButtonNum;

constexpr const char* kSpriteNormal = "UI_main_button_10";
constexpr const char* kSpriteOther = "UI_main_button_11";
constexpr const char* kAddFavorite = "UI_main_text_134";
constexpr const char* kRemoveFavorite = "UI_main_text_135";
// Also fixes the length of kStates, so a state added after this one needs a new last state here
// and a row in the table.
constexpr int kLastState = static_cast<int>(eDispState::eOthersNoVisit);
// Upper limit of the balloon's local height for the states from eFriendTableNoVisit on.
constexpr float kHighBound = 500;
constexpr float kBattleUnitHighBound = 60;

/// How a button takes a press: at all, not at all, or drawn grey while it still answers.
enum class ePress { eNormal, eDisabled, eGrey };

struct BalloonButton {
    const char* text = nullptr;  ///< Null for a button that the state does not use.
    eAnswer answer = eAnswer::eNone;
    bool other = false;  ///< The other button picture, for the actions that undo or remove.
    ePress press = ePress::eNormal;
    const char* textSprite = nullptr;  ///< A word picture in place of the caption.
};

struct BalloonLayout {
    eButtonNum layout;
    std::array<BalloonButton, FriendTableBalloonController::BUTTON_COUNT> buttons;
};

constexpr BalloonButton kVisit{"遊びに行く", eAnswer::eVisit};
constexpr BalloonButton kDetail{"武将詳細", eAnswer::eDetail};
constexpr BalloonButton kWrite{"手紙送信", eAnswer::eMailSend};
constexpr BalloonButton kPropose{"盟友申請", eAnswer::eFriendPropose};
constexpr BalloonButton kWithdraw{"申請取消", eAnswer::eFriendWithDraw, true};
constexpr BalloonButton kApprove{"承認", eAnswer::eFriendApproval};
constexpr BalloonButton kReject{"拒否", eAnswer::eFriendRejection, true};
constexpr BalloonButton kRead{"手紙確認", eAnswer::eMailReceive};
// The favourite pair must stand in the third or fourth place of a row, the two places that have a
// word sprite in SetDispState.
constexpr BalloonButton kAdd{"", eAnswer::eAddFavorite, true, ePress::eNormal, kAddFavorite};
constexpr BalloonButton kRemove{"", eAnswer::eRemoveFavorite, true, ePress::eNormal, kRemoveFavorite};
constexpr BalloonButton kDelete{"削除", eAnswer::eFriendDelete, true};
// Still answers, so that a press on a favourite ally leads to the message that he cannot be
// dropped; kMailDeleteOff, in contrast, takes no press.
constexpr BalloonButton kDeleteGrey{"削除", eAnswer::eFriendDelete, true, ePress::eGrey};
constexpr BalloonButton kMailDelete{"削除", eAnswer::eMailDelete, true};
constexpr BalloonButton kMailDeleteOff{"削除", eAnswer::eMailDelete, true, ePress::eDisabled};
constexpr BalloonButton kVisitOff{"遊びに行く", eAnswer::eVisit, false, ePress::eDisabled};
constexpr BalloonButton kDetailOff{"武将詳細", eAnswer::eDetail, false, ePress::eDisabled};
constexpr BalloonButton kDeckDetail{"デッキ詳細", eAnswer::eDeckDetail};
constexpr BalloonButton kSentRead{"手紙確認", eAnswer::eMailSendInfo};
constexpr BalloonButton kSentDelete{"削除", eAnswer::eMailSendHistoryDelete, true};
constexpr BalloonButton kChoose{"選択", eAnswer::eBuilding};
constexpr BalloonButton kUnitDetail{"部隊詳細", eAnswer::eDeckDetail};
constexpr BalloonButton kToBattle{"選択する", eAnswer::eToBattle};

/// The buttons of each display state, in the order of the states.
constexpr std::array<BalloonLayout, kLastState + 1> kStates{{
    {eButtonNum::e5Button, {kVisit, kDetail, kWrite, kAdd, kDelete}},
    {eButtonNum::e5Button, {kVisit, kDetail, kWrite, kRemove, kDeleteGrey}},
    {eButtonNum::e3Button, {kPropose, kVisit, kDetail}},
    {eButtonNum::e3Button, {kWithdraw, kVisit, kDetail}},
    {eButtonNum::e4Button, {kApprove, kReject, kVisit, kDetail}},
    {eButtonNum::e4Button, {kRead, kVisit, kDetail, kMailDeleteOff}},
    {eButtonNum::e4Button, {kRead, kVisit, kDetail, kMailDelete}},
    {eButtonNum::e4Button, {kRead, kVisitOff, kDetailOff, kMailDeleteOff}},
    {eButtonNum::e4Button, {kRead, kVisitOff, kDetailOff, kMailDelete}},
    {eButtonNum::e4Button, {kSentRead, kVisit, kDetail, kSentDelete}},
    {eButtonNum::e3Button, {kPropose, kVisit, kDetail}},
    {eButtonNum::e2Button, {kVisit, kDetail}},
    {eButtonNum::e2Button, {kChoose, kDetail}},
    {eButtonNum::e2Button, {kDeckDetail, kVisit}},
    {eButtonNum::e2Button, {kPropose, kUnitDetail}},
    {eButtonNum::e2Button, {kToBattle, kDeckDetail}},
    {eButtonNum::e3Button, {kVisit, kPropose, kDetail}},
    {eButtonNum::e3Button, {kVisit, kWithdraw, kDetail}},
    {eButtonNum::e2Button, {kVisit, kDetail}},
    {eButtonNum::e4Button, {kDetail, kWrite, kAdd, kDelete}},
    {eButtonNum::e4Button, {kDetail, kWrite, kRemove, kDeleteGrey}},
    {eButtonNum::e3Button, {kApprove, kReject, kDetail}},
    {eButtonNum::e2Button, {kWithdraw, kDetail}},
    {eButtonNum::e2Button, {kPropose, kDetail}},
}};

struct Layout {
    Vector3 bodyScale;
    // Lowest local height that the balloon may take.
    float posYMin;
    // Lowest offset of the pointer from the balloon before it is hidden.
    float posYMinArrow;
    int shown;  ///< Buttons 1 to this many show.
};

// Indexed by eButtonNum, from two buttons to five. Each further button makes the body 90 taller,
// raises the balloon's lowest place by 90 and lets the pointer reach 90 further down.
constexpr std::array<Layout, 4> kLayouts{{
    {{240, 290, 1}, -170, -62, 2},
    {{240, 380, 1}, -80, -152, 3},
    {{240, 470, 1}, 10, -242, 4},
    {{240, 560, 1}, 100, -332, 5},
}};

}  // namespace

DEFINE_COMPONENT(FriendTableBalloonController) {
    BINDS(m_SpriteBack, m_SpriteArrow, m_LabelName, m_Buttons, m_Button1, m_Button2, m_Button3, m_Button4,
          m_LabelButton1, m_LabelButton2, m_LabelButton3, m_LabelButton4, m_SpriteButton1, m_SpriteButton2,
          m_SpriteButton3, m_SpriteButton4, m_TouchBlocker);
    // SetDispState tests these parts before it uses them.
    SETTINGS(m_Button5, m_LabelButton5, m_SpriteButton5, m_LabelButton1Shadow, m_LabelButton2Shadow,
             m_LabelButton3Shadow, m_LabelButton4Shadow, m_LabelButton5Shadow, m_SpriteText3, m_SpriteText4);
    HANDLERS(OnClickButton, OnClickBlocker);
}

std::array<FriendTableBalloonController::Parts, FriendTableBalloonController::BUTTON_COUNT>
FriendTableBalloonController::PartsOfButtons() const {
    // The place in this array is the place in a kStates row: index 0 is Button1.
    return {{{m_Button1, m_LabelButton1, m_LabelButton1Shadow, m_SpriteButton1},
             {m_Button2, m_LabelButton2, m_LabelButton2Shadow, m_SpriteButton2},
             {m_Button3, m_LabelButton3, m_LabelButton3Shadow, m_SpriteButton3},
             {m_Button4, m_LabelButton4, m_LabelButton4Shadow, m_SpriteButton4},
             {m_Button5, m_LabelButton5, m_LabelButton5Shadow, m_SpriteButton5}}};
}

void FriendTableBalloonController::SetDispState(eDispState state) {
    m_DispState = state;
    const int index = static_cast<int>(state);
    m_PosYMax = index >= static_cast<int>(eDispState::eFriendTableNoVisit) ? kHighBound : POSY_MAX_3BUTTON;
    const auto parts = PartsOfButtons();
    // Every button goes back to the plain look first, because the state can change while the
    // balloon is open and the loop below touches just the buttons in use.
    for (const Parts& each : parts) {
        if (each.button) {
            each.button->SetAvailable(true);
            each.button->UpdateColor(true);
        }
        if (each.sprite) each.sprite->SetSpriteName(kSpriteNormal);
    }
    // A state outside the table keeps the plain look, and OnClickButton ignores its presses.
    if (index < 0 || index > kLastState) return;
    // Overrides the limit chosen above, so it has to follow it.
    if (state == eDispState::eBattleUnitTable) m_PosYMax = kBattleUnitHighBound;
    const BalloonLayout& look = kStates[static_cast<size_t>(index)];
    SetButtonNum(look.layout);
    const std::array<Ref<Sprite>, BUTTON_COUNT> textSprites{nullptr, nullptr, m_SpriteText3, m_SpriteText4, nullptr};
    for (size_t i = 0; i < parts.size(); ++i) {
        const BalloonButton& button = look.buttons[i];
        const Parts& each = parts[i];
        if (!button.text) continue;
        if (each.label) each.label->SetText(button.text);
        if (each.shadow) each.shadow->SetText(button.text);
        if (each.sprite && button.other) each.sprite->SetSpriteName(kSpriteOther);
        if (each.button) {
            // A normal button is available and coloured, a grey one available but not coloured, a
            // disabled one neither.
            each.button->SetAvailable(button.press != ePress::eDisabled);
            each.button->UpdateColor(button.press == ePress::eNormal);
        }
        if (const Ref<Sprite>& word = textSprites[i]) {
            // Switched off as well as on, so a word picture from the last state does not lie over
            // the new caption.
            word->Object()->SetActive(button.textSprite != nullptr);
            if (button.textSprite) {
                word->SetSpriteName(button.textSprite);
                word->FitToPicture();
            }
        }
    }
}

void FriendTableBalloonController::SetButtonNum(eButtonNum num) {
    const Layout& layout = kLayouts[static_cast<size_t>(num)];
    m_SpriteBack->Object()->SetLocalScale(layout.bodyScale);
    m_PosYMin = layout.posYMin;
    m_PosYMinArrow = layout.posYMinArrow;
    const auto parts = PartsOfButtons();
    // Starts at the third button, since every layout has the first two and BeforeOpen shows them.
    // With three shown, index 2 appears and indexes 3 and 4 hide.
    for (size_t i = 2; i < parts.size(); ++i) PartShown::Show(parts[i].button, static_cast<int>(i) < layout.shown);
}

// Moves the balloon to a world height, then holds its local height within the limits and returns
// what was cut off. With a lowest place of 10, a local height of -40 is held at 10 and gives -50,
// by which the pointer is moved so that it still meets the row.
float FriendTableBalloonController::HoldWithin(float worldPosY) {
    SceneObject& self = *Object();
    const Vector3 world = self.Position();
    self.SetPosition({world.x, worldPosY, world.z});
    const float y = self.LocalPosition().y;
    if (y > m_PosYMax) {
        self.SetLocalPosY(m_PosYMax);
        return y - m_PosYMax;
    }
    if (y < m_PosYMin) {
        self.SetLocalPosY(m_PosYMin);
        return y - m_PosYMin;
    }
    return 0;
}

// Turns the lower limit into a world height without moving the balloon. It follows the layout last
// set, so the state has to be chosen first.
float FriendTableBalloonController::LowestWorldPosY() const {
    const SceneObject& self = *Object();
    Vector3 lowest = self.LocalPosition();
    lowest.y = m_PosYMin;
    const Ref<SceneObject> parent = self.Parent();
    return parent ? parent->TransformPoint(lowest).y : lowest.y;
}

bool FriendTableBalloonController::PlacePointer(float offset) {
    // A row too far away for the pointer to reach leaves the balloon without one, and the result
    // says so.
    if (offset > m_PosYMaxArrow || offset < m_PosYMinArrow) {
        m_SpriteArrow->Object()->SetActive(false);
        return false;
    }
    m_SpriteArrow->Object()->SetActive(true);
    m_SpriteArrow->Object()->SetLocalPosY(offset);
    return true;
}

bool FriendTableBalloonController::SetWorldPosY(float worldPosY) {
    return PlacePointer(HoldWithin(worldPosY));
}

bool FriendTableBalloonController::SetWorldPosY(float worldPosY, int buttonNum) {
    const float offset = HoldWithin(worldPosY);
    // The parts are laid out for four buttons, where c is 0. Two buttons give twice POS_OFFSET and
    // five give minus one POS_OFFSET, taken off the three heights alike so that the parts keep
    // their distances.
    const float c = static_cast<float>(4 - buttonNum) * POS_OFFSET;
    m_Buttons->SetLocalPosition({0, 210 - c, 0});
    m_LabelName->Object()->SetLocalPosition({0, 340 - c, -2});
    m_SpriteBack->Object()->SetLocalPosition({0, 410 - c, -1});
    return PlacePointer(offset);
}

void FriendTableBalloonController::SetName(const std::string& name) {
    m_LabelName->SetPlainText(name);
}

void FriendTableBalloonController::OnClickButton(Ref<SceneObject> button) {
    const int index = static_cast<int>(m_DispState);
    if (!button || index < 0 || index > kLastState) return;
    const std::string_view name = button->Name();
    for (size_t i = 0; i < BUTTON_COUNT; ++i) {
        // The objects must be named Button1 to Button5. In a row of kPropose, kVisit and kDetail,
        // "Button3" gives i = 2 and the answer eDetail.
        if (name != "Button" + std::to_string(i + 1)) continue;
        const BalloonButton& pressed = kStates[static_cast<size_t>(index)].buttons[i];
        // A place that the state does not use leaves the answer as it was.
        if (pressed.text) m_Answer = pressed.answer;
        return;
    }
}

void FriendTableBalloonController::BeforeOpen() {
    m_TouchBlocker->SetActive(true);
    m_LabelName->Object()->SetActive(true);
    // BeforeClose hid these two, and SetButtonNum does not bring them back.
    PartShown::Show(m_Button1, true);
    PartShown::Show(m_Button2, true);
    // A press from the last opening must not be read as one of this opening.
    m_Answer = eAnswer::eNone;
}

void FriendTableBalloonController::BeforeClose() {
    m_LabelName->Object()->SetActive(false);
    for (const Parts& each : PartsOfButtons()) PartShown::Show(each.button, false);
    m_Answer = eAnswer::eNone;
}

void FriendTableBalloonController::JustClose() {
    // Lowered here and not in BeforeClose, so touches stay blocked until the balloon has closed.
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw
