// The battle table: its set-up, the first load of the server's battles, the tabs, the choice of a row and the ways
// out of the screen.
#include "game/lobby/BattleTableManager.h"

#include "engine/SceneObject.h"
#include "game/api/WtbApi.h"
#include "game/cards/UnitIcon.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/lobby/BattleTableIDInputWindow.h"
#include "game/lobby/BattleTableInfoController.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/net/GameServer.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/battle_flow.h"
#include "messages/lobby.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eState = BattleTableManager::eState;
using eAnswer = BattleTableManager::eAnswer;
using eTab = BattleTableManager::eBattleTab;

constexpr Color kTabSelectedText = Color::FromBytes(255, 241, 148);
constexpr Color kTabText = Color::FromBytes(230, 220, 200);
constexpr const char* kTabYellow = "UI_main_window_menu_tab02";
constexpr const char* kTabBlack = "UI_main_window_menu_tab03";
// The order must match eTab's values: OnClickTab finds a pressed tab's name here and casts its
// index straight to eTab, so a name out of place would open another tab's list.
constexpr std::array<const char*, 5> kTabNames = {"CPU", "Single", "Normal", "Special", "Limit"};
constexpr int kServerLimitedType = 3;

// A battle that is not open is an ordinary state here: CallbackPsbInfo takes this result as an
// empty list and carries on with the load.
const GameServer::SilentErrors kPsbInfoSilent = {GameServer::eResult::PSBATTLE_NOT_OPEN};

BattleTableOpening& Opening() {
    return BattleTableScreen::opening;
}

int Level() {
    return PlayerData().level;
}

/// The tab that a regulation type counts for; -1 for none.
int TabOfType(int type) {
    // The result is used as an index into the counts that CountOpenRows fills. CPU rows fall to
    // the default, since their badge takes its number from m_List->cpuBattleNum() instead.
    switch (type) {
        case BattleRegulations::kSingle: return static_cast<int>(eTab::Single);
        case BattleRegulations::kFieldNormal: return static_cast<int>(eTab::Normal);
        case BattleRegulations::kFieldSpecial: return static_cast<int>(eTab::Special);
        case BattleRegulations::kFieldLimited: return static_cast<int>(eTab::Limit);
        default: return -1;
    }
}

void FadeOut() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
}

}  // namespace

DEFINE_COMPONENT(BattleTableManager) {
    BINDS(m_EditObject, m_SpriteTitle, m_Info, m_List, m_ArrowObject, m_BackButton, m_FilterButton, m_TouchBlocker,
          m_TabRow, m_TabConsecutiveRow, m_TabObjs, m_TabSprites, m_TabLabels, m_Badges, m_TabConsecutiveSprites,
          m_TabConsecutiveLabels, m_idInputWindow);
    HANDLERS(OnClickTab, OnClickTabConsecutive, OnClickListButton, OnClickReturnButton, OnClickCloseButton,
             OnClickEntryButton, OnClickWatchingButton, OnClickMoveButton, OnClickControlLeftButton,
             OnClickControlRightButton, OnClickInviteButton, OnClickMemberInfoButton, OnClickFilterState,
             OnLongTouchBushoIcon);
}

// The same object is published under two static types, so both pointers have to be set here and
// cleared together in OnDestroy. It registers itself under SCENE_NAME and then hides until the
// screen is wanted.
void BattleTableManager::Awake() {
    Instance = Ref<BattleTableManager>(this);
    BattleTableScreen::Instance = Ref<BattleTableScreen>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    Object()->SetActive(false);
}

// Each pointer is cleared only while it still points at this object, so a table that has since
// taken its place stays published.
void BattleTableManager::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
    if (BattleTableScreen::Instance.Get() == this) BattleTableScreen::Instance = {};
}

// The way out is read from m_Answer alone. An answer that waits for the loading cover sits in
// m_NextAnswer and does not show here yet.
int BattleTableManager::GetMoveState() const {
    return MoveOf(m_Answer);
}

// The object itself lives on. Putting m_State back to eMain matters for the next opening, because
// the button handlers and the row press in OpenSeries do nothing in the other states that Leave
// may have left behind.
void BattleTableManager::Delete() {
    m_Modal.End();
    m_Answer = eAnswer::eNone;
    m_NextAnswer = eAnswer::eNone;
    m_State = eState::eMain;
}

void BattleTableManager::DestructForReturnTitle() {
    Object()->Destroy();
    // Called directly so that both static pointers are cleared before this returns. A second call
    // finds neither of them pointing here and changes nothing.
    OnDestroy();
}

// ---- Setting up ----

