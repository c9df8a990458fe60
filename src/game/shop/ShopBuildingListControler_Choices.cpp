// What a tap on a cell or on its info button leads to, and the states that wait for the player's answer.
#include <fmt/format.h>

#include "game/core/screens/TownScreen.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/AreaParam.h"
#include "game/master/BGParam.h"
#include "game/master/GameMessage.h"
#include "game/shop/ShopBuildingArrangeWindow.h"
#include "game/shop/ShopBuildingCellController.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/shop/ShopBuildingListInfoWindow.h"
#include "game/title/CharaMessage.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "messages/shop.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eClass = BuildingParam::eBuildingClass;
using eDataState = ShopBuildingCatalogue::eDataState;

constexpr const char* kShownBG = "現在表示中の背景です。";
constexpr const char* kSearchText = "特産品により開放できます。\n特産品を持っている\n城主を検索しますか？";
constexpr const char* kSearchSubTitle = "検索確認";
constexpr const char* kGPSNavigatorText = "#PCN、その建物を建てたいのですかな？\nそれでは、まずはこちらへどうぞ。";
constexpr const char* kGPSText = "GPSのチュートリアルを見ますか？";
constexpr const char* kGPSSubTitle = "確認";
constexpr const char* kShortText = "両が足りません。\n宝玉を使って建築しますか？";
constexpr const char* kShortSubTitle = "両不足";
constexpr const char* kCoopText = "一緒に建築する\n相手を選んでください。";
constexpr const char* kCoopSubTitle = "共同建築";
constexpr const char* kCastleSubTitle = "築城確認";

/// The page's own windows and the message window open on the front layer. The shared confirmation opens a layer
/// lower, and so does its dimmer; the navigator speaks on that lower layer too, and is dimmed there.
constexpr auto kFront = clsCommonDefine::UiFrontGame;
constexpr auto kConfirmLayer = clsCommonDefine::UiHeightGame;

int64_t Coins() {
    return UserDataManager::Instance().GetPlayerDataManager().zeni;
}

/// The coins that pulling the town's current castle down gives back.
int CurrentCastleDestroyCost() {
    // No town screen, no castle or no row gives 0, and the confirmation then states 0.
    const int castle = TownScreen::Instance ? TownScreen::Instance->GetCastleBuildingID() : -1;
    const BuildingParam::Ptr row = castle >= 0 ? BuildingParam::Get(castle) : nullptr;
    return row ? row->m_DestroyCost : 0;
}

}  // namespace

// ---- taps

void ShopBuildingListControler::OnClickButton(Ref<SceneObject> button) {
    // Taps count only in eMain, so a second tap cannot replace the choice while a dialog waits or
    // an icon load is running.
    if (m_State != eState::eMain) return;
    const auto found = std::ranges::find_if(m_ButtonArray, [&](const auto& cell) { return cell->Object() == button; });
    if (found == m_ButtonArray.end()) return;
    (*found)->SetNewIconDisp(false);
    // Holds the place in the catalogue, not in the cell array: after scrolling the two differ.
    // SelectedBuildingID and GiveAnswer index the lists with it, so the order must not change
    // between the tap and the answer.
    m_SelectedButtonIndex = GetDataIndex(static_cast<int>(found - m_ButtonArray.begin()));
    if (m_SelectedButtonIndex < 0 || m_SelectedButtonIndex >= m_Catalogue.Count()) return;
    if (m_Catalogue.IsBG()) {
        ChooseScenery(m_SelectedButtonIndex);
    } else {
        ChooseBuilding(m_Catalogue.Buildings()[static_cast<size_t>(m_SelectedButtonIndex)]);
    }
}

