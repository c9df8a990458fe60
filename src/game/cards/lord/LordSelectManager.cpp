/*
 * Runs the screen on which a commander is chosen as lord of the selected town and saved on the
 * server. A tap, or a drag dropped on the base icon, hands the card to AddUnitData, which makes it
 * the candidate m_UnitFilled. Deciding asks one or two questions, then KickTownSave sends the
 * candidate, and only a successful reply writes it into the local data. UpdateMain polls the
 * window that m_State names, while the save reply and the closing skill window change the state by
 * callback. Leaving is signalled through m_MoveState.
 */
#include "game/cards/lord/LordSelectManager.h"

#include <cmath>

#include <fmt/format.h>

#include "game/api/TownApi.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/detail/CastleDragIconController.h"
#include "game/cards/enpower/CardEnpowerBaseDispController.h"
#include "game/cards/skill/SkillDetailWindow.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/card_lord.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {

namespace {

using Answer = ConfirmWindow::eAnswer;

// OnReleaseListButton compares this with the name of the object under the finger, so the scene
// object must keep the name or drops will find no target.
constexpr const char* kBaseIcon = "BaseIcon";
/// The names of the two stores, for the warning.
constexpr const char* kCoinStore = "金蔵";
constexpr const char* kRiceStore = "米蔵";

/// The tutorial leads a new lord through the screen once, with one commander to choose.
Ref<TutorialMainManager> Tutorial() {
    // An inactive tutorial object counts as no tutorial, so callers need only test the returned
    // Ref.
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->Object()->IsActiveInTree() ? tutorial : Ref<TutorialMainManager>();
}

/// Moves the tutorial on from `step` only, while its run is on screen.
void AdvanceTutorialFrom(TutorialMainManager::eState step) {
    if (Tutorial()) TutorialMainManager::AdvanceFrom(step);
}

}  // namespace

DEFINE_COMPONENT(LordSelectManager) {
    BINDS(m_DetailWindow, m_SortSelect, m_ButtonCitySkill, m_EditObject, m_TouchBlocker, m_LordDisp, m_ButtonDecide,
          m_IconList, m_LabelSortType, m_DragIconTemplate);
    SETTINGS(m_ArrowController, m_bShownAtLoad);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickDecideButton, OnClickLimitIncleaseButton,
             OnPressListButton, OnDragListButton, OnReleaseListButton, OnLongTouchListButton, OnClickSortButton,
             OnClickCitySkillButton);
}

