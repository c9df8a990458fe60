// The own town's head-up display: the fades of its button groups, header and banner, the buttons' handlers, the
// badges and the balloons. What the tutorial points at is in CastleMainManager_Tutorial.cpp.
#include <algorithm>
#include <functional>

#include "engine/input/BoxCollider.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/banner/CastleBanner.h"
#include "game/castle/banner/CastleBannerLoader.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/hud/BattleShortcutMenu.h"
#include "game/castle/hud/CastleBattleBalloonController.h"
#include "game/castle/hud/CastleQuestBalloonController.h"
#include "game/castle/hud/CastleSearchBalloonController.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

using TownLesson = TutorialMainManager::eState;

using eState = CastleMainManager::eState;
using CastleDispState = GlobalData::CastleDispState;

constexpr const char* kEmptyStoreText = "倉庫に建物が入っていません。";
/// The message of a lord who holds more commanders than the level allows.
constexpr GameMessage::eID kTooManyCommanders{10000284};
/// The server marks a battle that it has dropped with an end in this year.
constexpr int kNoEndYear = 9999;
/// The banner's slide, and where a forced-out banner rests.
constexpr float kBannerShownY = 15;
constexpr float kBannerHiddenY = 220;
/// The header stands beside the banner at this x, and in the middle without it. The lord's icon then clears the
/// estate counters also on a screen 960 wide.
constexpr float kHeaderBesideBannerX = -100;

/// The states in which the own-town buttons do nothing: the map view, the presentations and every transition. The
/// login's notices are among them: the doors close over the town without a blocker while the web view's room is
/// made, and stand so again until the news is answered and the room given back, and a menu or a chapter opened
/// then took the town out of the steps that open the doors again, which stayed shut over everything.
constexpr eState kLockedStates[] = {eState::eMapView,
                                    eState::eFriendMapView,
                                    eState::eUnloadUnusedTexture,
                                    eState::eOpenInitialInfoWindow,
                                    eState::eInitialInfoConfirm,
                                    eState::eLoadTexture,
                                    eState::eLoginBonusConfirm,
                                    eState::eWaitBlackBoardFadeOutForScrollDirection,
                                    eState::eWaitScrollDirection,
                                    eState::eWaitTween};

/// A battle whose end the server leaves open is one that it no longer runs.
bool HasNoEnd(const BattleEntryInfo::BattleInfo& slot) {
    return slot.regulation->battle_end_date.Year() == kNoEndYear;
}

void ForgetEntry(void (*switchTo)()) {
    switchTo();
    BattleEntryInfo::Clear(true, false);
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
    BattleEntryInfo::RevertSwitch();
}

bool IsFieldOrSingleBattleShown() {
    if (BattleEntryInfo::single().isEntry) {
        if (!HasNoEnd(BattleEntryInfo::single())) return true;
        ForgetEntry(&BattleEntryInfo::SwitchSingle);
        return false;
    }
    const BattleEntryInfo::BattleInfo& normal = BattleEntryInfo::normal();
    if (!normal.isEntry || normal.vsCPU) return false;
    if (!HasNoEnd(normal)) return !normal.isUnitedSiege();
    ForgetEntry(&BattleEntryInfo::SwitchNormal);
    return false;
}

/// A raid shows while its time runs; once it is up the raid is closed and its part of the record emptied.
bool IsRaidBattleOpen() {
    PlayerDataManager& player = PlayerData();
    const BattleRegulationStructure& raid = player.battleRegulation_raid;
    if (raid.battle_id < 1) {
        if (!player.entryDeckIndex_raid.empty()) {
            player.entryDeckIndex_raid.clear();
            LocalSaveDataManager::Instance().Save(0);
        }
        return false;
    }
    if (raid.rb_limit_time > LocalClock::GetNowTime()) return true;
    if (BattleUtil::RaidData* record = player.FindRaidData(raid.rb_id); record && record->mission_id == 0) {
        record->deck_index = 0;
        record->open = false;
    }
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::SetVsCPU(true);
    BattleEntryInfo::Clear(true, true);
    BattleEntryInfo::RevertSwitch();
    LocalSaveDataManager::Instance().Save(0);
    BattleEntryInfo::LoadFromPlayerData();
    return false;
}

