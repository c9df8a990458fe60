// The local raid table: its list and cells, its info panel and the screen.
#include "game/lobby/RaidTable.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/SceneObject.h"
#include "game/api/CommanderApi.h"
#include "game/cards/CardUtil.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_special_busho.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/PartShown.h"
#include "messages/lobby.h"
#include "messages/shop.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using RaidState = RaidTableManager::eState;
using RaidAnswer = RaidTableManager::eAnswer;

constexpr Color kPickedTitleColor = Color::FromBytes(62, 52, 36);
constexpr Color kWhite = Color::FromBytes(255, 255, 255);
constexpr Color kGray = Color::FromBytes(128, 128, 128);
constexpr Color kTimeLeftColor = Color::FromBytes(255, 235, 4);
constexpr Color kJoinColor = Color::FromBytes(0, 255, 0);

// The parameters the table is opened with, shared through the screen's base class. BuildList reads
// the target battle, mission and condition from here, and the return and close buttons reset them.
RaidTableOpening& Opening() {
    return RaidTableScreen::opening;
}

/// The raid battle that the lord is in, as the player record keeps it; 0 for none.
int StoredRaidBattle() {
    return PlayerData().battleRegulation_raid.battle_id;
}

bool IsEntered(const RDHTypes::BattleRegulation& entry) {
    // The test against 0 keeps an entry whose battle id is 0 from matching "no raid entered".
    return StoredRaidBattle() != 0 && StoredRaidBattle() == entry.battle_id;
}

}  // namespace

DEFINE_COMPONENT(RaidTableListCellController) {
    BINDS(m_SpriteBG, m_LabelTitle, m_SpriteBattleType, m_SpriteTeam, m_SpriteSP, m_SpriteCostBG, m_LabelState,
          m_LabelCost);
}

DEFINE_COMPONENT(RaidTableListController) {
    BINDS(m_ButtonArray);
}

DEFINE_COMPONENT(RaidTableInfoController) {
    BINDS(m_LabelTitle, m_InfoObject, m_LabelEmpty, m_LabelMainDetail, m_EntryButtons, m_ButtonEntry, m_ControlButtons,
          m_StartedButtons);
}

DEFINE_COMPONENT(RaidTableManager) {
    BINDS(m_Info, m_List, m_TouchBlocker, m_ButtonReturn);
    HANDLERS(OnClickListButton, OnClickEntryButton, OnClickCancelButton, OnClickFriendInfoButton, OnClickReturnButton,
             OnClickCloseButton);
}

// ---- A raid's cell ----

void RaidTableListCellController::Setup() {
    // The flag and the unselected look are set together. SetSelected does nothing when the flag is
    // unchanged, so a mismatch here would leave a cell with the wrong background.
    m_bSelected = false;
    if (m_SpriteBG) m_SpriteBG->SetSpriteName("UI_main_window_menu_16");
    if (m_LabelTitle) m_LabelTitle->SetColor(kWhite);
    PartShown::Show(m_SpriteTeam, false);
}