void LordSelectManager::Awake() {
    Instance = Ref<LordSelectManager>(this);
    SubSceneScreen::Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // The blocker and the icon template are handed over here, before any window or drag can need
    // them.
    m_Modal.SetBlocker(m_TouchBlocker);
    m_DragIcon.SetTemplate(m_DragIconTemplate);
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void LordSelectManager::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

// Builds the warning with one line for each store that would lose something. Coins 120 and rice 0
// give the heading and a single line for the coin store; with both below 1 the text is empty.
std::string LordSelectManager::StoreLossText(int coins, int rice) {
    if (coins < 1 && rice < 1) return {};
    std::string text = GameMessage::Get(Msg::LordSelect_WarningStoreMax);
    const auto line = [&](const char* store, int amount) {
        text += "\n" + GameMessage::Get(Msg::LordSelect_WarningStoreLoss,
                                        {{GameMessage::eKeyword::NAME, store},
                                         {GameMessage::eKeyword::NUM1, std::to_string(amount)}});
    };
    if (coins >= 1) line(kCoinStore, coins);
    if (rice >= 1) line(kRiceStore, rice);
    return text;
}

// ---- Set-up ----

void LordSelectManager::Setup() {
    m_IconList->SetUp(m_SortState);
    const UserDataManager& user = UserDataManager::Instance();
    // The present lord is the first candidate, so the panel is filled and the decide button can be
    // used before anything is picked.
    m_UnitFilled = OwnedCards().GetCardDataByManageId(user.GetSelectedCastleDataManager().loadManageID);
    m_LordList.clear();
    // One entry is made for each town, null where the town has no data. The index matches the town
    // only until AddUnitData removes and appends entries, so later code must not look up a town by
    // it.
    for (int town = 0; town < user.GetCastleDataManagerCount(); ++town) {
        m_LordList.push_back(user.HasCastleData(town)
                                 ? OwnedCards().GetCardDataByManageId(user.GetCastleDataManager(town).loadManageID)
                                 : nullptr);
    }
    m_IconList->SetLordCardArray(m_LordList);
    if (Tutorial()) {
        // The rarest commander is the only one offered; the sort the lord finds afterwards is the usual one.
        m_IconList->Sort(UnitEditListSort::eRarity, 1);
        // This hides by position, so it has to follow the sort that puts the rarest commander
        // first.
        HideAllButFirstCell();
        m_SortState = UnitEditListSort::eSkillAll;
    } else {
        m_IconList->Sort(m_SortState, 1);
    }
    m_IconList->UpdateSelectedDisp();
    m_LabelSortType->SetPlainText(UnitEditListSort::SORTTYPE[m_SortState]);
    UnitEditListController::ShowScrollArrows(m_ArrowController);
    m_LordDisp->Setup();
    m_LordDisp->UpdateData(m_UnitFilled);
    m_EditObject->SetActive(true);
    m_MoveState = MOVE_NONE;
    m_State = eState::eLordMain;
    // A cover that has already lifted is left alone.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
        LoadAnimManager::Instance->FadeOut(true);
}

void LordSelectManager::Delete() {
    // The icon of a drag still under way goes before the list it was taken from.
    m_DragIcon.Destroy();
    m_IconList->Delete();
    m_UnitFilled = nullptr;
    m_LordDisp->UpdateData(nullptr);
    // Otherwise the next visit would start with the old destination still set.
    m_MoveState = MOVE_NONE;
}

void LordSelectManager::DestructForReturnTitle() {
    m_DragIcon.Destroy();
    Object()->Destroy();
    if (Instance.Get() == this) Instance = {};
}

void LordSelectManager::OnAppricationPauseForCommonManage() {
    // Without a drag in progress there is nothing to undo, and the press is left as it is.
    if (!m_DragIcon.Finish(*m_IconList, {})) return;
    if (!Tutorial()) CardDragIcon::SetListScroll(*m_IconList, true);
    // The press ends without a drop: the release that the message brings finds no card.
    const Ref<SceneObject> pressed = m_PressedObject;
    // The fields are emptied before the message goes out, which is why the cell was copied first:
    // the message still needs it as its target.
    m_PressedObject = {};
    m_PressedCard = nullptr;
    if (pressed) pressed->SendMessage("OnPress", false);
}

// ---- Choosing ----

/// The candidate takes the previous one's place among the town lords, which the list shows greyed.
void LordSelectManager::AddUnitData(const CardPtr& card) {
    if (!card) return;
    // The search needs the old candidate, so it runs before m_UnitFilled changes. With lords A and
    // B and A's town selected, picking C gives B, C, and then picking D gives B, D: rejected
    // candidates do not pile up as greyed cells.
    if (const auto previous = std::ranges::find(m_LordList, m_UnitFilled); previous != m_LordList.end()) {
        m_LordList.erase(previous);
    }
    m_UnitFilled = card;
    m_LordList.push_back(card);
    // The list gets the new lords before UpdateSelectedDisp, which would otherwise grey the cells
    // by the old ones.
    m_IconList->SetLordCardArray(m_LordList);
    m_LordDisp->UpdateData(card);
    OwnedCards().MarkOldCard(card->managementID);
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
}

void LordSelectManager::OnPressListButton(Ref<SceneObject> cell) {
    if (!IsMain() || !CardDragIcon::IsFirstTouch()) return;
    m_PressedObject = cell;
    // A greyed cell leaves the card null, so neither a tap nor a drag can take it. The cell and
    // the click flag are still set, because a long touch on it remains allowed.
    m_PressedCard = m_IconList->IsCellActive(cell) ? m_IconList->GetPushedButtonData(cell) : nullptr;
    m_bClickEnabled = true;
}

void LordSelectManager::HideAllButFirstCell() {
    const auto& cells = m_IconList->currentDispButtonArray();
    // Starts at the second cell, so a list with one cell or none is left unchanged.
    for (std::size_t i = 1; i < cells.size(); ++i) cells[i]->Object()->SetActive(false);
}

void LordSelectManager::OnDragListButton(Ref<SceneObject>) {
    if (!IsMain() || !m_PressedCard || Tutorial()) return;
    if (!m_DragIcon.IsDragging()) {
        const Vector2 moved = CardDragIcon::TotalMovement();
        // Only sideways travel, to the left or the right, starts a drag; up and down belongs to
        // scrolling the list. A move beyond kTapSlop in any direction still ends the chance of a
        // tap, so that scrolling picks nobody.
        if (std::abs(moved.x) <= CardDragIcon::kListThreshold) {
            if (glm::length(moved) > CardDragIcon::kTapSlop) m_bClickEnabled = false;
            return;
        }
        m_bClickEnabled = false;
        m_DragIcon.StartFromList(*m_IconList, m_PressedObject, m_PressedCard, m_SortState);
    }
    // Also reached in the call that starts the drag, so the icon is under the finger from the
    // beginning.
    m_DragIcon.Follow();
}

void LordSelectManager::OnReleaseListButton(Ref<SceneObject> cell) {
    // The press is read into locals and then cleared in full before IsMain() is asked. A release
    // that comes while a window is open thus still removes the drag icon and gives the list its
    // scrolling back.
    const CardPtr card = m_PressedCard;
    const bool tapped = m_bClickEnabled && cell == m_PressedObject;
    const bool dragged = m_DragIcon.Finish(*m_IconList, {});
    m_PressedObject = {};
    m_PressedCard = nullptr;
    m_bClickEnabled = false;
    if (!Tutorial()) CardDragIcon::SetListScroll(*m_IconList, true);
    if (!card || !IsMain()) return;
    if (tapped) {
        AddUnitData(card);
        // AddUnitData has just refreshed the list, so the other cells are hidden again.
        if (Tutorial()) HideAllButFirstCell();
        AdvanceTutorialFrom(TutorialMainManager::eState::eIAffairs_05_TouchGG);
        return;
    }
    // The object under the finger now, not the pressed cell that receives the release.
    const Ref<SceneObject> hit = CardDragIcon::Target();
    // A drop anywhere else leaves the candidate as it was.
    if (dragged && hit && hit->Name() == kBaseIcon) AddUnitData(card);
}

// ---- Confirming ----

void LordSelectManager::OpenQuestion(const std::string& text, eState next) {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetText(text);
    confirm.SetSubTitle("確認");
    m_Modal.OpenConfirm();
    // The state decides which handler reads the answer: UpdateWaitWarning for the store warning,
    // UpdateWaitConfirm for the save.
    m_State = next;
}

void LordSelectManager::OnClickDecideButton() {
    if (!IsMain() || !m_UnitFilled) return;
    int coins = 0;
    int rice = 0;
    const Ref<TownScreen> town = TownScreen::Instance;
    // The call fills in coins and rice, the amounts that the warning names. Without a town screen
    // the check is passed over and the save question comes at once.
    if (town && town->IsWarningUpdateStoreMax(m_UnitFilled.get(), coins, rice)) {
        OpenQuestion(StoreLossText(coins, rice), eState::eWaitWarningUpdateStoreMax);
        return;
    }
    OpenQuestion(SAVE_QUESTION, eState::eWaitConfirmForUpdateLord);
    AdvanceTutorialFrom(TutorialMainManager::eState::eIAffairs_07_TouchDecision);
}

void LordSelectManager::UpdateWaitWarning() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    // No answer yet: the state stays and the window is asked again in the next frame.
    if (!answer) return;
    if (*answer != Answer::eYes) {
        m_State = eState::eLordMain;
        return;
    }
    // Accepting the loss does not save yet. The save question follows, so this path takes two
    // confirmations.
    OpenQuestion(SAVE_QUESTION, eState::eWaitConfirmForUpdateLord);
}