void ShopBuildingListControler::ChooseScenery(int dataIndex) {
    BGManager& scenery = UserDataManager::Instance().GetBGManager();
    CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
    const auto [id, isBG, row] = m_Catalogue.SceneryAt(dataIndex);
    if (!row) return;
    if (isBG) {
        // Marked as seen before any refusal, so a locked background loses its new mark on the
        // first tap as well.
        scenery.MarkOldBG(id);
        if (town.bgID == id) return Refuse(kShownBG, eState::eSelectedBG);
    } else {
        scenery.MarkOldEffect(id);
        // An owned effect is switched on or off for the town, for nothing.
        if (scenery.IsOwnEffect(id)) {
            // With effect 3 on, a tap on 3 sets eInvalid and a tap on 5 sets 5, which also
            // switches 3 off. That is why the whole grid is redrawn and not just the tapped cell.
            // No answer is given and the page stays in eMain.
            town.effectID = town.effectID == id ? CastleEffectParam::eInvalid : id;
            RedrawAll();
            return;
        }
    }
    // Comes after the owned-effect case, so an owned effect can be switched without asking whether
    // it is opened.
    if (!(isBG ? scenery.IsOpendBG(id) : scenery.IsOpendEffect(id))) {
        return Refuse(row->m_OpenExplanation, eState::eLocked);
    }
    // The caller reads these flags together with the answer, so leftovers from an earlier choice
    // have to go first. m_bUseHouju turns true again only if the player accepts gems.
    m_bCooper = false;
    m_bUseHouju = false;
    m_bEffect = !isBG;
    // Coins equal to the cost are enough. When they fall short, UpdateShortRyo gives the answer
    // after a yes.
    if (Coins() < row->m_Cost) return OfferGems();
    m_Answer = id;
    // No update belongs to eChangeBG: the page ignores further taps until the next set-up returns
    // it to eMain.
    m_State = eState::eChangeBG;
}

void ShopBuildingListControler::ChooseBuilding(int id) {
    const BuildingParam::Ptr row = BuildingParam::Get(id);
    if (!row) return;
    BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    // IsCastleChoice reads this on the mission and speciality pages, where castles can stand
    // beside other buildings, so it has to be set before any confirmation.
    m_BuildingIDListClass = row->m_Class;
    locks.MarkOldBuilding(id);
    m_bEffect = false;
    if (!locks.IsOpend(id)) {
        // A locked building that belongs to no speciality just shows how it is opened. One that
        // does leads on to the tutorial or to the search for players.
        if (SpecialityParam::GetIDListByBuildingID(id).empty()) return Refuse(row->m_OpenExplanation, eState::eLocked);
        if (TutorialMainManager::IsStartGPSTutorial() && CharaMessage::Instance) {
            CharaMessage& navigator = *CharaMessage::Instance;
            navigator.SetUp(kGPSNavigatorText, eEmission::eNormal, true);
            // A dimmer on the front layer would lie over him and take the touch that ends his words.
            m_Modal.Open(navigator, kConfirmLayer);
            m_State = eState::eWaitCharaMessage_GPSTutorial;
            return;
        }
        return OpenConfirm(kSearchSubTitle, kSearchText, eState::eConfirmSearchPlayer);
    }
    // The count matters only where a limit applies; a building without one passes even if its
    // count is 0.
    if (BuildingUtil::IsBuildLimit(id) && locks.GetBuildLimit(id) <= 0) {
        return Refuse(GameMessage::Get(Msg::BuildLimitConfirm), eState::eLocked);
    }
    // Set before the coin test, because UpdateShortRyo needs it to decide whether to ask for a
    // partner after the gems are accepted.
    m_bCooper = row->m_Cooperation != 0;
    if (Coins() < row->m_Cost) return OfferGems();
    m_bUseHouju = false;
    // The castle question comes first and leads on to the partner question itself, so a castle
    // built jointly is confirmed twice. This return also skips the tutorial step below.
    if (IsCastleChoice()) return OpenCastleConfirm();
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    if (m_bCooper) {
        OpenCoopConfirm();
    } else {
        // The plain case answers at once and stays in eMain, without a dialog.
        m_Answer = id;
    }
    if (tutorial) tutorial->gotoNextState();
}