void RaidTableListCellController::UpdateData(const RaidEntries::RegulationPtr& data) {
    using PartShown::Show;
    // Null data is stored too, which makes Update skip the cell; the widgets then keep their last
    // contents.
    m_data = data;
    if (!data) return;
    if (m_LabelTitle) m_LabelTitle->SetText(data->name);
    const Ref<RaidTableManager> screen = RaidTableManager::Instance;
    const int mission = screen ? screen->GetRaidMissionID(data->battle_id) : 0;
    // Null when no mission lists this battle or the screen does not exist yet. Update counts down
    // only for cells that have a mission here.
    m_missionElem = mission ? MissionParam::Get(mission) : nullptr;
    if (m_LabelState) {
        // The raid the lord is in shows the time left from his own stored limit; the others invite
        // him to join.
        if (IsEntered(*data)) {
            m_LabelState->SetText(
                RaidEntries::TimeLeftText(PlayerData().battleRegulation_raid.rb_limit_time - LocalClock::GetNowTime()));
            m_LabelState->SetColor(kTimeLeftColor);
        } else {
            m_LabelState->SetText("参戦する");
            m_LabelState->SetColor(kJoinColor);
        }
    }
    // Costs from 1 to 998 are shown. For 0, or for 999 and above, both the number and its
    // background are hidden.
    const bool cost = data->cost >= 1 && data->cost <= 998;
    Show(m_SpriteCostBG, cost);
    Show(m_LabelCost, cost);
    if (cost && m_LabelCost) m_LabelCost->SetText(std::to_string(data->cost));
    if (m_SpriteBattleType) {
        const bool rout = data->rule == GameServer::eBattleRule::Extermination;
        m_SpriteBattleType->SetSpriteName(rout ? "UI_main_battle_ver_00" : "UI_main_battle_ver_01");
    }
    const auto& pending = GlobalData::GetInstance().tempBattleEntryInfo;
    if (m_SPBushoList.empty() && pending && pending->regulation) {
        for (const auto& row : cpu_special_busho::GetWTBList({pending->regulation->special_busho_type})) {
            if (row && row->m_bushoID > 0) m_SPBushoList.push_back(row->m_bushoID);
        }
    }
    if (m_SpriteSP) m_SpriteSP->SetColor(kGray);
    Show(m_SpriteSP, !m_SPBushoList.empty());
}

// A raid that a mission opened stays listed once its time is up: it is ended once, and not on every frame.
void RaidTableListCellController::Update() {
    const Ref<RaidTableManager> screen = RaidTableManager::Instance;
    // Nothing is ended while the screen is leaving: the message that follows would put the state
    // to eCommonError, and the pending answer would never be given.
    if (!m_data || !screen || screen->state() == RaidState::eWaitLoadAnim) return;
    // Cells without a mission, or whose mission has no limit period, keep the label that
    // UpdateData gave them.
    if (!m_missionElem || m_missionElem->m_LimitPeriodID == 0) return;
    const bool entered = IsEntered(*m_data);
    // The mission's end date counts until the lord enters; from then on his own limit does. With
    // the mission ending in 2 hours and his limit in 20 minutes, an entered cell shows 20 minutes.
    TimeSpan left = m_missionElem->m_LimitEndDateTime - LocalClock::GetNowTime();
    if (entered) left = PlayerData().battleRegulation_raid.rb_limit_time - LocalClock::GetNowTime();
    if (m_LabelState) {
        m_LabelState->SetText(RaidEntries::TimeLeftText(left));
        m_LabelState->SetColor(kTimeLeftColor);
    }
    // Exactly zero already counts as run out. `entered` goes in as `clearSaveData`, so the stored
    // entry is ended only when this is the lord's own raid.
    if (left.TotalSeconds() <= 0) screen->ClearRaidBattleData(m_data->rb_id, !m_missionElem, entered);
}

void RaidTableListCellController::SetDisp(bool flg) {
    // The object is touched only on a real change, as UpdateCell calls this for every cell it
    // redraws.
    if (Object()->IsActive() != flg) Object()->SetActive(flg);
}

void RaidTableListCellController::SetSelected(bool flg) {
    // Repeated calls with the same value cost nothing, so the list can pass the state of all its
    // cells after each click.
    if (flg == m_bSelected) return;
    m_bSelected = flg;
    if (m_SpriteBG) m_SpriteBG->SetSpriteName(flg ? "UI_main_window_menu_17" : "UI_main_window_menu_16");
    if (m_LabelTitle) m_LabelTitle->SetColor(flg ? kPickedTitleColor : kWhite);
    if (!m_SpriteSP) return;
    if (!flg) {
        m_SpriteSP->SetColor(kGray);
    } else if (!m_SPBushoList.empty()) {
        // The mark lights up only in a chosen cell that has special commanders; without them it
        // keeps its colour.
        m_SpriteSP->SetColor(kWhite);
    }
}

void RaidTableListCellController::SetSortie(eSortieState state) {
    // eNone hides the side mark; east and west show it with a sprite of their own.
    PartShown::Show(m_SpriteTeam, state != eSortieState::eNone);
    if (state != eSortieState::eNone && m_SpriteTeam) {
        m_SpriteTeam->SetSpriteName(state == eSortieState::eEast ? "UI_main_button_battle_00"
                                                                 : "UI_main_button_battle_01");
    }
}