bool IsLocked(eState state) {
    return std::ranges::find(kLockedStates, state) != std::end(kLockedStates);
}

/// The buttons of the right side also wait while the gem shop loads or is open.
bool IsRightLocked(eState state) {
    return IsLocked(state) || state == eState::eWaitShopGetList || state == eState::eWaitRyoShop;
}

void SetBadge(const Ref<CastleBadgeController>& badge, int count) {
    if (badge) badge->SetNum(count, true);
}

/// New allies the player has not seen yet, and proposals waiting for an answer.
int CountFriendNews() {
    using GameServer::eFriendState;
    int count = 0;
    for (const GlobalData::FriendPtr& friendship : GlobalData::GetInstance().friendList) {
        if (!friendship) continue;
        if (friendship->state == eFriendState::Accepted && !PlayerData().IsOldFriend(friendship->playerId)) ++count;
        if (friendship->state == eFriendState::Proposed) ++count;
    }
    return count;
}

void TintButton(const Ref<SceneObject>& button, const Ref<Sprite>& lockMark, bool enable) {
    if (!button) return;
    for (const Ref<BoxCollider>& collider : button->GetComponentsInChildren<BoxCollider>(Search::IncludeInactive)) {
        collider->SetEnabled(enable);
    }
    for (const Ref<Sprite>& sprite : button->GetComponentsInChildren<Sprite>(Search::IncludeInactive)) {
        if (sprite != lockMark) sprite->SetColor(enable ? Color::White() : Color::Grey());
    }
    if (lockMark) {
        lockMark->SetColor(Color::White());
        lockMark->Object()->SetActive(!enable);
    }
}

}  // namespace

// ---- Fades

bool CastleMainManager::PlayGroupTween(const Ref<SceneObject>& object, int tweenGroup, bool forward) {
    if (!object || !object->IsActiveInTree()) return false;
    PlayTween(object, forward, tweenGroup);
    return true;
}

void CastleMainManager::FadeLeftMainButton(bool bOut) {
    bool started = PlayGroupTween(m_ButtonQuest, TWEEN_GROUP_FADE, bOut);
    started |= PlayGroupTween(m_ButtonGPS, TWEEN_GROUP_FADE, bOut);
    if (GlobalData::GetInstance().IsSearchOpen()) started |= PlayGroupTween(m_ButtonSearch, TWEEN_GROUP_FADE, bOut);
    started |= PlayGroupTween(m_ButtonHeroic, TWEEN_GROUP_FADE, bOut);
    // A group that has nothing shown reports no end, so nothing waits for it.
    m_bLeftButtonTween = started;
}

std::array<Ref<SceneObject>, 6> CastleMainManager::RightButtons() const {
    return {m_ButtonSetting, m_ButtonOther, m_ButtonFriend, m_ButtonPresent, m_ButtonBuildingStore, m_ButtonSpeciality};
}

void CastleMainManager::FadeRightMainButton(bool bOut) {
    bool started = false;
    for (const Ref<SceneObject>& button : RightButtons()) started |= PlayGroupTween(button, TWEEN_GROUP_FADE, bOut);
    m_bRightButtonTween = started;
}

void CastleMainManager::SetupPresentButton() {
    if (!m_ButtonPresent) return;
    m_ButtonPresent->SetActive(GlobalData::GetInstance().GetPresentAndTreasureBoxCount() > 0);
    StackRightButtons();
}