void BattleTableManager::Setup() {
    // Clears what an earlier visit left and then takes one of four paths: a series of battles, the
    // tutorial, a single target battle, or the full load from the server. The reset of dialogs and
    // answers comes first, so that no old answer is read as a wish to leave at once.
    m_Modal.End();
    m_Answer = eAnswer::eNone;
    m_NextAnswer = eAnswer::eNone;
    SortieSelection::options.viewFixedLvInfo = true;
    if (Opening().initSelected && m_Info) m_Info->UpdateData(nullptr, {});
    const bool consecutive = Opening().conditionIndex == BattleTableOpening::ConditionIndex_Consecutive;
    if (m_TabRow) m_TabRow->SetActive(!consecutive);
    if (m_TabConsecutiveRow) m_TabConsecutiveRow->SetActive(consecutive);
    m_bDispTab = true;
    m_DispState = eBattleDispState::eCPUMission;
    m_TabConsecutive = eTabConsecutive::Normal;
    ColourTabs(eBattleDispState::eCPUMission);
    LabelTabs();
    // Every path below shows these CPU rows, and the CPU tab later lists them again without asking
    // the server, so they are built before the paths part.
    m_CPURegulation = BattleRegulations::cpuBattleListToBattleRegulation(Opening().targetBattleID, consecutive);
    if (m_BackButton) m_BackButton->SetActive(true);
    if (m_FilterButton) m_FilterButton->SetActive(true);
    // A new visit may ask once more whether to go to a battle already entered; UpdateJumpQuestion
    // sets the flag when it has asked.
    m_bAskedJumpBattleField = false;
    // CallbackGetList takes a stored entry status as the sign of a first load, so one kept from an
    // earlier visit would send a plain tab change through the challenge and restore steps.
    m_rdhStatus.reset();
    m_SelectedData.reset();
    if (m_List) m_List->SetConsecutiveTab(0);
    // The series path ends here: it asks the server for neither the battles nor the deck status,
    // and sets its own title and buttons.
    if (consecutive) return OpenSeries();

    if (m_SpriteTitle) m_SpriteTitle->SetSpriteName("UI_main_text_019");
    // The tutorial is tested first and so wins over a target battle. Its list is not filled here
    // but in UpdateMain, on the next pass through eSetTutorialData.
    if (TutorialMainManager::Instance()) {
        kit::ShowBusy(true);
        m_State = eState::eSetTutorialData;
    } else if (Opening().targetBattleID != 0) {
        OpenOneBattle();
    } else {
        kit::ShowBusy(true);
        KickGetEntryStatus();
    }
    KickGetDeckStatus();
    UpdateArrowDisp();
}

void BattleTableManager::LabelTabs() {
    // The second entry only keeps the indexes in step with the tabs; the loop below replaces it
    // with a fixed text.
    const std::array<GameMessage::eID, 5> labels = {Msg::BattleTableTab_CPU, Msg::BattleTableTab_CPU,
                                                    Msg::BattleTableTab_Normal, Msg::BattleTableTab_Special,
                                                    Msg::BattleTableTab_Limit};
    for (size_t i = 0; i < m_TabLabels.size() && i < labels.size(); ++i) {
        if (m_TabLabels[i]) m_TabLabels[i]->SetText(i == 1 ? std::string("個人戦") : GameMessage::Get(labels[i]));
    }
    const std::array<GameMessage::eID, 2> seriesLabels = {Msg::BattleTableTab_ConsecutiveNormal,
                                                          Msg::BattleTableTab_ConsecutiveSpecial};
    for (size_t i = 0; i < m_TabConsecutiveLabels.size() && i < seriesLabels.size(); ++i) {
        if (m_TabConsecutiveLabels[i]) m_TabConsecutiveLabels[i]->SetText(GameMessage::Get(seriesLabels[i]));
    }
}

void BattleTableManager::OpenSeries() {
    // An opening without a mission carries -1, which is never looked up. With a mission found, the
    // tabs are hidden and the first row is pressed for the player; without one, the tabs stay and
    // nothing is chosen.
    const auto mission = Opening().missionID >= 1 ? MissionParam::Get(Opening().missionID) : nullptr;
    if (mission && m_TabConsecutiveRow) m_TabConsecutiveRow->SetActive(false);
    if (m_SpriteTitle) m_SpriteTitle->SetSpriteName("UI_main_text_056");
    kit::ShowBusy(false);
    if (m_FilterButton) m_FilterButton->SetActive(false);
    SetBadges({}, false);
    if (m_List) {
        // The raw rows go in before the visible list is made from them, and the press on FirstCell
        // further down needs that list to exist.
        m_List->SetRawData(m_CPURegulation);
        m_List->CreateRegulationList(eBattleDispState::eCPUMission, 0, mission.get());
        m_List->UpdateDispItem();
    }
    if (mission) {
        if (m_BackButton) m_BackButton->SetActive(true);
        OnClickListButton(m_List ? m_List->FirstCell() : Ref<SceneObject>());
    } else {
        if (m_BackButton) m_BackButton->SetActive(false);
        ClearChoice();
    }
    FadeOut();
    UpdateArrowDisp();
}

void BattleTableManager::OpenOneBattle() {
    kit::ShowBusy(false);
    if (m_BackButton) m_BackButton->SetActive(false);
    if (m_TabRow) m_TabRow->SetActive(false);
    // Besides hiding the row, this makes OnClickTab ignore presses and UpdateTab leave the
    // positions alone, so the one battle cannot be swapped for another list.
    m_bDispTab = false;
    if (m_List) {
        m_List->SetRawData(m_CPURegulation);
        m_List->SetUp(Opening().targetBattleID);
    }
    // Set before the press, because OnClickListButton ignores a row in most other states.
    m_State = eState::eMain;
    OnClickListButton(m_List ? m_List->FirstCell() : Ref<SceneObject>());
    FadeOut();
}

void BattleTableManager::KickGetDeckStatus() {
    // The callback captures nothing of the table and writes only to GlobalData, so it does not
    // depend on this screen still being there. A failed reply leaves the old deck status in place.
    GameServer::Commander::Getdeckstatus(
        [](RDHCommanderGetdeckstatus& reply) {
            if (reply.Succeeded()) GlobalData::GetInstance().SetDeckStatus(reply.status);
        },
        GameServer::eRetry::None);
}

