/*
 * Runs the result screen of a draw as a state machine: UpdateMain dispatches on m_State, and the
 * scene's handlers change state or record an answer. SetCardDataList and Setup come before the
 * first UpdateMain, which picks a grid, plays the limited commander's picture if flagged, and
 * settles in eMain. From there a tap leads to a detail view or through the bonus windows and back,
 * with m_OldState remembering where a detail was opened. Two modals hold the windows, one for the
 * bonus window and one for the gear window. Answers are taken only in eMain and wait in m_Answer
 * until GetAnswer reads them.
 */
#include "game/shop/gacha/GetCardTableManager.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/CommanderDetailView.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearWindow.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/GetCardTableList.h"
#include "game/shop/gacha/ShopGachaBonusWindow.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/ui/CommonItemDescriptionController.h"
#include "game/ui/PartShown.h"
#include "messages/gacha.h"
#include "messages/gacha_result.h"
#include "widgets/Atlas.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// Appended to the asset's file name to form the name of the sprite looked up in the loaded atlas.
constexpr const char* kPictureSuffix = "0000";
/// Each frame the premium picture goes a tenth of the way to nothing, and leaves once it is this small.
constexpr float kPremiumStep = 0.1f;
// Compared with the scale, not the alpha. From PREMIUM_SCALE = 512, each step keeps 0.9 of the
// scale: 5.52 after 43 steps, 4.97 after 44, so the picture leaves on the 44th, with its alpha
// near 0.01.
constexpr float kPremiumGone = 5;
// The picture moves from 0 toward this height by the same tenth per step, so it has reached about
// -94 when the scale test removes it.
constexpr float kPremiumEndY = -95;

using eBonusAnswer = ShopGachaBonusWindow::eAnswerState;

}  // namespace

DEFINE_COMPONENT(GetCardTableManager) {
    BINDS(m_EditObject, m_IconListFor10, m_IconListFor11, m_IconListGeneral, m_Terop, m_TouchBlocker, m_ButtonBack,
          m_ButtonConfirm, m_ButtonRetry, m_ButtonBonusList, m_PremiumObject, m_SpritePremiumLimitBreakChara,
          m_PremiumGetEffect, m_LabelScreenTapMessage, m_BonusWindow);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickConfirmButton, OnClickRetryButton, OnTouchPremium,
             OnClickListButton, OnLongPressItem, OnReleaseItem, OnClickBonusListButton);
}

void GetCardTableManager::Awake() {
    Instance = Ref<GetCardTableManager>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    if (m_IconListGeneral) m_IconListGeneral->m_AtlasCommonLow = Atlas::Common();
    if (m_BonusWindow && m_BonusWindow->List()) m_BonusWindow->List()->m_ItemAtlas = Atlas::Common();
}

// The balloon is hidden first because it belongs to a shared controller that this component does
// not own. Instance is cleared only while it still points here, so a manager that has registered
// itself since keeps its place. An atlas ticket still held means the picture was never finished,
// and its asset is released here.
void GetCardTableManager::OnDestroy() {
    OnReleaseItem();
    if (Instance.Get() == this) Instance = {};
    if (m_unLoadAtlasHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_unLoadAtlasHandle);
    }
}

void GetCardTableManager::SetCardDataList(std::vector<CardPtr> list, std::vector<GachaPresentInfo> presents,
                                          bool premiumGetFlag) {
    m_CardList = std::move(list);
    m_GetGachaPresentList = std::move(presents);
    m_PremiumGetFlag = premiumGetFlag;
    // Every grid gets its own copy of the list, since which one is shown is decided only later, in
    // UpdateSetup.
    for (GetCardTableListFor10* grid : {m_IconListFor10.Get(), m_IconListFor11.Get()}) {
        if (grid) grid->SetCardList(m_CardList);
    }
    if (m_IconListGeneral) {
        m_IconListGeneral->SetCardList(m_CardList);
        m_IconListGeneral->SetGachaPresentList(m_GetGachaPresentList);
    }
}