void ShopBuildingListControler::OnClickInfoButton(Ref<SceneObject> button) {
    if (m_State != eState::eMain || TutorialMainManager::Instance() || !m_InfoWindow) return;
    // The info buttons run parallel to the cells: button n belongs to cell n, and the index found
    // here is used on m_ButtonArray below.
    const auto found = std::ranges::find(m_InfoButtonArray, button);
    if (found == m_InfoButtonArray.end()) return;
    const int cellIndex = static_cast<int>(found - m_InfoButtonArray.begin());
    const int dataIndex = GetDataIndex(cellIndex);
    if (dataIndex < 0 || dataIndex >= m_Catalogue.Count()) return;
    m_ButtonArray[static_cast<size_t>(cellIndex)]->SetNewIconDisp(false);
    // Holds the cell's index, unlike m_SelectedButtonIndex, because OnCloseInfoWindow also needs
    // the cell to redraw its mark.
    m_OpenInfoButtonIndex = cellIndex;
    if (m_Catalogue.IsBG()) {
        BGManager& scenery = UserDataManager::Instance().GetBGManager();
        const auto& backgrounds = m_Catalogue.Backgrounds();
        // Falls back to the common atlas as long as the icon atlas is missing.
        const std::shared_ptr<Atlas> atlas = m_AtlasBGEffect ? m_AtlasBGEffect : m_AtlasCommonLow;
        if (dataIndex < static_cast<int>(backgrounds.size())) {
            const int id = backgrounds[static_cast<size_t>(dataIndex)];
            m_InfoWindow->SetupBG(id, atlas);
            scenery.MarkOldBG(id);
        } else {
            // Effects follow the backgrounds: with 6 backgrounds, place 8 is the effect at index
            // 2.
            const int id = m_Catalogue.Effects()[static_cast<size_t>(dataIndex) - backgrounds.size()];
            m_InfoWindow->SetupEffect(id, atlas);
            scenery.MarkOldEffect(id);
        }
    } else {
        const int id = m_Catalogue.Buildings()[static_cast<size_t>(dataIndex)];
        // The catalogue's own cells build; the window's build button is for the speciality collection.
        m_InfoWindow->SetupData(id, true);
        UserDataManager::Instance().GetBuildingLockManager().MarkOldBuilding(id);
    }
    // The favourite mark comes back through the callback, while closing is noticed by
    // UpdateBuildingDetail; the two reports are independent.
    m_Modal.Open(
        *m_InfoWindow, [this] { m_InfoWindow->Open([this](bool isFavorite) { OnCloseInfoWindow(isFavorite); }); },
        kFront);
    m_State = eState::eBuildingDetail;
}

void ShopBuildingListControler::OnCloseInfoWindow(bool isFavorite) {
    if (m_Catalogue.IsBG()) return;
    // Looks the place up again from the cell, so the cell must still show the entry whose window
    // was opened. Scenery has left above, as it has no favourites.
    const int dataIndex = GetDataIndex(m_OpenInfoButtonIndex);
    if (dataIndex < 0 || dataIndex >= m_Catalogue.Count()) return;
    const int id = m_Catalogue.Buildings()[static_cast<size_t>(dataIndex)];
    UserDataManager::Instance().GetBuildingLockManager().OnSetFavoriteBuilding(id, isFavorite);
    m_ButtonArray[static_cast<size_t>(m_OpenInfoButtonIndex)]->SetFavorite(isFavorite);
}

void ShopBuildingListControler::OnClickArrangeButton() {
    if (m_State != eState::eMain || !m_ArrangeWindow) return;
    m_ArrangeWindow->Setup(m_Catalogue.OfferedTypes());
    // The choice arrives through the callback and not through AfterUpdateMain, so m_State stays
    // eMain while the window is open.
    m_ArrangeWindow->Open([this](eArrangeType type, eSortOrder order) { OnArrange(type, order); });
}

void ShopBuildingListControler::OnArrange(eArrangeType arrangeType, eSortOrder sortOrder) {
    m_Catalogue.ArrangeShopBuildingList(arrangeType, sortOrder);
    // Arranging can filter, so the count may have changed; the loop has to be set up again before
    // the cells ask for their places.
    SetupLoop();
    RedrawAll();
    if (m_LabelArrange && m_ArrangeWindow) m_LabelArrange->SetText(m_ArrangeWindow->GetSelectedArrangeName());
}

// ---- dialogs

void ShopBuildingListControler::Refuse(const std::string& text, eState state) {
    // Without the window the state stays as it was; changing it would leave the page waiting for a
    // message that nobody can close.
    if (!ErrorWindow::Instance) return;
    m_Modal.OpenMessage(text, kFront);
    m_State = state;
}

void ShopBuildingListControler::OpenConfirm(const std::string& subTitle, const std::string& text, eState state,
                                            clsCommonDefine::eLayer layer) {
    // Same rule as in Refuse: no window, no waiting state. The texts go in before the window
    // opens, and the state given here selects which update reads the answer.
    if (!ConfirmWindow::Instance) return;
    ConfirmWindow::Instance->SetSubTitle(subTitle);
    ConfirmWindow::Instance->SetText(text);
    m_Modal.OpenConfirm(layer);
    m_State = state;
}

void ShopBuildingListControler::OfferGems() {
    OpenConfirm(kShortSubTitle, kShortText, eState::eShortRyo);
}