void CastleMainManager::StackRightButtons() {
    // A button's place is where its fade starts, the shown end; the buttons only trade places, so the set of places
    // stays the scene's.
    std::vector<std::pair<Ref<SceneObject>, Ref<TweenPosition>>> column;
    std::vector<float> places;
    for (const Ref<SceneObject>& button : RightButtons()) {
        const Ref<TweenPosition> fade = button ? FindTween<TweenPosition>(button, TWEEN_GROUP_FADE) : nullptr;
        if (!fade) return;
        column.emplace_back(button, fade);
        places.push_back(fade->from.y);
    }
    std::ranges::sort(places, std::greater{});
    std::ranges::stable_partition(column, [](const auto& entry) { return entry.first->IsActive(); });
    for (size_t i = 0; i < column.size(); ++i) {
        const auto& [button, fade] = column[i];
        const float shift = places[i] - fade->from.y;
        fade->from.y += shift;
        fade->to.y += shift;
        Vector3 at = button->LocalPosition();
        button->SetLocalPosition({at.x, at.y + shift, at.z});
    }
}

void CastleMainManager::FadeBattleButton(bool bOut) {
    PlayGroupTween(m_ButtonBattle, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeShopButton(bool bOut) {
    PlayGroupTween(m_ButtonShop, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeBottomMainButton(bool bOut) {
    if (SystemDataManager::Instance().hideTerop) return;
    m_bBottomButtonTween = PlayGroupTween(m_BattleShortcutMenu, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeMainViewButton(bool bOut) {
    m_bViewButtonTween = PlayGroupTween(m_ButtonView, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeParam(bool bOut) {
    if (m_EstateDisp) PlayGroupTween(m_EstateDisp->Object(), TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeHeader(bool bOut) {
    if (m_State != eState::eFriendMain && m_State != eState::eFriendMapView) {
        CastleBannerSetActive(m_CastleBanner && m_CastleBanner->IsActive());
        if (GlobalData::GetInstance().castleDispState == CastleDispState::eBannerOff) CentreHeader(0);
    }
    PlayGroupTween(m_Header, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::CentreHeader(float x) {
    if (!m_Header) return;
    Vector3 at = m_Header->LocalPosition();
    m_Header->SetLocalPosition({x, at.y, at.z});
    if (const Ref<TweenPosition> tween = FindTween<TweenPosition>(m_Header, TWEEN_GROUP_FADE)) {
        tween->from.x = x;
        tween->to.x = x;
    }
}

void CastleMainManager::FadeBanner(bool bOut) {
    if (m_State != eState::eFriendMain && m_State != eState::eFriendMapView) {
        CastleDispState& disp = GlobalData::GetInstance().castleDispState;
        switch (disp) {
            case CastleDispState::eBannerOnToOff: disp = CastleDispState::eBannerOff; break;
            case CastleDispState::eBannerOff:
                bOut = true;
                if (m_CastleBanner) {
                    const Vector3 at = m_CastleBanner->LocalPosition();
                    m_CastleBanner->SetLocalPosition({at.x, kBannerHiddenY, at.z});
                }
                break;
            case CastleDispState::eBannerOffToAllOff: disp = CastleDispState::eBannerAllOff; break;
            case CastleDispState::eBannerAllOffToOn: disp = CastleDispState::eBannerOn; break;
            default: break;
        }
    }
    PlayGroupTween(m_CastleBanner, TWEEN_GROUP_HEADER_SLIDE, bOut);
}

void CastleMainManager::FadeAllButton(bool bOut) {
    FadeLeftMainButton(bOut);
    FadeRightMainButton(bOut);
    FadeBattleButton(bOut);
    FadeShopButton(bOut);
    FadeHeader(bOut);
    FadeBottomMainButton(bOut);
    FadeBanner(bOut);
}

void CastleMainManager::MoveHeader() {
    PlayGroupTween(m_Header, TWEEN_GROUP_HEADER_SLIDE, true);
}

void CastleMainManager::OnTweenEndLeftButton() {
    m_bLeftButtonTween = false;
}

void CastleMainManager::OnTweenEndRightButton() {
    m_bRightButtonTween = false;
}

void CastleMainManager::OnTweenEndViewButton() {
    m_bViewButtonTween = false;
}

void CastleMainManager::OnTweenEndBottomButton() {
    m_bBottomButtonTween = false;
}

void CastleMainManager::SetViewSprite(const char* spriteName) {
    if (m_SpriteView) m_SpriteView->SetSpriteName(spriteName);
}

void CastleMainManager::SetHudActive(bool active) {
    if (m_Header) m_Header->SetActive(active);
    if (m_MineUI) m_MineUI->SetActive(active);
    if (m_FriendUI) m_FriendUI->SetActive(false);
}

// ---- Refreshers

void CastleMainManager::CastleBannerSetActive(bool value) {
    if (m_CastleBanner) {
        const Vector3 base = m_CastleBanner->LocalPosition();
        if (const Ref<TweenPosition> slide = FindTween<TweenPosition>(m_CastleBanner, TWEEN_GROUP_HEADER_SLIDE)) {
            slide->from = {base.x, kBannerShownY, base.z};
            slide->to = {base.x, kBannerHiddenY, base.z};
        }
        m_CastleBanner->SetActive(value);
    }
    // The header stands beside a shown banner, and in the middle without one.
    CentreHeader(value && m_bDispBanner && m_CastleBanner ? kHeaderBesideBannerX : 0);
}

void CastleMainManager::SetBalloonBattleActive(bool is_active) {
    const auto show = [](const Ref<CastleBattleBalloonController>& balloon, bool shown) {
        if (!balloon) return;
        if (shown) {
            balloon->Disp();
        } else {
            balloon->Hide();
        }
    };
    if (!is_active) {
        show(m_BalloonBattle, false);
        show(m_BalloonBattle_raid, false);
        return;
    }
    show(m_BalloonBattle, IsFieldOrSingleBattleShown());
    show(m_BalloonBattle_raid, IsRaidBattleOpen());
}

void CastleMainManager::SetupTimeBalloons() {
    if (m_BalloonQuest) m_BalloonQuest->Setup();
    if (!m_BalloonSearch) return;
    if (GlobalData::GetInstance().IsSearchOpen()) {
        m_BalloonSearch->Setup();
    } else {
        m_BalloonSearch->Hide();
    }
}

void CastleMainManager::SetupSearchButton() {
    if (!m_ButtonSearch) return;
    m_ButtonSearch->SetActive(GlobalData::GetInstance().IsSearchOpen() && TutorialMainManager::IsEndMainTutorial());
}

void CastleMainManager::updateSearch() {
    if (!GlobalData::GetInstance().IsSearchOpen()) return;
    SearchManager& search = UserDataManager::Instance().GetSearchManager();
    search.UpdateCastle();
    SetBadge(m_BadgeSearch, search.GetBadgeNum());
}

void CastleMainManager::RefreshBadges() {
    SetupPresentButton();
    UpdateBadge();
}

void CastleMainManager::UpdateBadge() {
    UserDataManager& user = UserDataManager::Instance();
    const GlobalData& global = GlobalData::GetInstance();
    SetBadge(m_BadgeQuest, user.GetMissionManager().GetClearEnableMissionNum());
    SetBadge(m_BadgePresent, global.GetPresentAndTreasureBoxCount());
    SetBadge(m_BadgeFriend, CountFriendNews() + global.mailUnReadNum);
    const BuildingLockManager& locks = user.GetBuildingLockManager();
    using Item = BuildingParam::eBuildingItem;
    int newInShop = locks.GetNewBuildingNumByItem(Item::eMeal) + locks.GetNewBuildingNumByItem(Item::eCommerce) +
                    locks.GetNewBuildingNumByItem(Item::eDecoration);
    if (locks.IsShopCastleMenuOpened()) newInShop += locks.GetNewBuildingNumByItem(Item::eCastle);
    newInShop += user.GetBGManager().GetNewBGNum() + user.GetBGManager().GetNewEffectNum();
    SetBadge(m_BadgeShop, newInShop);
    SetBadge(m_BadgeBattle, OwnedCards().GetNewCardNum());
    int newTowns = 0;
    for (int index = 0; index < user.GetCastleDataManagerCount(); ++index) {
        if (user.GetCastleDataManager(index).bNewCastle) ++newTowns;
    }
    SetBadge(m_BadgeCastle, newTowns);
    LocationSaveManager& location = user.GetLocationManager();
    location.UpdateNewAreaList();
    SetBadge(m_BadgeSpeciality, location.GetNewSpecialityNum() + location.GetNewAreaNum());
}

// ---- Buttons

void CastleMainManager::OpenListOn(CastleList::eState listState) {
    OpenList();
    SetupList(listState, true);
}

void CastleMainManager::OnButtonHeroic() {
    // No step of a tutorial leads here, and the run stands still on the table's screen: a tap as the first part's
    // notices end left its last words over the table with nobody to take them away.
    if (IsLocked(m_State) || TutorialMainManager::Instance()) return;
    if (TutorialMainManager::IsStartNextChapter()) return RestartMainTutorial(PlayerData().tutorialState);
    OpenConsecutiveList();
}

void CastleMainManager::OnButtonFriend() {
    if (IsLocked(m_State)) return;
    OpenListOn(CastleList::eState::eFriendTop);
    AdvanceTutorial();
}

void CastleMainManager::OnButtonOther() {
    if (!IsLocked(m_State)) OpenListOn(CastleList::eState::eOtherTop);
}

// The balloons ride on the battle and shop buttons and are refused where those are: a touch while the buttons
// slide away for the view would leave the town for the battle half faded.
void CastleMainManager::OnBalloonBattle() {
    if (IsLocked(m_State)) return;
    BattleEntryInfo::single().isEntry ? BattleEntryInfo::SwitchSingle() : BattleEntryInfo::SwitchNormal();
    StopTownEffect();
    BattleEntryInfo::LoadFromPlayerData();
    m_MoveState = static_cast<int>(clsCastleManage::eState::Battle);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void CastleMainManager::OnBalloonBattle_raid() {
    if (IsLocked(m_State)) return;
    RaidTableScreen::opening = {.missionID = -1,
                                .conditionIndex = 0,
                                .targetBattleID = PlayerData().battleRegulation_raid.battle_id,
                                .noReturn = true};
    OpenRaidTable();
}

void CastleMainManager::OpenRaidTable() {
    // Asked for from outside the town too, in whatever moment of its flows, as a battle is: the flows end here, or one
    // that waits for the doors would ask for its own screen once they had shut, and a feature screen that holds the
    // screen ends whole, as before a battle. The tutorial's lessons keep what they show.
    if (!TutorialMainManager::Instance()) EndFlowsBeside();
    BattleEntryInfo::SwitchNormal();
    StopTownEffect();
    GlobalData::GetInstance().InitSPBushoList();
    HandOver(static_cast<int>(clsCastleManage::eState::InitRaidTable));
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void CastleMainManager::OnButtonGPS() {
    if (!IsRightLocked(m_State)) OnClickLocationButton();
}

void CastleMainManager::OnButtonQuest() {
    if (IsRightLocked(m_State)) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Activate(true);
    m_State = eState::eWaitMissionLoadAnim;
}

void CastleMainManager::OnButtonPresent() {
    if (!IsRightLocked(m_State)) OpenListOn(CastleList::eState::ePresentTop);
}

void CastleMainManager::OnButtonStore() {
    if (IsRightLocked(m_State)) return;
    // The storehouse's chapter keeps the town as it is.
    if (TutorialMainManager::IsStartWarehouseTutorial())
        return RestartTutorialFrom(PlayerData().warehouseTutorialState);
    if (UserDataManager::Instance().GetBuildingStoreManager().GetDataCount() > 0)
        return OpenListOn(CastleList::eState::eBuildingStore);
    PushState(m_State);
    OpenErrorWindow(kEmptyStoreText, clsCommonDefine::eLayer::UiFrontGame);
    m_State = eState::eWaitErrorWindow;
}

void CastleMainManager::OnButtonSpeciality() {
    if (IsRightLocked(m_State)) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    m_NextState = eState::eOtherScene;
    State(eState::eWaitSpecialityLoadAnim);
}

void CastleMainManager::OnClickLocationButton() {
    if (TutorialMainManager::IsStartGPSTutorial()) return RestartMainTutorial(PlayerData().gpsTutorialState);
    const auto level = LevelParam::Get(PlayerData().level);
    const auto& player = GlobalData::GetInstance().playerGet;
    const int allowed = (level ? level->commander_max : 0) + (player ? player->extraCommanderCapacity : 0);
    if (level && allowed < OwnedCards().GetCardNum()) {
        PushState(m_State);
        OpenErrorWindow(GameMessage::Get(kTooManyCommanders), clsCommonDefine::eLayer::UiFrontGame);
        m_State = eState::eWaitErrorWindow;
        return;
    }
    OpenLocationWindow();
}

void CastleMainManager::OpenErrorWindow(const std::string& text, int dimmerLayer) {
    m_Message.Open(text, castlemenu::kTitleSprite);
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    if (CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(static_cast<clsCommonDefine::eLayer>(dimmerLayer));
}

void CastleMainManager::OnClickBattleButton() {
    if (IsLocked(m_State)) return;
    if (TutorialMainManager::Instance()) {
        TutorialMainManager::AdvanceFrom({TownLesson::eGacha_01_TouchBattle, TownLesson::eUnitEdit_0021_TouchBattle});
    } else if (TutorialMainManager::IsStartNextChapter()) {
        return RestartMainTutorial(PlayerData().tutorialState);
    }
    OpenListOn(CastleList::eState::eBattleTop);
    GlobalData::GetInstance().InitSPBushoList();
}

void CastleMainManager::OnClickShopButton() {
    if (IsLocked(m_State)) return;
    OpenListOn(CastleList::eState::eShopTop);
    TutorialMainManager::AdvanceFrom(TownLesson::eMakeFarm_00_TouchShop);
}

void CastleMainManager::OnButtonLord() {
    if (m_State != eState::eMain) return;
    m_NextState = eState::eOtherScene;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    State(eState::eWaitLordSelectLoadAnim);
    BootLordSelectFromMainFlag = true;
    // Only the tutorial's own step of this button moves it on: tapped as the first part's notices end, it moved the
    // run to its last words, which then stood over 城主選択, where the run does not go on, with nobody to read them.
    TutorialMainManager::AdvanceFrom(TownLesson::eIAffairs_01_TouchIcon);
    ForceEndTween(m_WarningObject, TWEEN_GROUP_WARNING);
}

void CastleMainManager::OnButtonCastle() {
    if (m_State != eState::eMain) return;
    m_NextState = eState::eOtherScene;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    State(eState::eWaitCastleSelectLoadAnim);
    ForceEndTween(m_WarningObject, TWEEN_GROUP_WARNING);
}

bool CastleMainManager::IsStartSearchTutorial() {
    if (!TutorialMainManager::IsStartSearchTutorial()) return false;
    RestartTutorialFrom(PlayerData().searchTutorialState);
    return true;
}

void CastleMainManager::OnClickSearchButton(Ref<SceneObject>) {
    if (m_State != eState::eMain || IsStartSearchTutorial()) return;
    GlobalData::GetInstance().InitSPBushoList();
    State(eState::eOnClickCheckSearchBattle);
}

// The shortcuts are the battle menu's, and act only while it is open.
bool CastleMainManager::IsRaidButtonLocked() const {
    const bool noticing = m_ScrollDirectionController &&
                          m_ScrollDirectionController->state() != CastleScrollDirectionController::eState::eIdle;
    return m_State != eState::eMain || noticing || PlayerData().wtbUnlock == 0 || !isOpenBattleShortcutMenu() ||
           (GlobalData::GetInstance().IsWideScreen() && CastleBanner::Instance && CastleBanner::Instance->IsBusy());
}

void CastleMainManager::OnClickRaidMultiButton() {
    if (IsRaidButtonLocked()) return;
    if (CastleBanner::Instance) CastleBanner::Instance->StopAutoScroll();
    State(eState::eOnClickRaidMultiButton);
}

void CastleMainManager::OnClickEastWestButton() {
    if (IsRaidButtonLocked()) return;
    if (const Ref<CastleListManager> list = List()) list->SetupOtherObject(false);
    if (CastleBanner::Instance) CastleBanner::Instance->StopAutoScroll();
    State(eState::eOnClickEastWestButton);
}

void CastleMainManager::OnClickSettingButton() {
    if (m_State != eState::eMain) return;
    State(eState::eOnClickSettingButton);
}

void CastleMainManager::OnClickViewButton() {
    GlobalData& global = GlobalData::GetInstance();
    switch (m_State) {
        case eState::eMain:
            if (global.IsWideScreen() && m_bDispBanner && m_CastleBanner && m_CastleBanner->IsActive()) {
                global.castleDispState = CastleDispState::eBannerOnToOff;
                MoveHeader();
                FadeBanner(true);
                m_bDispBanner = false;
                m_NextState = eState::eMain;
                break;
            }
            global.castleDispState = CastleDispState::eBannerOffToAllOff;
            m_NextState = eState::eMapView;
            FadeAllButton(true);
            FadeHeader(true);
            FadeParam(true);
            SetViewSprite(VIEW_SPRITE_HOME_HIDDEN);
            break;
        case eState::eMapView:
            global.castleDispState = CastleDispState::eBannerAllOffToOn;
            m_NextState = eState::eMain;
            m_bDispBanner = true;
            FadeAllButton(false);
            FadeBanner(false);
            FadeHeader(false);
            FadeParam(false);
            SetViewSprite(VIEW_SPRITE_HOME_SHOWN);
            break;
        case eState::eFriendMain:
            m_NextState = eState::eFriendMapView;
            FadeFriendGroups(true);
            if (m_SpriteViewFriend) m_SpriteViewFriend->SetSpriteName(VIEW_SPRITE_HOME_HIDDEN);
            break;
        case eState::eFriendMapView:
            m_NextState = eState::eFriendMain;
            FadeFriendGroups(false);
            if (m_SpriteViewFriend) m_SpriteViewFriend->SetSpriteName(VIEW_SPRITE_HOME_SHOWN);
            break;
        default: return;
    }
    State(eState::eWaitTween);
}

std::shared_ptr<Atlas> CastleMainManager::BannerAtlas() const {
    return CastleBannerLoader::GetInstance().BannerAtlas();
}

std::string CastleMainManager::BannerBundleName() const {
    return CastleBannerLoader::GetInstance().BannerBandleName();
}

bool CastleMainManager::isOpenBattleShortcutMenu() const {
    const Ref<BattleShortcutMenu> menu = ComponentOf<BattleShortcutMenu>(m_BattleShortcutMenu);
    return menu && menu->IsOpenBattleShortcutMenu();
}

bool CastleMainManager::isBusyBattleShortcutMenu() const {
    const Ref<BattleShortcutMenu> menu = ComponentOf<BattleShortcutMenu>(m_BattleShortcutMenu);
    return menu && menu->IsBusy();
}

// ---- Locks of the location and battle buttons

void CastleMainManager::DisableGPSButton() {
    TintButton(m_ButtonGPS, m_SpriteLock_GPS, false);
}

void CastleMainManager::EnableGPSButton() {
    TintButton(m_ButtonGPS, m_SpriteLock_GPS, true);
}

void CastleMainManager::DisableBattleButton() {
    TintButton(m_ButtonBattle, m_SpriteLock_Battle, false);
}

void CastleMainManager::EnableBattleButton() {
    TintButton(m_ButtonBattle, m_SpriteLock_Battle, true);
}

}  // namespace tw