void LordSelectManager::UpdateWaitConfirm() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer != Answer::eYes) {
        // A refusal keeps the candidate, so the lord can decide again or pick another.
        m_State = eState::eLordMain;
        return;
    }
    KickTownSave();
    AdvanceTutorialFrom(TutorialMainManager::eState::eIAffairs_08_TouchYes);
}

// The town's record still names the previous lord; the new one travels only as the commander of the save.
void LordSelectManager::KickTownSave() {
    // The request counts towns from 1 and the player data from 0: selectedTownID 0 is sent as 1.
    // The same code serves as the saved and as the selected town.
    const int code = PlayerData().selectedTownID + 1;
    const CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
    kit::ShowBusy(true);
    // Set before the request goes out, so that a state set by its callback is never overwritten
    // here.
    m_State = eState::eWaitTownSaveForUpdateLord;
    // The callback holds a Ref and tests it, so a reply that arrives after the screen is destroyed
    // is dropped. During the tutorial the request uses DialogRetry in place of DialogCancel.
    GameServer::Town::Save(
        [self = Ref<LordSelectManager>(this)](RDHBase& reply) {
            if (self) self->CallbackTownSaveForUpdateLord(reply);
        },
        {.name = town.name,
         .gridData = town.ExportBinary(),
         .townCd = code,
         .playersCommanderId = m_UnitFilled->managementID,
         .selectedTownCd = code},
        Tutorial() ? GameServer::eRetry::DialogRetry : GameServer::eRetry::DialogCancel);
}