void BattleTableManager::ListAfterTutorial() {
    // Takes up the load that Setup skipped for the tutorial. It starts from the entry status, not
    // from the list, so the challenge counts and a lost entry are dealt with as in a normal first
    // load.
    if (m_State != eState::eMain) return;
    ClearChoice();
    kit::ShowBusy(true);
    KickGetEntryStatus();
}

// ---- The first load ----

void BattleTableManager::KickGetEntryStatus() {
    // First step of a chain in which each callback starts the next: entry status, PSB battles,
    // battle list, challenge list, FinishFirstLoad. While m_State is not eMain, the tab and
    // way-out handlers ignore presses.
    m_State = eState::eWaitBattleGetEntryStatus;
    GameServer::Battle::Getentrystatus(Bind(this, &BattleTableManager::CallbackGetEntryStatus),
                                       GameServer::eRetry::DialogCancel);
}

void BattleTableManager::CallbackGetEntryStatus(RDHBattleGetentrystatus& reply) {
    // Without an entry status the load cannot go on, so the screen is left; Leave also takes the
    // busy display down.
    if (!reply.Succeeded()) return Leave(eAnswer::eReturn);
    // Kept until FinishFirstLoad, which needs it only after three more replies. Until then its
    // presence marks the load as the first one.
    m_rdhStatus = reply;
    KickPsbInfo(eState::eWaitBattleGetList_CPU);
}

void BattleTableManager::KickPsbInfo(eState next) {
    // The state already names the list wanted in the end, not this request. CallbackPsbInfo passes
    // it on unchanged to KickGetList, which is how the chosen tab survives both requests.
    m_State = next;
    GameServer::Psb::Info(Bind(this, &BattleTableManager::CallbackPsbInfo), GameServer::eRetry::DialogCancel,
                          kPsbInfoSilent);
}

void BattleTableManager::CallbackPsbInfo(RDHPsbInfo& reply) {
    // Only a real failure leaves the screen. A battle that is not open goes on to the field
    // battles with no one-to-one rows.
    const bool notOpen = reply.resultCode == GameServer::eResult::PSBATTLE_NOT_OPEN;
    if (!reply.Succeeded() && !notOpen) return Leave(eAnswer::eReturn);
    m_RDHSingleBattleGetList = reply;
    // The reply is stored whole, so any rows in it are dropped here; otherwise CallbackGetList
    // would merge them into the list.
    if (notOpen) m_RDHSingleBattleGetList.regulation.clear();
    KickGetList(m_State);
}

void BattleTableManager::KickGetList(eState next) {
    m_State = next;
    GameServer::Battle::Getlist(Bind(this, &BattleTableManager::CallbackGetList), GameServer::eRetry::DialogCancel);
}

std::array<int, 5> BattleTableManager::CountOpenRows(const std::vector<RegulationPtr>& rows, int level, DateTime now) {
    // Counts, for each tab, the rows the player could still enter. With 1 entry of 3 used a row
    // counts, with 3 of 3 it does not; the level must be admitted, and a row whose end_date equals
    // now is already over. Index 0, the CPU tab, stays 0.
    std::array<int, 5> counts{};
    for (const RegulationPtr& row : rows) {
        if (!row) continue;
        const auto [entries, most] = BattleRegulations::OwnEntries(*row);
        const int tab = TabOfType(row->type);
        if (tab >= 0 && entries < most && BattleRegulations::AdmitsLevel(*row, level) && now < row->end_date)
            ++counts[tab];
    }
    return counts;
}

void BattleTableManager::CallbackGetList(RDHBattleGetlist& reply) {
    // Serves the first load as well as each later tab that asks the server. It merges field,
    // one-to-one and CPU rows, hands them to the list, sets the badges, and then either goes on
    // with the first load or makes the table usable.
    if (!reply.Succeeded()) return Leave(eAnswer::eReturn);
    kit::ShowBusy(false);
    m_RDHBattleGetList = reply;
    std::vector<RegulationPtr> all;
    bool limitPresent = false;
    for (const RegulationPtr& field : m_RDHBattleGetList.fields) {
        if (!field) continue;
        // The server's limited fields are listed on their own tab.
        if (field->type == kServerLimitedType) {
            // The type is changed in the shared row itself and before counting, because TabOfType
            // puts a row under the Limit tab only by this value. One such row is enough to make
            // that tab appear, even if its badge is 0.
            field->type = BattleRegulations::kFieldLimited;
            limitPresent = true;
        }
        all.push_back(field);
    }
    for (const RDHTypes::Regulation& single : m_RDHSingleBattleGetList.regulation)
        all.push_back(BattleRegulations::makeBattleRegulation(single));
    all.insert(all.end(), m_CPURegulation.begin(), m_CPURegulation.end());
    if (m_List) {
        // On the first load the list gets just the CPU rows, while the counts below are taken from
        // all rows, so the other tabs show their badges before they are ever pressed.
        m_List->SetRawData(m_State == eState::eWaitBattleGetList_CPU ? m_CPURegulation : all);
        m_List->SetUp(Opening().missionID, Opening().conditionIndex, m_DispState);
        m_List->UpdateCell();
    }
    if (!all.empty()) {
        const auto counts = CountOpenRows(all, Level(), LocalClock::GetNowTime());
        const auto mission = MissionParam::Get(Opening().missionID);
        const int condition = Opening().conditionIndex;
        // A mission narrows the table to its own rows, unless it was opened with the All or EW
        // condition while the tabs are shown. For example, a mission with EW keeps tabs and
        // badges, but with any other condition than these two, or with the tabs already hidden,
        // the first row is pressed at once.
        if (mission && ((condition != BattleTableOpening::ConditionIndex_All &&
                         condition != BattleTableOpening::ConditionIndex_EW) ||
                        !m_bDispTab)) {
            SetBadges({}, false);
            if (m_TabRow) m_TabRow->SetActive(false);
            m_bDispTab = false;
            m_State = eState::eMain;
            OnClickListButton(m_List ? m_List->FirstCell() : Ref<SceneObject>());
        } else {
            SetBadges(counts, limitPresent);
        }
    }
    ColourTabs(m_DispState);
    // Has to follow SetBadges, which may switch the Limit tab on or off, since the positions
    // depend on which tabs are active.
    UpdateTab();
    UpdateArrowDisp();
    // Only a first load still holds the entry status. After a tab change it is empty, so the table
    // goes straight back to eMain.
    if (m_rdhStatus) {
        KickGetChallengeList();
    } else {
        m_State = eState::eMain;
    }
}