void ShopBuildingListControler::OpenCastleConfirm() {
    // The number is the amount returned for the old castle, not the price of the new one: an
    // m_DestroyCost of 500 prints 500 in red.
    OpenConfirm(kCastleSubTitle,
                fmt::format("お城を建てる際、現在のお城は\n取り壊されますがよろしいですか？\n取壊しにより[FF0000]{}[-]"
                            "両回収できます。",
                            CurrentCastleDestroyCost()),
                eState::eConfirmBuildCastle);
}

void ShopBuildingListControler::OpenCoopConfirm() {
    OpenConfirm(kCoopSubTitle, kCoopText, eState::eConfirmCoop);
}

bool ShopBuildingListControler::IsCastleChoice() const {
    // On the castle tab the page decides; on the mission and speciality pages the class of the
    // last tapped building does. The other pages, scenery among them, give false.
    switch (m_Catalogue.GetDataState()) {
        case eDataState::eCastle: return true;
        case eDataState::eSpeciality:
        case eDataState::eMission: return m_BuildingIDListClass == eClass::eCastle;
        default: return false;
    }
}

int ShopBuildingListControler::SelectedBuildingID() const {
    const auto& list = m_Catalogue.Buildings();
    // -1 doubles as "no answer", so a place outside the list answers nothing.
    return m_SelectedButtonIndex >= 0 && m_SelectedButtonIndex < static_cast<int>(list.size())
               ? list[static_cast<size_t>(m_SelectedButtonIndex)]
               : -1;
}

/// The answer of the tapped entry: a background or an effect on that page, else the building.
void ShopBuildingListControler::GiveAnswer() {
    if (!m_Catalogue.IsBG()) {
        m_Answer = SelectedBuildingID();
        return;
    }
    // Relies on the range check in OnClickButton, as the place is not tested again. With 6
    // backgrounds, place 5 is the last background and place 6 the first effect.
    const auto& backgrounds = m_Catalogue.Backgrounds();
    m_bEffect = m_SelectedButtonIndex >= static_cast<int>(backgrounds.size());
    m_Answer = m_bEffect ? m_Catalogue.Effects()[static_cast<size_t>(m_SelectedButtonIndex) - backgrounds.size()]
                         : backgrounds[static_cast<size_t>(m_SelectedButtonIndex)];
}

void ShopBuildingListControler::BackToMain() {
    // Meant for refusals: m_Answer is left untouched, so the caller sees no choice.
    m_Modal.End();
    m_State = eState::eMain;
}

// ---- the states that wait

void ShopBuildingListControler::AfterUpdateMain() {
    // One waiting state is polled per call. After a yes several of them stay where they are, which
    // keeps taps out until the next set-up.
    switch (m_State) {
        case eState::eWaitLoadingAsset: return UpdateWaitLoadingAsset();
        case eState::eBuildingDetail: return UpdateBuildingDetail();
        case eState::eConfirmCoop: return UpdateConfirmCoop();
        case eState::eConfirmBuildCastle: return UpdateConfirmBuildCastle();
        case eState::eConfirmSearchPlayer: return UpdateConfirmSearchPlayer();
        case eState::eWaitCharaMessage_GPSTutorial: return UpdateWaitCharaMessage();
        case eState::eConfirmStartGPSTutorial: return UpdateConfirmStartGPSTutorial();
        case eState::eLocked:
        case eState::eSelectedBG: return UpdateMessage();
        case eState::eShortRyo: return UpdateShortRyo();
        case eState::eMain:
        case eState::eChangeBG: return;
    }
}

void ShopBuildingListControler::UpdateBuildingDetail() {
    // The window answers only its close button; its favourite mark reports itself.
    const auto read = [](ShopBuildingListInfoWindow& window) {
        // Any other answer is turned into the default value, so that the modal goes on waiting.
        const auto answer = window.GetAnswerState();
        return answer == ShopBuildingListInfoWindow::eAnswerState::eClose ? answer
                                                                          : ShopBuildingListInfoWindow::eAnswerState{};
    };
    if (m_Modal.Answer(*m_InfoWindow, read)) m_State = eState::eMain;
}