// Each result starts with empty bonus lists: a draw without extra cards must not list an earlier draw's.
void GetCardTableManager::Setup() {
    if (m_BonusWindow && m_BonusWindow->isOpen()) m_BonusWindow->CloseImmediate();
    m_Modal.End();
    // The result stays hidden until UpdateSetup has filled the grid, so the previous draw's cells
    // are not seen in between.
    if (m_EditObject) m_EditObject->SetActive(false);
    if (m_PremiumObject) m_PremiumObject->SetActive(false);
    if (m_LabelScreenTapMessage) {
        m_LabelScreenTapMessage->SetText(GameMessage::Get(Msg::PremiumGachaScreenTapMessage));
        m_LabelScreenTapMessage->Object()->SetActive(false);
    }
    m_BonusCardList.clear();
    m_BonusGearList.clear();
    m_BonusItemList.clear();
    m_Answer = eAnswer::eNone;
    // The card and present lists are not touched here, so SetCardDataList may come before or after
    // Setup, as long as both precede the next UpdateMain.
    m_State = eState::eSetup;
    if (m_Terop) m_Terop->SetText(GameMessage::Get(Msg::BottomText_CardGetResult));
}

void GetCardTableManager::UpdateMain() {
    switch (m_State) {
        case eState::eWaitLoadTexture: m_State = eState::eSetup; return;
        case eState::eSetup: return UpdateSetup();
        case eState::ePremiumLoadStart: return UpdatePremiumLoadStart();
        case eState::ePremiumLoadWait: return UpdatePremiumLoadWait();
        case eState::ePremiumKeyWait:
            // The exchange consumes the tap, so one touch starts the fade once and cannot linger
            // for a later picture.
            if (std::exchange(m_bPremiumTapped, false)) m_State = eState::ePremiumAnimeWait;
            return;
        case eState::ePremiumAnimeWait: return UpdatePremiumAnimeWait();
        case eState::eCommanderDetail: return UpdateCommanderDetail();
        case eState::eGearDetail: return UpdateGearDetail();
        case eState::eGetBonusCard:
        case eState::eGetBonusGear:
        case eState::eGetBonusItem: return UpdateBonus();
        case eState::eEndBonusConfirm: return EndBonus();
        // Nothing to poll in these states; from eMain it is the click handlers that move the
        // screen on.
        case eState::eMain:
        case eState::eWaitTween:
        case eState::eBonusList: return;
    }
}

// ---- The layout

bool GetCardTableManager::IsGeneralLayout() const {
    // Exactly eleven cards without presents keep a plain grid; twelve cards, or a single present
    // with any number of cards, need the present row.
    return m_CardList.size() > 11 || !m_GetGachaPresentList.empty() ||
           (m_IconListGeneral && (m_IconListGeneral->IsGetGachaTicket() || m_IconListGeneral->IsGetGachaKoduchi03()));
}

GetCardTableListFor10& GetCardTableManager::PlainGrid() const {
    return m_CardList.size() == 11 && m_IconListFor11 ? *m_IconListFor11 : *m_IconListFor10;
}

// The bonus list button is the inverse of the others: while the bonus windows are still to be seen
// it is the one offered, and back, confirm and retry return together in EndBonus.
void GetCardTableManager::SetAnswerButtons(bool shown) {
    using PartShown::Show;
    if (m_ButtonBack) m_ButtonBack->SetAvailable(shown);
    Show(m_ButtonConfirm, shown);
    Show(m_ButtonRetry, shown);
    Show(m_ButtonBonusList, !shown);
}