void BattleTableManager::KickGetChallengeList() {
    // No retry is asked of the server layer because the table does its own: a failure shows a
    // message and enters eErrorGetChallengeList, and UpdateMain sends the request again once the
    // message is done. The first load cannot pass this step without a good reply.
    m_State = eState::eWaitGetChallengeList;
    GameServer::Mission::Get_Challenge_List(Bind(this, &BattleTableManager::CallbackGetChallengeList),
                                            GameServer::eRetry::None);
}

void BattleTableManager::CallbackGetChallengeList(RDHMissionGet_Challenge_List& reply) {
    if (!reply.Succeeded()) {
        m_Modal.OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorGetChallengeList;
        return;
    }
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    for (const RDHTypes::MissionChallengeData& entry : reply.list) {
        // An entry without a local record is skipped; records are updated here, not created.
        if (const auto record = missions.GetLimitChallengeMissionData(entry.id)) {
            record->SetData(MissionManager::kChallengesLeft, entry.challengeNum);
            record->SetData(MissionManager::kIncreasesLeft, entry.increaseNum);
        }
    }
    FinishFirstLoad();
}

/// The server may know of a field entry that the device has lost, as after a reinstall: it is restored first.
void BattleTableManager::FinishFirstLoad() {
    // The copy is taken before the reset, which ends the first load: later list replies then skip
    // the challenge step. If no status was stored, the empty one is used.
    const RDHTypes::EntryStatus status = m_rdhStatus ? m_rdhStatus->entrystatus : RDHTypes::EntryStatus{};
    m_rdhStatus.reset();
    FadeOut();
    using GameServer::eBattleEntryStatus;
    // A field that still runs, or that has ended with its result not yet taken, is the lord's to go back to; one
    // whose result he has taken is over, and the table would otherwise offer to move him into it again.
    const bool known = status.id >= 1 && (status.result_status == eBattleEntryStatus{1} ||
                                          (static_cast<int>(status.result_status) >= 2 && !status.rewarded));
    // With id 5, result_status 1 is restored, 2 is restored only while not rewarded, and 0 never
    // is. An entry that the device already holds is left untouched, and the server is not asked.
    if (!BattleEntryInfo::normal().isEntry && known) {
        m_State = eState::eWaitBattleFieldInfo;
        GameServer::Battle::Getfieldinfo(Bind(this, &BattleTableManager::CallbackGetFieldInfo), {.fieldId = status.id},
                                         GameServer::eRetry::DialogRetry);
        return;
    }
    kit::ShowBusy(false);
    m_State = eState::eMain;
    ShowOpeningTab();
}

void BattleTableManager::CallbackGetFieldInfo(RDHBattleGetfieldinfo& reply) {
    kit::ShowBusy(false);
    // Set before the reply is checked, so a failure still leaves a usable table, and because
    // ShowOpeningTab works through OnClickTab, which needs eMain.
    m_State = eState::eMain;
    if (!reply.Succeeded() || !reply.info) return;
    RestoreFieldEntry(reply.info);
    // The restored entry is new to this visit, so UpdateJumpQuestion must be free to offer the
    // move to it, even if it has asked before.
    m_bAskedJumpBattleField = false;
    ShowOpeningTab();
}

void BattleTableManager::RestoreFieldEntry(RegulationPtr field) {
    // The normal slot is selected and cleared before it is filled, so nothing of an earlier battle
    // mixes with the restored one. The field must not be null; CallbackGetFieldInfo checks that.
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = BattleEntryInfo::normal();
    // Read before the next line moves the pointer away; after the move, field no longer holds the
    // regulation.
    slot.battleEntrySide = BattleRegulations::EntrySide(*field);
    slot.regulation = std::move(field);
    slot.vsCPU = false;
    BattleEntryInfo::settingBGMnumber = 7;
    BattleEntryInfo::playBGMnumber = 10;
    slot.isEntry = true;
    // The entry goes to the player data first and is then saved, so the slot must be complete by
    // this point, isEntry included.
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
    if (TownScreen::Instance) TownScreen::Instance->SetBalloonBattleActive(true);
}

// ---- Tabs and badges ----