// The busy sign goes on every outcome; a failed save keeps the old lord and the candidate on the panel.
void LordSelectManager::CallbackTownSaveForUpdateLord(const RDHBase& reply) {
    kit::ShowBusy(false);
    m_Modal.End();
    // A failed connection and a refusal by the server end alike: home state, with the local
    // records unchanged.
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_State = eState::eLordMain;
        return;
    }
    // Town and player data take the new lord before the town screen is told and the local save is
    // written, so both work from the new values.
    UserDataManager::Instance().GetSelectedCastleDataManager().loadManageID = m_UnitFilled->managementID;
    PlayerData().selectedCommanderID = m_UnitFilled->managementID;
    if (const Ref<TownScreen> town = TownScreen::Instance) town->OnLordChanged();
    LocalSaveDataManager::Instance().Save(0);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    // The destination is set in the same step as the cover's fade, without a wait state as in
    // OnClickReturnButton.
    m_MoveState = MOVE_MAIN;
    m_State = eState::eLordMain;
}

// ---- Leaving ----

void LordSelectManager::OnClickReturnButton() {
    if (!IsMain()) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    // The destination is not set yet; UpdateWaitLoadAnimReturn does that, so the screen stays
    // until the cover allows it.
    m_State = eState::eWaitLoadAnimReturn;
}

void LordSelectManager::OnClickCloseButton() {
    OnClickReturnButton();
}

// Nothing else is waited for: the screen leaves as soon as the cover is up.
void LordSelectManager::UpdateWaitLoadAnimReturn() {
    // Either of the two signs from the cover is enough to go on, and without a load animation the
    // screen leaves at once.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn() &&
        !LoadAnimManager::Instance->IsFadeIn())
        return;
    m_MoveState = MOVE_MAIN;
    m_State = eState::eLordMain;
}

void LordSelectManager::UpdateMain() {
    switch (m_State) {
        case eState::eWaitWarningUpdateStoreMax: return UpdateWaitWarning();
        case eState::eWaitConfirmForUpdateLord: return UpdateWaitConfirm();
        case eState::eWaitLoadAnimReturn: return UpdateWaitLoadAnimReturn();
        case eState::eLordMain:
            // Both buttons are set in each frame of the home state, so they follow the candidate
            // without a call from AddUnitData. The skill button appears only for a commander who
            // has a battle town skill.
            m_ButtonDecide->SetAvailable(m_UnitFilled != nullptr);
            m_ButtonCitySkill->Object()->SetActive(m_UnitFilled && m_UnitFilled->GetCityBattleSkillParam());
            return;
        // Only the reply to the save leads out of this state.
        case eState::eWaitTownSaveForUpdateLord: return;
        case eState::ePurchase:
            if (m_RoomPurchase.Update()) m_State = eState::eLordMain;
            return;
        case eState::eDetail:
            if (m_Popup.Update() != CommanderPopup::eAnswer::eNone) m_State = eState::eLordMain;
            return;
        case eState::eSortSelect: return UpdateSortSelect();
        // The callback given to the skill window in OnClickCitySkillButton ends this state.
        case eState::eOpenSkillWindow: return;
    }
}