// The catalogue's answer goes to the hub in the frame of the tap, while the confirmation closes. A refusal during the
// tutorial leaves the dimmer to the tutorial.
void ShopBuildingListControler::UpdateConfirmCoop() {
    // Read before the answer is taken, because a yes moves the tutorial on inside the reader.
    const bool tutorial = static_cast<bool>(TutorialMainManager::Instance());
    const auto read = [this](ConfirmWindow& window) {
        const ConfirmWindow::eAnswer answer = window.GetAnswer();
        if (answer == ConfirmWindow::eAnswer::eYes) {
            // Set inside the reader and not after Answer returns, which is what lets the choice
            // out before the window has finished closing.
            m_Answer = SelectedBuildingID();
            if (const Ref<TutorialMainManager> running = TutorialMainManager::Instance()) running->SkipNextState();
        }
        return answer;
    };
    const auto answer = tutorial ? m_Modal.Answer(*ConfirmWindow::Instance, read, {ConfirmWindow::eAnswer::eNo})
                                 : m_Modal.Answer(*ConfirmWindow::Instance, read);
    // After a yes there is nothing left to do: the answer is set and m_State stays eConfirmCoop.
    if (!answer || *answer == ConfirmWindow::eAnswer::eYes) return;
    if (tutorial) {
        // The chapter says why it stops over the dimmer, and hides it itself.
        if (const Ref<TutorialMainManager> running = TutorialMainManager::Instance())
            running->StopMakeJointlyState_SelectPartner();
        // Has to precede BackToMain, whose End would otherwise take the dimmer that the tutorial
        // still needs.
        m_Modal.LeaveDimmer();
    }
    BackToMain();
}

void ShopBuildingListControler::UpdateConfirmBuildCastle() {
    // After a yes this code carries on by itself, either with the partner question or by ending
    // the modal; a no goes back to the catalogue.
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) return BackToMain();
    // m_bCooper still holds the value from the tap, whether the player came here with coins or by
    // way of the gem question.
    if (m_bCooper) return OpenCoopConfirm();
    GiveAnswer();
    m_Modal.End();
}

void ShopBuildingListControler::UpdateConfirmSearchPlayer() {
    const auto read = [this](ConfirmWindow& window) {
        const ConfirmWindow::eAnswer answer = window.GetAnswer();
        // The id answered here is that of a locked building. m_State stays eConfirmSearchPlayer
        // after the yes, so GetPageState tells this answer from a choice to build.
        if (answer == ConfirmWindow::eAnswer::eYes) m_Answer = SelectedBuildingID();
        return answer;
    };
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, read);
    if (answer && *answer != ConfirmWindow::eAnswer::eYes) m_State = eState::eMain;
}

void ShopBuildingListControler::UpdateWaitCharaMessage() {
    const auto answer = m_Modal.Answer(*CharaMessage::Instance, {CharaMessage::eAnswer::eEnd});
    if (!answer) return;
    // Opens on the front layer, unlike the other confirmations, which use the default one.
    OpenConfirm(kGPSSubTitle, kGPSText, eState::eConfirmStartGPSTutorial, kFront);
}

void ShopBuildingListControler::UpdateConfirmStartGPSTutorial() {
    const auto read = [this](ConfirmWindow& window) {
        const ConfirmWindow::eAnswer answer = window.GetAnswer();
        if (answer != ConfirmWindow::eAnswer::eYes) return answer;
        // A yes starts the chapter, prepares the town for it and closes the page without setting
        // m_Answer, so nothing is built. Both answers then return the state to eMain.
        TutorialMainManager::StartChapterRun(PlayerData().gpsTutorialState);
        if (TownScreen::Instance) TownScreen::Instance->AfterSetup_InTutorial();
        CloseWindow();
        return answer;
    };
    if (m_Modal.Answer(*ConfirmWindow::Instance, read)) m_State = eState::eMain;
}

void ShopBuildingListControler::UpdateMessage() {
    // Serves the locked, limit and already-shown refusals alike; closing the message leads back to
    // the catalogue.
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

void ShopBuildingListControler::UpdateShortRyo() {
    const auto read = [this](ConfirmWindow& window) {
        const ConfirmWindow::eAnswer answer = window.GetAnswer();
        // Set before the follow-up questions, so the choice of gems is still known when one of
        // them gives the answer.
        if (answer == ConfirmWindow::eAnswer::eYes) m_bUseHouju = true;
        return answer;
    };
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, read, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) return BackToMain();
    // A yes to gems goes through the same questions as a purchase with coins. A joint castle
    // costing 3000 with 1200 coins at hand asks about gems, then the old castle, then the partner;
    // a plain building answers right after the gems.
    if (!m_Catalogue.IsBG() && IsCastleChoice()) return OpenCastleConfirm();
    if (!m_Catalogue.IsBG() && m_bCooper) return OpenCoopConfirm();
    m_Modal.End();
    // Also covers backgrounds and effects, which have no further question; m_bEffect is worked out
    // again from the tapped place.
    GiveAnswer();
}

}  // namespace tw