void GetCardTableManager::UpdateSetup() {
    using PartShown::Show;
    const int cards = static_cast<int>(m_CardList.size());
    const int presents = static_cast<int>(m_GetGachaPresentList.size());
    if (IsGeneralLayout()) {
        m_IconListGeneral->SetUp();
        const bool fits = presents <= PRESENT_BUTTON_NUM;
        // The second argument is the number of cards past the tenth. With 12 cards and 4 presents
        // the row is shown and its first 2 places are cards; with 6 presents only the mark is
        // shown and the answer buttons are withheld.
        m_IconListGeneral->SetUpGachaPresent(!fits, cards - GetCardTableListFor10::GRID_MAX);
        // With more than fit, the player goes through the bonus windows before leaving.
        SetAnswerButtons(fits);
        Show(m_IconListFor10, false);
        Show(m_IconListFor11, false);
        Show(m_IconListGeneral, true);
    } else {
        GetCardTableListFor10& grid = PlainGrid();
        grid.SetUp();
        // Comparing addresses shows exactly the grid that PlainGrid chose and hides its sibling,
        // including when eleven cards fall back to the grid for ten.
        Show(m_IconListFor10, &grid == m_IconListFor10.Get());
        Show(m_IconListFor11, &grid == m_IconListFor11.Get());
        Show(m_IconListGeneral, false);
        SetAnswerButtons(true);
    }
    if (m_EditObject) m_EditObject->SetActive(true);
    // A draw flagged for the limited commander's picture does not offer retry, and passes through
    // the premium states before reaching eMain.
    if (m_ButtonRetry) m_ButtonRetry->SetAvailable(!m_PremiumGetFlag);
    m_State = m_PremiumGetFlag ? eState::ePremiumLoadStart : eState::eMain;
}

// ---- The limited commander's picture

// A gacha whose limited commander has no row or no picture has nothing to show, and the result comes at once.
void GetCardTableManager::EndAtOnce() {
    // The order matters: the detail view is hidden only if this screen opened it, which m_State
    // tells, and EndPremium overwrites m_State with eMain. The state is therefore read first and
    // set to eSetup last, so that a later UpdateMain lays out the kept lists anew.
    m_Modal.EndAtOnce();
    m_DetailModal.EndAtOnce();
    if (const Ref<CommanderDetailView> detail = CommanderDetailView::Instance;
        detail && m_State == eState::eCommanderDetail)
        detail->HideCommander();
    if (m_unLoadAtlasHandle != kNoTicket) EndPremium();
    OnReleaseItem();
    m_Answer = eAnswer::eNone;
    m_State = eState::eSetup;
    Object()->SetActive(false);
}

void GetCardTableManager::UpdatePremiumLoadStart() {
    const CardParam::Ptr row = CardParam::Get(m_LimitedCommanderID);
    const auto entry = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
    // Without a row, an asset entry or the asset maker the picture is skipped and the result is
    // usable at once. No ticket has been taken at this point, so nothing needs releasing.
    if (!entry || !DynamicAssetMaker::Instance) {
        m_State = eState::eMain;
        return;
    }
    m_PremiumSprite = entry->m_FileName + kPictureSuffix;
    m_unLoadAtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
        entry->Path(), entry->m_Version, {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = 3110});
    if (m_PremiumObject) m_PremiumObject->SetActive(true);
    // The sprite, its effect and the tap message stay hidden while the atlas loads, so neither an
    // old picture nor a prompt to tap appears before there is something to see.
    PartShown::Show(m_SpritePremiumLimitBreakChara, false);
    if (m_PremiumGetEffect) m_PremiumGetEffect->SetActive(false);
    PartShown::Show(m_LabelScreenTapMessage, false);
    m_State = eState::ePremiumLoadWait;
}

void GetCardTableManager::UpdatePremiumLoadWait() {
    // Polled on each update until the atlas is ready; the state does not change before that.
    if (!DynamicAssetMaker::Instance->Sync(m_unLoadAtlasHandle)) return;
    m_SpritePremiumLimitBreakChara->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_unLoadAtlasHandle));
    m_SpritePremiumLimitBreakChara->SetSpriteName(m_PremiumSprite);
    PartShown::Show(m_SpritePremiumLimitBreakChara, true);
    if (m_PremiumGetEffect) m_PremiumGetEffect->SetActive(true);
    PartShown::Show(m_LabelScreenTapMessage, true);
    m_fAnimeScale = PREMIUM_SCALE;
    m_fAnimeAlpha = 1;
    m_AnimeY = 0;
    ApplyPremium();
    // Drops touches made while the picture was loading; otherwise it would begin to fade as soon
    // as it appeared.
    m_bPremiumTapped = false;
    m_State = eState::ePremiumKeyWait;
}