// The window's five buttons stand for the town-skill keys, which lead the list with the lords of that kind.
void LordSelectManager::OnClickSortButton() {
    if (!IsMain() || Tutorial()) return;
    // The button offset and the current sort are set before the window opens, so that it comes up
    // showing them.
    m_SortSelect->SetSpriteButtonBackArrayOffset(UnitEditSortSelectController::kSpecialSortOffset);
    m_SortSelect->SetSortState(m_SortState);
    m_Modal.Open(*m_SortSelect, [this] { m_SortSelect->OpenWithSpecialSortLabel(); });
    m_State = eState::eSortSelect;
}

void LordSelectManager::UpdateSortSelect() {
    using Answer = UnitEditSortSelectController::eAnswer;
    const auto answer = m_Modal.Answer(*m_SortSelect, [this](UnitEditSortSelectController& window) {
        const Answer given = window.GetAnswer();
        // Other answers skip this block, so the order and its label stay the same.
        if (given == Answer::eDecide) {
            m_SortState = window.GetSelectedSortState();
            m_IconList->Sort(m_SortState, 1);
            m_IconList->UpdateCard();
            m_LabelSortType->SetPlainText(UnitEditListSort::SORTTYPE[m_SortState]);
        }
        return given;
    });
    // Any answer, a cancel included, closes the state; until there is one the window is asked each
    // frame.
    if (answer) m_State = eState::eLordMain;
}

// The candidate's battle town skill in the skill window, which brings the screen back when it closes.
void LordSelectManager::OnClickCitySkillButton() {
    if (!IsMain() || !m_UnitFilled || !SkillDetailWindow::Instance) return;
    const auto row = m_UnitFilled->GetCityBattleSkillParam();
    const CardParam::Ptr card = m_UnitFilled->Param();
    // Leaves before the state changes. With no window open, nothing would ever bring the screen
    // back from eOpenSkillWindow.
    if (!row || !card) return;
    SkillDetailWindow::Instance->OpenLoadingIcons(card->m_PoliticsSkill1, row, [self = Ref<LordSelectManager>(this)] {
        if (self) self->m_State = eState::eLordMain;
    });
    m_State = eState::eOpenSkillWindow;
}

// Outside the tutorial a long touch without a drag shows the commander's small card.
void LordSelectManager::OnLongTouchListButton(Ref<SceneObject> cell) {
    // The flag is false once the finger has moved too far, so a scroll that ends in a long hold
    // opens nothing.
    if (!IsMain() || Tutorial() || m_DragIcon.IsDragging() || !m_bClickEnabled || cell != m_PressedObject) return;
    // A greyed commander, which cannot be taken, still shows his small card.
    const CardPtr card = CardDragIcon::HoldForDetail(*m_IconList, cell, m_bClickEnabled, m_PressedCard);
    if (!card) return;
    // The callback refreshes the list cells, so that a change made to the card in the popup shows
    // there.
    m_Popup.Open(m_Modal, *m_DetailWindow, m_EditObject, card, [this](const CardPtr&) { m_IconList->UpdateCard(); });
    m_State = eState::eDetail;
}

// Only in the screen's home state; a purchase sorts the list again for the new room.
void LordSelectManager::OnClickLimitIncleaseButton() {
    if (!IsMain()) return;
    m_RoomPurchase.Start(m_Modal, Object(), [this] {
        // The list is laid out again for the new room, so that its count and empty places show it.
        m_IconList->CreateCardList();
        m_IconList->SetupRoop();
        // The cells were just created anew, so the current sort is applied again before they are
        // refreshed.
        m_IconList->Sort(m_SortState, 1);
        m_IconList->UpdateCard();
    });
    // From here UpdateMain runs m_RoomPurchase in each frame and returns to the home state when
    // its Update() reports the end.
    m_State = eState::ePurchase;
}

}  // namespace tw