// ---- The list ----

void RaidTableListController::Start() {
    if (m_ScrollBar) {
        // The scroll bar keeps this callback, so it holds a reference that is checked instead of a
        // bare `this`.
        m_ScrollBar->onScroll = [self = Ref<RaidTableListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

// Keeps the raids against the computer that the lord's level admits. A `battleID` other than 0
// selects that battle and ignores the mission; with 0 a given mission narrows the list to the
// battles it names, and without one all admitted raids stay.
std::vector<RaidEntries::RegulationPtr> RaidTableListController::CreateRegulationList(
    const std::vector<RegulationPtr>& raw, int battleID, const MissionRow* missionElem, int level) {
    std::vector<RegulationPtr> rows;
    for (const RegulationPtr& row : raw) {
        if (!row || !BattleRegulations::AdmitsLevel(*row, level) || !BattleRegulations::IsCpuType(row->type)) continue;
        if (battleID != 0 && row->battle_id != battleID) continue;
        const bool listed = !missionElem || std::ranges::find(missionElem->m_ClearCPUBattleIDList, row->battle_id) !=
                                                missionElem->m_ClearCPUBattleIDList.end();
        if (battleID == 0 && !listed) continue;
        rows.push_back(row);
    }
    // Higher battle ids come first: 3, 9, 5 become 9, 5, 3. Being stable, the sort leaves rows
    // with equal ids in their raw order.
    std::ranges::stable_sort(rows, std::greater<>{}, [](const RegulationPtr& row) { return row->battle_id; });
    return rows;
}

void RaidTableListController::SetUp(int missionID, int conditionIndex) {
    // A mission id of -1 stands for none. A mission that names no battle id above 0 is treated the
    // same way below, as if none had been given.
    const auto mission = missionID != -1 ? MissionParam::Get(missionID) : nullptr;
    const bool follows = mission && std::ranges::any_of(mission->m_ClearCPUBattleIDList, [](int id) { return id > 0; });
    if (conditionIndex == BattleTableOpening::ConditionIndex_EW && !follows) {
        Build(-1, nullptr);
    } else if (follows && conditionIndex == BattleTableOpening::ConditionIndex_All) {
        // The raw pointer to this local row is enough, since Build uses it during the call and
        // does not keep it.
        Build(0, mission.get());
    } else if (follows) {
        const auto& ids = mission->m_ClearCPUBattleIDList;
        // The condition index picks one battle of the mission: with the ids {101, 102}, index 1
        // lists battle 102. An index outside the list turns into -1 and lists nothing.
        Build(conditionIndex >= 0 && conditionIndex < static_cast<int>(ids.size()) ? ids[conditionIndex] : -1, nullptr);
    } else {
        Build(0, nullptr);
    }
}

void RaidTableListController::SetUp(int battleID) {
    Build(battleID, nullptr);
}

/// A battle id of -1 lists nothing: the east-west condition has no raids.
void RaidTableListController::Build(int battleID, const MissionRow* missionElem) {
    m_RegulationList = battleID < 0 ? std::vector<RegulationPtr>{}
                                    : CreateRegulationList(m_RawDataArray, battleID, missionElem, PlayerData().level);
    // The choice belongs to the old list and is dropped before the cells are drawn again.
    m_SelectedData.reset();
    m_CellArray.clear();
    for (const auto& cell : m_ButtonArray) {
        if (!cell) continue;
        cell->Setup();
        m_CellArray.push_back(cell->Object());
    }
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) {
        // The cells hang downward from the top, each placed by its centre: the first at -0.5 of a
        // cell height, the second at -1.5.
        m_CellArray[c]->SetLocalPosition({0, -static_cast<float>(CELLHEIGHT_ICON) * (static_cast<float>(c) + 0.5f), 0});
    }
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    if (m_DraggablePanel) {
        // The momentum is stopped before the panel goes back to its start; otherwise a swipe still
        // running could carry the new list away.
        m_DraggablePanel->SetCurrentMomentum(Vector3(0));
        m_DraggablePanel->ResetPosition();
        SetupRoop(GetRegulationCount(), static_cast<int>(m_CellArray.size()), CELLHEIGHT_ICON, 1, CELLHEIGHT_ICON / 2,
                  m_DraggablePanel->GetPanel()->ClipRange(), ScrollType::eVertical);
    }
    // Filling comes last, when the new rows and the reset scroll position are both in place.
    UpdateCell();
}

// As in the battle table, the panel is measured once the cells past the last raid are hidden.
void RaidTableListController::UpdateCell() {
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) UpdateCell(c, GetDataIndex(c));
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

void RaidTableListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size()) || !m_ButtonArray[cellIndex]) return;
    const auto& cell = m_ButtonArray[cellIndex];
    // A cell whose index falls before the first or past the last row is hidden and gets no data.
    const bool shown = dataIndex >= 0 && dataIndex < GetRegulationCount();
    cell->SetDisp(shown);
    // The data must be set before the selection is drawn, because UpdateSelectedDisp copies the
    // special commanders that UpdateData has put into the cell.
    if (shown) cell->UpdateData(m_RegulationList[dataIndex]);
    UpdateSelectedDisp(cellIndex, dataIndex);
}