// The scale is uniform in x and y and is also the picture's size measure, hence its start at
// PREMIUM_SCALE rather than 1.
void GetCardTableManager::ApplyPremium() {
    m_SpritePremiumLimitBreakChara->Object()->SetLocalPosition({0, m_AnimeY, 0});
    m_SpritePremiumLimitBreakChara->SetAlpha(m_fAnimeAlpha);
    m_SpritePremiumLimitBreakChara->Object()->SetLocalScale({m_fAnimeScale, m_fAnimeScale, 1});
}

void GetCardTableManager::UpdatePremiumAnimeWait() {
    m_fAnimeScale += (0 - m_fAnimeScale) * kPremiumStep;
    m_fAnimeAlpha += (0 - m_fAnimeAlpha) * kPremiumStep;
    m_AnimeY += (kPremiumEndY - m_AnimeY) * kPremiumStep;
    ApplyPremium();
    if (std::abs(m_fAnimeScale) < kPremiumGone) EndPremium();
}

void GetCardTableManager::EndPremium() {
    if (m_PremiumObject) m_PremiumObject->SetActive(false);
    if (DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_unLoadAtlasHandle);
    // Resetting the ticket keeps OnDestroy and EndAtOnce from releasing the same asset a second
    // time.
    m_unLoadAtlasHandle = kNoTicket;
    m_State = eState::eMain;
}

// ---- Taps on what came

void GetCardTableManager::OnClickListButton(Ref<SceneObject> pressed) {
    if (!pressed) return;
    // In the bonus windows the tapped row is resolved before the modal is dismissed, so a touch
    // that matches no row leaves the window open. The item list has no detail to open, and its
    // taps end at the eMain check below.
    if (m_State == eState::eGetBonusCard || m_State == eState::eGetBonusGear) {
        const Ref<ShopGachaBonusListController>& list = m_BonusWindow->List();
        if (m_State == eState::eGetBonusGear) {
            const GearPtr gear = list->GetPushedButtonGearData(pressed);
            if (!gear) return;
            m_Modal.Dismiss();
            OwnedGear().MarkOldGear(gear->managementID);
            m_BonusWindow->ClearNewIcon(gear);
            // OpenGearDetail reads m_OldState instead of setting it, so each caller stores the
            // state first; OpenCommanderDetail stores it itself.
            m_OldState = m_State;
            return OpenGearDetail(gear);
        }
        const CardPtr card = list->GetPushedButtonData(pressed);
        if (!card) return;
        m_Modal.Dismiss();
        OwnedCards().MarkOldCard(card->managementID);
        m_BonusWindow->ClearNewIcon(card);
        return OpenCommanderDetail(card);
    }
    if (m_State != eState::eMain) return;
    if (!IsGeneralLayout()) {
        GetCardTableListFor10& grid = PlainGrid();
        const CardPtr card = grid.GetPushedButtonData(pressed);
        if (!card) return;
        // The record is marked old before UpdateCell, because UpdateCell takes the new mark from
        // the player's records.
        OwnedCards().MarkOldCard(card->managementID);
        grid.UpdateCell();
        return OpenCommanderDetail(card);
    }
    GetCardTableListGeneral& general = *m_IconListGeneral;
    // Up to five presents stand in the row with their own new marks, which must be cleared along
    // with the grid's; with more, the row is not laid out.
    const bool inRow = general.GetGachaPresentCount() <= PRESENT_BUTTON_NUM;
    const CardPtr card = general.GetPushedButtonData(pressed);
    if (card) {
        OwnedCards().MarkOldCard(card->managementID);
        if (inRow) general.ClearNewIcon(*card);
    }
    const GearPtr gear = general.GetPushedButtonGearData(pressed);
    if (gear) {
        OwnedGear().MarkOldGear(gear->managementID);
        if (inRow) general.ClearNewIcon(*gear);
    }
    if (card || gear) general.UpdateCell();
    // Gear is tested before the card, so if a touch resolves to both, the gear window opens.
    if (gear) {
        m_OldState = m_State;
        return OpenGearDetail(gear);
    }
    if (card) OpenCommanderDetail(card);
}