std::string_view BattleTableManager::OpeningTab(int conditionIndex) {
    // An empty name means that the tab already shown stays.
    return conditionIndex == BattleTableOpening::ConditionIndex_EW ? "Normal" : "";
}

// The tab is found by its name: the one-to-one tab stands second in the row, before the field battles'.
void BattleTableManager::ShowOpeningTab() {
    const std::string_view name = OpeningTab(Opening().conditionIndex);
    if (name.empty()) return;
    const auto tab = std::ranges::find_if(m_TabObjs, [&](const Ref<SceneObject>& t) { return t && t->Name() == name; });
    // Goes the same way as a press by hand, so it starts a new request and is ignored while the
    // tabs are hidden or m_State is not eMain.
    if (tab != m_TabObjs.end()) OnClickTab(*tab);
}

void BattleTableManager::ColourTabs(eBattleDispState shown) {
    // Maps a tab's place in the row to the list state it stands for. The sprites and labels are
    // indexed by the same place, with their sizes checked apart, so a shorter set is simply
    // coloured as far as it goes.
    const std::array<eBattleDispState, 5> tabs = {eBattleDispState::eCPUMission, eBattleDispState::eSingle,
                                                  eBattleDispState::eNormalMission, eBattleDispState::eSpecialMission,
                                                  eBattleDispState::eLimitMission};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool chosen = tabs[i] == shown;
        if (i < m_TabSprites.size() && m_TabSprites[i]) {
            m_TabSprites[i]->SetSpriteName(chosen ? kTabYellow : kTabBlack);
        }
        if (i < m_TabLabels.size() && m_TabLabels[i]) m_TabLabels[i]->SetColor(chosen ? kTabSelectedText : kTabText);
    }
    for (size_t i = 0; i < m_TabConsecutiveSprites.size(); ++i) {
        // Here the index is compared with the enum's value directly, so the series tabs must stand
        // in the order of eTabConsecutive.
        const bool chosen = static_cast<int>(i) == static_cast<int>(m_TabConsecutive);
        if (m_TabConsecutiveSprites[i]) m_TabConsecutiveSprites[i]->SetSpriteName(chosen ? kTabYellow : kTabBlack);
        if (i < m_TabConsecutiveLabels.size() && m_TabConsecutiveLabels[i]) {
            m_TabConsecutiveLabels[i]->SetColor(chosen ? kTabSelectedText : kTabText);
        }
    }
}

void BattleTableManager::SetBadges(const std::array<int, 5>& counts, bool limitPresent) {
    const auto set = [&](eTab tab, int value) {
        const auto i = static_cast<size_t>(tab);
        // The number stays within 0 to 99, while the flag looks at the value before clamping: 120
        // gives 99 and false, 0 gives 0 and true.
        if (i < m_Badges.size() && m_Badges[i]) m_Badges[i]->SetNum(std::clamp(value, 0, 99), value <= 0);
    };
    set(eTab::CPU, m_List ? m_List->cpuBattleNum() : 0);
    set(eTab::Single, counts[1]);
    set(eTab::Normal, counts[2]);
    set(eTab::Special, counts[3]);
    const auto limit = static_cast<size_t>(eTab::Limit);
    // The Limit tab is the only one that is itself switched, by whether such rows came at all and
    // not by how many can be entered. UpdateTab must run afterwards to close or open the gap.
    if (limit < m_TabObjs.size() && m_TabObjs[limit]) m_TabObjs[limit]->SetActive(limitPresent);
    set(eTab::Limit, limitPresent ? counts[4] : 0);
}

void BattleTableManager::UpdateTab() {
    if (!m_bDispTab) return;
    float x = TAB_DISP_START_X;
    // Lays the tabs out from right to left. An inactive tab is placed but takes no width: with the
    // last of five inactive, it and the fourth both get TAB_DISP_START_X, and the third stands one
    // TAB_DISP_W to the left.
    for (int i = static_cast<int>(m_TabObjs.size()) - 1; i >= 0; --i) {
        const Ref<SceneObject>& tab = m_TabObjs[i];
        if (!tab) continue;
        tab->SetLocalPosition({x, 0, tab->LocalPosition().z});
        if (tab->IsActive()) x -= TAB_DISP_W;
    }
}

void BattleTableManager::UpdateArrowDisp() {
    // Three rows show no arrow, four do. This has to be called again wherever the number of rows
    // may have changed.
    if (m_ArrowObject) m_ArrowObject->SetActive(m_List && m_List->GetRegulationCount() >= 4);
}

void BattleTableManager::ClearChoice() {
    // The choice is held in the table, the info panel and the list, and all of them are cleared
    // together so that no button acts on a row that is no longer shown.
    m_SelectedData.reset();
    if (m_Info) m_Info->UpdateData(nullptr, {});
    if (m_List) {
        m_List->SetSelectedData(nullptr);
        m_List->SetSelectedClassData(std::nullopt);
        m_List->UpdateSelectedDisp();
    }
}