void RaidTableListController::UpdateSelectedDisp(int cellIndex, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= GetRegulationCount()) return;
    const auto& cell = m_ButtonArray[cellIndex];
    const auto& row = *m_RegulationList[dataIndex];
    // Compared by id and not by pointer, so another object for the same raid still counts as the
    // chosen one.
    const bool selected = m_SelectedData && m_SelectedData->id == row.id;
    cell->SetSelected(selected);
    // The list takes its special commanders from the chosen cell at this point, which is why
    // OnClickListButton redraws the selection before it reads them.
    if (selected) m_SPBushoList = cell->GetSPBushoList();
    using eSortieState = RaidTableListCellController::eSortieState;
    if (!IsEntered(row)) return cell->SetSortie(eSortieState::eNone);
    // Side 1 is east and side 2 is west, as OnClickEntryButton writes them. Another value leaves
    // the mark as it was.
    const int side = PlayerData().battleEntrySide_raid;
    if (side == 1) cell->SetSortie(eSortieState::eEast);
    if (side == 2) cell->SetSortie(eSortieState::eWest);
}

void RaidTableListController::UpdateSelectedDisp() {
    // Bounded by both arrays, which can differ in length when a button is missing.
    for (int c = 0; c < static_cast<int>(m_CellArray.size()) && c < static_cast<int>(m_ButtonArray.size()); ++c) {
        if (m_ButtonArray[c]) UpdateSelectedDisp(c, GetDataIndex(c));
    }
}

// Finds the cell that owns the clicked object and then the row it shows at present. The detour is
// needed because a few cells are reused for a longer list while scrolling. Null for an unknown
// object, an empty list or a cell without a row.
RaidEntries::RegulationPtr RaidTableListController::GetPushedButtonData(const Ref<SceneObject>& button) const {
    if (m_RegulationList.empty() || !button) return nullptr;
    for (int c = 0; c < static_cast<int>(m_ButtonArray.size()); ++c) {
        if (!m_ButtonArray[c] || m_ButtonArray[c]->Object() != button) continue;
        const int data = GetDataIndex(c);
        return data >= 0 && data < GetRegulationCount() ? m_RegulationList[data] : nullptr;
    }
    return nullptr;
}

// ---- The info panel ----