void GetCardTableManager::OpenCommanderDetail(const CardPtr& card) {
    const Ref<CommanderDetailView> detail = CommanderDetailView::Instance;
    if (!detail) return;
    m_OldState = m_State;
    if (m_EditObject) m_EditObject->SetActive(false);
    detail->ShowCommander(card);
    m_State = eState::eCommanderDetail;
}

void GetCardTableManager::UpdateCommanderDetail() {
    const Ref<CommanderDetailView> detail = CommanderDetailView::Instance;
    // A missing detail view counts as closed, so the screen cannot get stuck in this state.
    if (detail && !detail->ReadBack()) return;
    if (detail) detail->HideCommander();
    m_State = m_OldState;
    if (m_EditObject) m_EditObject->SetActive(true);
    // The bonus window was dismissed when its row was tapped, so it is opened again on the way
    // back, with the data it already had.
    if (m_State == eState::eGetBonusCard) m_Modal.Open(*m_BonusWindow);
}

void GetCardTableManager::OpenGearDetail(const GearPtr& gear) {
    const Ref<GearWindow> window = GearWindow::Instance;
    // Without a gear window the tap is undone: the earlier state returns, and the bonus window
    // dismissed by the tap opens again.
    if (!window) {
        m_State = m_OldState;
        if (m_State == eState::eGetBonusGear) m_Modal.Open(*m_BonusWindow);
        return;
    }
    // The shared gear window lies under the result's own layer: the result steps aside while it is up.
    window->UpdateData(gear);
    if (m_EditObject) m_EditObject->SetActive(false);
    if (ShopGachaManager::Instance) ShopGachaManager::Instance->SetHeaderShown(false);
    m_DetailModal.Open(*window);
    m_State = eState::eGearDetail;
}

// The window's picture goes up once it has come; the back button returns to where the tap came from, into the
// bonus window again when it came from there.
void GetCardTableManager::UpdateGearDetail() {
    using eGearAnswer = GearWindow::eAnswer;
    const bool toBonus = m_OldState == eState::eGetBonusGear;
    const auto read = [](GearWindow& window) {
        if (window.GetAnswer() == eGearAnswer::eBack) return eGearAnswer::eBack;
        window.Disp();
        return eGearAnswer::eNone;
    };
    // No answer means the gear window is still up. Once back is pressed, the result and the header
    // that OpenGearDetail hid are shown again.
    if (!m_DetailModal.Answer(*GearWindow::Instance, read)) return;
    if (m_EditObject) m_EditObject->SetActive(true);
    if (ShopGachaManager::Instance) ShopGachaManager::Instance->SetHeaderShown(true);
    m_State = m_OldState;
    if (toBonus) m_Modal.Open(*m_BonusWindow);
}

// ---- The bonus windows

void GetCardTableManager::OnClickBonusListButton() {
    if (m_State != eState::eMain || !m_BonusWindow) return;
    m_BonusCardList.clear();
    m_BonusGearList.clear();
    m_BonusItemList.clear();
    if (m_CardList.size() > GetCardTableListFor10::GRID_MAX) {
        // The grid shows indices 0 to 9, so 13 cards leave indices 10 to 12, three cards, for the
        // bonus window.
        m_BonusCardList.assign(m_CardList.begin() + GetCardTableListFor10::GRID_MAX, m_CardList.end());
    }
    // Presents of any other type are passed over here, since the extra commanders are taken from
    // m_CardList.
    for (const GachaPresentInfo& present : m_GetGachaPresentList) {
        if (present.type == GachaPresentInfo::eType::Gear) {
            m_BonusGearList.push_back(std::make_shared<GearData>(present.gear));
        } else if (present.type == GachaPresentInfo::eType::Item) {
            m_BonusItemList.push_back(present);
        }
    }
    // Opens the first kind that came; if none did, the state stays eMain.
    if (!m_BonusCardList.empty()) return OpenBonus(eState::eGetBonusCard);
    if (!m_BonusGearList.empty()) return OpenBonus(eState::eGetBonusGear);
    if (!m_BonusItemList.empty()) return OpenBonus(eState::eGetBonusItem);
}