void BattleTableManager::OnClickTab(Ref<SceneObject> tab) {
    if (m_State != eState::eMain || !m_bDispTab || !tab) return;
    const auto found = std::ranges::find(kTabNames, tab->Name());
    if (found == kTabNames.end()) return UpdateArrowDisp();
    const auto which = static_cast<eTab>(found - kTabNames.begin());
    const auto request = [&](eBattleDispState state, eState next, bool psb) {
        // Pressing the tab already shown makes the whole handler return, so no second request goes
        // out.
        if (m_DispState == state) return false;
        // CallbackGetList reads m_DispState to fill the list and colour the tabs, so it is set
        // before the request.
        m_DispState = state;
        ClearChoice();
        kit::ShowBusy(true);
        // The Limit tab skips the PSB request; CallbackGetList then merges the one-to-one rows
        // kept from the last PSB reply.
        psb ? KickPsbInfo(next) : KickGetList(next);
        return true;
    };
    switch (which) {
        case eTab::Single:
            if (!request(eBattleDispState::eSingle, eState::eWaitBattleGetList_Single, true)) return;
            break;
        case eTab::Normal:
            if (!request(eBattleDispState::eNormalMission, eState::eWaitBattleGetList_Normal, true)) return;
            break;
        case eTab::Special:
            if (!request(eBattleDispState::eSpecialMission, eState::eWaitBattleGetList_Special, true)) return;
            break;
        case eTab::Limit:
            if (!request(eBattleDispState::eLimitMission, eState::eWaitBattleGetList_Limit, false)) return;
            break;
        case eTab::CPU:
            if (m_DispState == eBattleDispState::eCPUMission) return;
            m_DispState = eBattleDispState::eCPUMission;
            ClearChoice();
            // No request is made for the CPU tab, so no callback will colour the tabs or fill the
            // list. Both are done here from the rows built in Setup, and m_State stays eMain.
            ColourTabs(m_DispState);
            if (m_List) {
                m_List->SetRawData(m_CPURegulation);
                m_List->SetUp(-1, 0, eBattleDispState::eCPUMission);
            }
            break;
        default: break;
    }
    UpdateArrowDisp();
}

void BattleTableManager::OnClickTabConsecutive(Ref<SceneObject> tab) {
    if (m_State != eState::eMain || !tab) return;
    eTabConsecutive chosen;
    // A press on the series tab already chosen falls through to the return below and rebuilds
    // nothing.
    if (tab->Name() == "Normal" && m_TabConsecutive != eTabConsecutive::Normal) {
        chosen = eTabConsecutive::Normal;
    } else if (tab->Name() == "Special" && m_TabConsecutive != eTabConsecutive::Special) {
        chosen = eTabConsecutive::Special;
    } else {
        return;
    }
    m_TabConsecutive = chosen;
    ColourTabs(m_DispState);
    if (m_List) {
        // The list has to know the chosen series before it is rebuilt. No server call is needed,
        // as the raw rows were handed over in OpenSeries.
        m_List->SetConsecutiveTab(static_cast<int>(chosen));
        m_List->CreateRegulationList(eBattleDispState::eCPUMission, 0, nullptr);
        m_List->UpdateDispItem();
    }
    UpdateArrowDisp();
}

// ---- Rows ----

void BattleTableManager::OnClickListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain && m_State != eState::eWaitBattleGetList_CPU) return;
    if (!m_List) return;
    // What a press means depends on the list's present level: in MCategory it chooses a battle,
    // otherwise it opens the group under a heading. The handlers below use m_List without a check
    // of their own and rely on the one above.
    if (m_List->GetDispItem() == BattleTableListController::eItem::MCategory) {
        OnClickItemListButton(cell);
    } else {
        OnClickClassListButton(cell);
    }
}

void BattleTableManager::OnClickClassListButton(Ref<SceneObject> cell) {
    const auto header = m_List->GetPushedClassButtonData(cell);
    if (!header) return;
    m_List->SetSelectedClassData(header);
    // The rows are made from the class data set just before, so the two calls cannot change
    // places. The number of rows changes with the level, hence the arrow update.
    m_List->CreateRegulationListFromClassData();
    UpdateArrowDisp();
}