void RaidTableInfoController::UpdateData(const RaidEntries::RegulationPtr& data,
                                         const std::vector<std::string>& SPBushoName) {
    using PartShown::Show;
    // Without a choice the panel shows its empty state: the entry buttons stay visible, but the
    // entry itself is disabled.
    if (!data) {
        if (m_LabelTitle) m_LabelTitle->SetText("------");
        Show(m_InfoObject, false);
        Show(m_LabelEmpty, true);
        Show(m_StartedButtons, false);
        Show(m_ControlButtons, false);
        Show(m_EntryButtons, true);
        if (m_ButtonEntry) m_ButtonEntry->SetAvailable(false);
        return;
    }
    // The side decides which fields are read: one's own unit limit and the other side's entries.
    // For an eastern lord with `east_unit_max` 4 and `west_entries` 6, the text gives 4 units of
    // his own and 6 of the enemy.
    const bool west = BattleRegulations::IsPlayerWest();
    std::string text =
        fmt::format("■勝利条件　■味方部隊　{}部隊\n■敵部隊数　{}部隊", west ? data->west_unit_max : data->east_unit_max,
                    west ? data->east_entries : data->west_entries);
    // The rewards stand between the forces and the explanation, and the whole scrolls within the panel.
    const BattleUtil::RaidData raid = PlayerData().GetRaidData(data->rb_id);
    // Retreats count only when the raid has a record (`raid_id` above 0); otherwise the full
    // points are shown.
    const auto [points, pointText] =
        RaidEntries::BattlePointReward(data->rb_reward_battle_point, raid.raid_id > 0 ? raid.lose_cnt : 0);
    text += fmt::format("\n\n■報酬\n　両 {}　米 {}\n　黄金 {}", data->zeni, data->kome, pointText);
    // Card ids below 1000, and ids that have no card row, add no reward line.
    if (const auto card = data->card_id >= 1000 ? CardParam::Get(data->card_id) : nullptr) {
        text += "\n　" + card->m_Name + " " + CardUtil::RarityName(card->m_Rarity);
    }
    text += "\n\n■合戦説明\n　" + data->description + "\n\n■特攻武将\n　";
    if (SPBushoName.empty()) text += "なし";
    for (const std::string& name : SPBushoName) text += name + "\n　";
    if (m_LabelMainDetail) m_LabelMainDetail->SetText(text);
    Show(m_InfoObject, true);
    Show(m_LabelEmpty, false);
    if (m_LabelTitle) m_LabelTitle->SetText(data->name);
    const bool entered = StoredRaidBattle() >= 1 && StoredRaidBattle() == data->id;
    const bool running = LocalClock::GetNowTime() < data->end_date;
    // Exactly one of the three groups is visible: entry when the lord is not in this raid, control
    // while it runs, and the started buttons once its end date has come.
    Show(m_EntryButtons, !entered);
    Show(m_ControlButtons, entered && running);
    Show(m_StartedButtons, entered && !running);
    // Undoes the disabling done for an empty choice.
    if (m_ButtonEntry) m_ButtonEntry->SetAvailable(true);
}

// ---- The screen ----

void RaidTableManager::Awake() {
    // The screen is published under both its own type and the base type, as other code may reach
    // it through either; OnDestroy withdraws both.
    Instance = Ref<RaidTableManager>(this);
    RaidTableScreen::Instance = Ref<RaidTableScreen>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    Object()->SetActive(false);
}

void RaidTableManager::OnDestroy() {
    // Each reference is cleared only if it still points here, so that a screen created later keeps
    // its registration.
    if (Instance.Get() == this) Instance = {};
    if (RaidTableScreen::Instance.Get() == this) RaidTableScreen::Instance = {};
}

int RaidTableManager::GetMoveState() const {
    // Stays at the move for eNone until an answer is given: at once by return and close, or by
    // UpdateMain after the cover has closed for the other exits.
    return MoveOf(m_Answer);
}

void RaidTableManager::Delete() {
    m_Modal.End();
    m_Answer = m_NextAnswer = RaidAnswer::eNone;
    m_State = RaidState::eMain;
}

void RaidTableManager::DestructForReturnTitle() {
    Object()->Destroy();
    // OnDestroy is called directly, so that the references are gone at once. Running it a second
    // time changes nothing, because it compares them with `this` first.
    OnDestroy();
}

// Makes the entries anew from the raid records, so it must run after a record has been opened or
// closed. A player without any records gets an empty list.
void RaidTableManager::BuildList() {
    m_CPURegulation = RaidEntries::raidCpuBattleListToBattleRegulation(Opening().targetBattleID)
                          .value_or(std::vector<RaidEntries::RegulationPtr>{});
    if (!m_List) return;
    m_List->SetRawData(m_CPURegulation);
    // A target battle takes precedence over the mission and the condition of the opening.
    if (Opening().targetBattleID != 0) {
        m_List->SetUp(Opening().targetBattleID);
    } else {
        m_List->SetUp(Opening().missionID, Opening().conditionIndex);
    }
}