// The window is given spans, which view the member lists without copying them. Filling comes
// before opening, and the state is set last so that UpdateBonus knows which kind is showing.
void GetCardTableManager::OpenBonus(eState state) {
    switch (state) {
        case eState::eGetBonusCard: m_BonusWindow->SetData(std::span<const CardPtr>(m_BonusCardList)); break;
        case eState::eGetBonusGear: m_BonusWindow->SetData(std::span<const GearPtr>(m_BonusGearList)); break;
        default: m_BonusWindow->SetData(std::span<const GachaPresentInfo>(m_BonusItemList)); break;
    }
    m_Modal.Open(*m_BonusWindow);
    m_State = state;
}

// Each kind in turn, the commanders, the gear and the items, leaving out those that did not come.
void GetCardTableManager::UpdateBonus() {
    const auto answer = m_Modal.Answer(*m_BonusWindow, &ShopGachaBonusWindow::GetAnswerState,
                                       {eBonusAnswer::eYes, eBonusAnswer::eClose});
    if (!answer) return;
    // Yes and close both move on. With cards and items but no gear, the card window is followed by
    // the item window, and the next answer ends the round.
    if (m_State == eState::eGetBonusCard && !m_BonusGearList.empty()) return OpenBonus(eState::eGetBonusGear);
    if (m_State != eState::eGetBonusItem && !m_BonusItemList.empty()) return OpenBonus(eState::eGetBonusItem);
    m_State = eState::eEndBonusConfirm;
}

void GetCardTableManager::EndBonus() {
    // Only here do the answer buttons come back after a draw with too many presents; the bonus
    // list button hides at the same time, while the bonus lists keep their contents.
    SetAnswerButtons(true);
    m_Modal.End();
    m_State = eState::eMain;
}

// ---- The item balloon

void GetCardTableManager::OnLongPressItem(Ref<SceneObject> pressed) {
    if (!IsGeneralLayout() || !CommonItemDescriptionController::Instance) return;
    const RDHTypes::DeckItem* item = m_IconListGeneral->GetPushedButtonItemData(pressed);
    const item_param::Ptr row = item ? item_param::Get(item->itemId) : nullptr;
    if (!row) return;
    const Ref<ButtonGachaPresent> button = m_IconListGeneral->FindPresentButton(pressed);
    // The balloon is anchored to the whole present button rather than the touched child. The last
    // argument tells whether that anchor lies right of the centre: x = 120 gives true, 0 gives
    // false.
    const Ref<SceneObject> at = button ? Ref<SceneObject>(button->Object()) : pressed;
    CommonItemDescriptionController::Instance->Disp(at, row->m_Name, row->m_Description, at->Position().x > 0);
}

void GetCardTableManager::OnReleaseItem(Ref<SceneObject>) {
    if (CommonItemDescriptionController::Instance) CommonItemDescriptionController::Instance->Hide();
}

// ---- The answers

void GetCardTableManager::OnClickReturnButton() {
    // Outside eMain the press is ignored, so no answer can be given under an open window or during
    // the picture. A further press before GetAnswer reads replaces the earlier one.
    if (m_State == eState::eMain) m_Answer = eAnswer::eBack;
}

void GetCardTableManager::OnClickCloseButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eClose;
}

void GetCardTableManager::OnClickConfirmButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eConfirm;
}

void GetCardTableManager::OnClickRetryButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eRetry;
}

}  // namespace tw