// An empty list, as the level rule or a kept filter may leave, has no first row to press: the panel stays empty.
void BattleTableManager::OnClickItemListButton(Ref<SceneObject> cell) {
    const RegulationPtr row = m_List->GetPushedButtonData(cell);
    if (!row) {
        ClearChoice();
        return;
    }
    m_SelectedData = row;
    m_List->SetSelectedData(row);
    m_List->UpdateSelectedDisp();
    if (m_Info) m_Info->UpdateData(row, m_List->SPBushoList());
    // In the tutorial, choosing a row is itself a step, and this moves it on.
    if (const auto tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
    // Comes last because it reads m_SelectedData without a check and may open a dialog over the
    // choice just made.
    CheckChallenges();
}

void BattleTableManager::CheckChallenges() {
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    const auto record = missions.GetLimitChallengeMissionDataOfBattle(m_SelectedData->battle_id);
    // Only a battle with a limit record and no challenges left goes on. For example, 1 left
    // returns here; 0 left with 2 increases opens the gem window, and 0 with 0 shows the error
    // text.
    if (!record || record->GetData(MissionManager::kChallengesLeft) >= 1) return;
    if (m_Info) m_Info->UpdateData(m_SelectedData, m_List->SPBushoList());
    const int mission = Opening().missionID;
    // Goes on when the table was opened without a mission, which is -1, or for a mission once the
    // table has reached eMain.
    if (!(mission == -1 || (mission >= 1 && m_State == eState::eMain))) return;
    m_ChallengeMission = record;
    if (record->GetData(MissionManager::kIncreasesLeft) < 1) {
        ShowError(GameMessage::Get(Msg::NotIncreaseLimitChallengeNum, GameMessage::eKeyword::STR1, "合戦"));
        return;
    }
    UseGemConfirmWindow::Instance->SetupData(UseGemConfirmWindow::eDispState::eChallengeLimitIncrease);
    m_Modal.Open(*UseGemConfirmWindow::Instance);
    m_State = eState::eIncreaseChallengeNumConfirm;
}

// ---- Ways out ----

void BattleTableManager::ResetOpening() {
    // The opening values are static and outlive this visit, so the return and close buttons reset
    // them, with -1 for no mission. The buttons for watching, moving, inviting and member info
    // leave them as they are.
    Opening().missionID = -1;
    Opening().conditionIndex = 0;
    Opening().targetBattleID = 0;
}

void BattleTableManager::Leave(eAnswer answer) {
    // Return and close answer at once. Every other way out is held in m_NextAnswer while the
    // loading cover fades in, and UpdateMain releases it only when the screen is covered.
    if (answer == eAnswer::eReturn || answer == eAnswer::eClose) {
        kit::ShowBusy(false);
        m_Answer = answer;
        return;
    }
    m_NextAnswer = answer;
    m_State = eState::eWaitLoadAnim;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void BattleTableManager::OnClickReturnButton() {
    if (m_State != eState::eMain) return;
    // These tabs have headings above their rows, so from the rows the first press goes back to the
    // headings and a second one leaves. The CPU and Single tabs leave at once.
    const bool grouped = m_DispState == eBattleDispState::eNormalMission ||
                         m_DispState == eBattleDispState::eSpecialMission ||
                         m_DispState == eBattleDispState::eLimitMission;
    if (grouped && m_List && m_List->GetDispItem() == BattleTableListController::eItem::MCategory) {
        m_List->SetUp(-1, 0, m_DispState);
        m_List->UpdateCell();
        if (m_Info) m_Info->UpdateData(nullptr, {});
        return;
    }
    // Must come before ResetOpening, which overwrites the conditionIndex tested here.
    if (Opening().conditionIndex == BattleTableOpening::ConditionIndex_Consecutive && TownScreen::Instance)
        TownScreen::Instance->BackConsecutiveBattleTable();
    ResetOpening();
    Leave(eAnswer::eReturn);
}

void BattleTableManager::OnClickCloseButton() {
    if (m_State != eState::eMain) return;
    ResetOpening();
    SortieSelection::options.raidBattleReaderNo = 0;
    Leave(eAnswer::eClose);
}

void BattleTableManager::OnClickWatchingButton() {
    if (m_State != eState::eMain || !m_SelectedData) return;
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    // The slot holds the battle but no entry, which keeps UpdateJumpQuestion from treating a
    // watched battle as one the player has joined.
    BattleEntryInfo::normal().isEntry = false;
    BattleEntryInfo::normal().regulation = m_SelectedData;
    Leave(eAnswer::eBattle);
}

// To the battle that the lord has entered, in the battle store's slot that the table shows.
void BattleTableManager::OnClickMoveButton() {
    if (m_State == eState::eMain) Leave(eAnswer::eBattle);
}

void BattleTableManager::OnClickControlLeftButton() {
    // One button with two uses: in a series it enters the battle, elsewhere it moves to the battle
    // already entered.
    if (Opening().conditionIndex == BattleTableOpening::ConditionIndex_Consecutive) return OnClickEntryButton();
    OnClickMoveButton();
}

void BattleTableManager::OnClickControlRightButton() {
    if (m_State != eState::eMain || !m_SelectedData) return;
    if (Opening().conditionIndex == BattleTableOpening::ConditionIndex_Consecutive) {
        // The choice is handed over through GlobalData, because the ranking screen is reached by
        // leaving this one. Outside a series the same button starts a cancel.
        auto entry = std::make_shared<GlobalData::TempBattleEntryInfo>();
        entry->regulation = m_SelectedData;
        entry->battleEntrySide = BattleRegulations::EntrySide(*m_SelectedData);
        GlobalData::GetInstance().tempBattleEntryInfo = entry;
        Leave(eAnswer::eRankingTop);
        return;
    }
    StartCancel();
}

void BattleTableManager::OnClickInviteButton() {
    if (m_State == eState::eMain) Leave(eAnswer::eInvite);
}

void BattleTableManager::OnClickMemberInfoButton() {
    if (m_State != eState::eMain || !m_SelectedData) return;
    BattleEntryInfo::m_ReferenceFieldID = m_SelectedData->id;
    Leave(eAnswer::eMemberInfo);
}

void BattleTableManager::OnClickFilterState() {
    if (m_State == eState::eMain && m_List) m_List->OnClickFilterState();
    // The filter can change how many rows are left, and the arrow depends on that number.
    UpdateArrowDisp();
}

void BattleTableManager::ShowError(const std::string& text) {
    m_Modal.OpenMessage(text);
    // UpdateMain waits in this state for the message to be done and then returns to eMain, so the
    // other buttons stay dead while the text is up.
    m_State = eState::eCommonError;
}

// ---- The frame ----

void BattleTableManager::UpdateMain() {
    // Advances the states that wait for a dialog, a fade or another window. Those that wait for a
    // server reply fall to the default, since their callbacks move them on.
    switch (m_State) {
        case eState::eMain: UpdateJumpQuestion(); break;
        case eState::eErrorGetChallengeList:
            if (m_Modal.MessageDone()) KickGetChallengeList();
            break;
        case eState::eConfirmJumpBattleFieled: UpdateConfirmJump(); break;
        case eState::eCommonError:
            if (m_Modal.MessageDone()) m_State = eState::eMain;
            break;
        case eState::eWaitLoadAnim:
            if (LoadAnimManager::Covered()) m_Answer = std::exchange(m_NextAnswer, eAnswer::eNone);
            break;
        case eState::eWaitInputID: UpdateWaitInputID(); break;
        case eState::eWaitCallCancel: UpdateWaitCallCancel(); break;
        case eState::eGemShopFlowShortRyo: UpdateGemShopFlow(); break;
        case eState::eIncreaseChallengeNumConfirm: UpdateIncreaseConfirm(); break;
        case eState::eCommanderDetail: UpdateCommanderDetail(); break;
        case eState::eSetTutorialData:
            kit::ShowBusy(false);
            if (m_List) {
                m_List->SetRawData(m_CPURegulation);
                m_List->SetUp(Opening().missionID, Opening().conditionIndex, eBattleDispState::eCPUMission);
            }
            SetBadges({0, 0, 0, 0, 0}, false);
            // Must follow SetBadges, which writes the CPU badge from the list's own count; the
            // tutorial shows a fixed 1 instead.
            if (!m_Badges.empty() && m_Badges[0]) m_Badges[0]->SetNum(1, false);
            UpdateTab();
            UpdateArrowDisp();
            m_State = eState::eMain;
            FadeOut();
            break;
        default: break;
    }
}

void BattleTableManager::OnLongTouchBushoIcon(Ref<SceneObject> icon) {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    if (m_State != eState::eMain || !m_Info || !detail) return;
    const UnitIcon* held = m_Info->GetIconOf(icon);
    // An icon with no card, or with a card ID of 0 or less, has nothing to show and is ignored.
    if (!held || !held->cardData() || held->cardData()->cardID <= 0) return;
    if (m_EditObject) m_EditObject->SetActive(false);
    // The detail window gets its own copy of the card, so it does not depend on the icon, which
    // the info panel may fill anew.
    detail->UpdateData(std::make_shared<CardData>(*held->cardData()));
    detail->Disp();
    m_State = eState::eCommanderDetail;
}

void BattleTableManager::UpdateCommanderDetail() {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    // Waits for the back answer, but if the window no longer exists it goes on, so that the hidden
    // m_EditObject comes back and the table does not stay locked in this state.
    if (detail && detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return;
    if (detail) detail->Hide();
    if (m_EditObject) m_EditObject->SetActive(true);
    if (m_List) m_List->RestartScrollBar();
    m_State = eState::eMain;
}

void BattleTableManager::UpdateJumpQuestion() {
    // Runs in every frame of eMain, so it gives up early: once asked, while the loading picture is
    // not fully gone, or without a window to ask in.
    if (m_bAskedJumpBattleField || !LoadAnimManager::Uncovered() || !ConfirmWindow::Instance) return;
    const BattleEntryInfo::BattleInfo& normal = BattleEntryInfo::normal();
    const BattleEntryInfo::BattleInfo& single = BattleEntryInfo::single();
    // A united siege in the normal slot raises no question, while a one-to-one entry always does.
    // If both slots hold an entry, the one-to-one battle takes precedence in the text here and in
    // UpdateConfirmJump.
    const bool entered = (normal.isEntry && !normal.isUnitedSiege()) || single.isEntry;
    if (!entered) return;
    // Set before the answer is known, so a refusal is not followed by the same question in the
    // next frame.
    m_bAskedJumpBattleField = true;
    ConfirmWindow::Instance->SetText(single.isEntry ? "個人戦に参加中です。\n参加中の合戦に移動しますか?"
                                                    : "全国東西戦に参加中です。\n参加中の合戦に移動しますか?");
    ConfirmWindow::Instance->SetSubTitle("合戦確認");
    m_Modal.OpenConfirm(clsCommonDefine::eLayer::UiFrontGame);
    m_State = eState::eConfirmJumpBattleFieled;
}

void BattleTableManager::UpdateConfirmJump() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    // Comes before the move, because OnClickMoveButton does nothing outside eMain. Any other
    // answer than yes also ends here, with the table usable again.
    m_State = eState::eMain;
    if (*answer != ConfirmWindow::eAnswer::eYes) return;
    m_Modal.End();
    // Selects the slot of the battle named in the question, so that the move below leads there.
    BattleEntryInfo::single().isEntry ? BattleEntryInfo::SwitchSingle() : BattleEntryInfo::SwitchNormal();
    OnClickMoveButton();
}

Ref<SceneObject> BattleTableManager::TutorialControl(int step) const {
    using Step = TutorialMainManager::eState;
    // Gives the object that the tutorial step points at. The entry button is returned only when it
    // and its parents are active; a hidden button, like a step not listed here, gives null.
    switch (static_cast<Step>(step)) {
        case Step::eBattleTable_04_TouchList: return m_List ? m_List->FirstCell() : nullptr;
        case Step::eBattleTable_05_TouchCorps: {
            const Ref<SceneObject> entry =
                m_EditObject ? m_EditObject->FindRecursive("EntryButtons/ButtonEntry") : nullptr;
            return entry && entry->IsActiveInTree() ? entry : nullptr;
        }
        default: return nullptr;
    }
}

}  // namespace tw