void RaidTableManager::ClearChoice() {
    // The screen and the list each hold the choice, so both are cleared together before the marks
    // are redrawn.
    m_SelectedData.reset();
    if (m_Info) m_Info->UpdateData(nullptr, {});
    if (m_List) {
        m_List->SetSelectedData(nullptr);
        m_List->UpdateSelectedDisp();
    }
}

void RaidTableManager::Setup() {
    m_Modal.End();
    m_Answer = m_NextAnswer = RaidAnswer::eNone;
    // A new opening forgets which raids it has ended, so ClearRaidBattleData can act on them
    // again.
    m_EndedRaids.clear();
    kit::ShowBusy(false);
    // Missions are added to those of earlier openings, each once. This comes before BuildList,
    // whose cells ask the screen for the mission of their raid.
    for (const int mission : RaidEntries::CreateRaidMissionIDList()) {
        if (std::ranges::find(m_raidMissionIDList, mission) == m_raidMissionIDList.end()) {
            m_raidMissionIDList.push_back(mission);
        }
    }
    BuildList();
    ClearChoice();
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    PartShown::Show(m_ButtonReturn, !Opening().noReturn);
    // Zero until a raid is entered; OnClickEntryButton then puts in the deck index of the raid's
    // record.
    SortieSelection::options.raidBattleReaderNo = 0;
    m_State = RaidState::eWaitGetdeckstatus;
    // Any reply ends the wait, so that return and close work also when the deck status could not be had; a reply that
    // comes after the lord has gone on leaves his state alone.
    GameServer::Commander::Getdeckstatus(
        [self = Ref<RaidTableManager>(this)](RDHCommanderGetdeckstatus& reply) {
            // The deck status belongs to the session and is stored even if the screen has gone;
            // only the state change needs `self`.
            if (reply.Succeeded()) GlobalData::GetInstance().SetDeckStatus(reply.status);
            if (self && self->m_State == RaidState::eWaitGetdeckstatus) self->m_State = RaidState::eMain;
        },
        GameServer::eRetry::None);
}

void RaidTableManager::UpdateMain() {
    switch (m_State) {
        case RaidState::eCommonError:
            if (m_Modal.MessageDone()) m_State = RaidState::eMain;
            break;
        case RaidState::eWaitLoadAnim:
            // The answer is released once the loading cover hides the screen, so the change of
            // screen is not seen.
            if (LoadAnimManager::Covered()) m_Answer = m_NextAnswer;
            break;
        default: break;
    }
}

void RaidTableManager::Leave(RaidAnswer answer) {
    // The answer waits in `m_NextAnswer` while the cover closes; setting `m_Answer` here would let
    // the move happen at once.
    m_NextAnswer = answer;
    m_State = RaidState::eWaitLoadAnim;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void RaidTableManager::ShowError(const std::string& text) {
    m_Modal.OpenMessage(text, clsCommonDefine::eLayer::UiFrontGame);
    // While the message is open the state is not eMain, which holds back return and close until
    // UpdateMain sees it done.
    m_State = RaidState::eCommonError;
}

void RaidTableManager::OnClickListButton(Ref<SceneObject> cell) {
    if (!m_List) return;
    // A click that leads to no row gives null, which empties the choice and shows the empty panel.
    m_SelectedData = m_List->GetPushedButtonData(cell);
    m_List->SetSelectedData(m_SelectedData);
    // This call refreshes the list's special commanders from the chosen cell; the names below
    // would otherwise be those of the previous choice.
    m_List->UpdateSelectedDisp();
    std::vector<std::string> names;
    for (const int id : m_List->SPBushoList()) {
        if (const auto card = CardParam::Get(id))
            names.push_back(CardUtil::RarityName(card->m_Rarity) + " " + card->m_Name);
    }
    if (m_Info) m_Info->UpdateData(m_SelectedData, names);
    if (const auto tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
}

void RaidTableManager::OnClickEntryButton() {
    if (!m_SelectedData) return;
    // The tutorial skips both refusals: the card limit and a raid already entered.
    if (!TutorialMainManager::Instance()) {
        const auto& player = GlobalData::GetInstance().playerGet;
        if (LevelParam::IsOverCommanderCapacity(PlayerData().level, player ? player->extraCommanderCapacity : 0,
                                                OwnedCards().GetCardNum()))
            return ShowError(GameMessage::Get(Msg::CardLimitOver));
        // One raid at a time: a stored raid refuses any entry, one into the same raid included.
        if (StoredRaidBattle() >= 1) return ShowError("ほかの攻城戦に参加中です。");
    }
    // The pending record is made new for every raid entry, so nothing of an earlier battle remains
    // in it.
    auto pending = std::make_shared<GlobalData::TempBattleEntryInfo>();
    pending->regulation = m_SelectedData;
    pending->battleEntrySide = BattleRegulations::IsPlayerWest() ? 2 : 1;
    pending->vsCPU = BattleRegulations::IsCpuType(m_SelectedData->type);
    GlobalData::GetInstance().tempBattleEntryInfo = pending;
    SortieSelection::options.raidBattleReaderNo = PlayerData().GetRaidData(m_SelectedData->rb_id).deck_index;
    GlobalData::GetInstance().friendUnitArray.reset();
    Leave(RaidAnswer::eSortie);
    PlayerData().ResetSelectedUnitIDArray();
    UserDataManager::Instance().GetSearchManager().ResetSelectedData();
    if (const auto tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
}

void RaidTableManager::OnClickCancelButton() {
    // With `clearSaveData` set the cancel goes through even for a raid already noted as ended, and
    // with `clear` false the leaving message appears.
    if (m_SelectedData) ClearRaidBattleData(m_SelectedData->rb_id, false, true);
}

// Ends a raid on the device. `clear` closes its record even if a mission opened it and suppresses
// the message; `clearSaveData` also ends the lord's stored entry. Returns false when the raid was
// already ended in this opening and no stored entry is to go.
bool RaidTableManager::ClearRaidBattleData(int id, bool clear, bool clearSaveData) {
    // The insertion runs first, so the id is noted even when `clearSaveData` lets the call go on.
    // This is what stops the per-frame calls from a cell whose time is up.
    if (!m_EndedRaids.insert(id).second && !clearSaveData) return false;
    BattleUtil::RaidData* raid = PlayerData().FindRaidData(id);
    // A raid without a mission is closed and leaves the list; one that belongs to a mission stays
    // open unless `clear` is set.
    const bool closes = raid && (raid->mission_id == 0 || clear);
    if (closes) {
        raid->deck_index = 0;
        raid->open = false;
    }
    if (clearSaveData) BattleEntryInfo::EndStoredRaid();
    // The list is rebuilt after the record has changed, because open records decide what is
    // listed. ClearChoice follows, so that the panel does not keep a row of the old list.
    if (closes || Opening().targetBattleID != 0) BuildList();
    ClearChoice();
    if (!clear) ShowError(GameMessage::Get(Msg::BattleMessageLeaveLocalRaid));
    return true;
}

void RaidTableManager::OnClickFriendInfoButton() {
    // The raid kept in the player record is loaded before leaving, since the exit goes straight to
    // the battle without passing the sortie selection.
    BattleEntryInfo::LoadFromPlayerData_Raid();
    Leave(RaidAnswer::eBattle);
}

void RaidTableManager::OnClickReturnButton() {
    if (m_State != RaidState::eMain) return;
    // The mission, condition and target go back to their "none" values, so the next opening lists
    // all raids; other fields, such as `noReturn`, are kept. The answer is set directly, without
    // the loading cover.
    Opening().missionID = -1;
    Opening().conditionIndex = 0;
    Opening().targetBattleID = 0;
    m_Answer = RaidAnswer::eReturn;
}

void RaidTableManager::OnClickCloseButton() {
    if (m_State != RaidState::eMain) return;
    // Closing resets the whole opening, where returning clears just three of its fields.
    Opening().Reset();
    m_Answer = RaidAnswer::eClose;
}

}  // namespace tw
