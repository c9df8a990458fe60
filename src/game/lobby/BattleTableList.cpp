// The battle table's list and its cells.
#include "game/lobby/BattleTableList.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/SceneObject.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/MissionData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/GameMessage.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_special_busho.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/PartShown.h"
#include "messages/lobby.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

// Turns the raw regulations into the ordered rows of one tab and draws them through a small pool
// of cells that scrolling reuses. The raw data must be set before a SetUp call;
// CreateRegulationList then picks and sorts the rows, SetupPool chooses the pool and resets the
// scroll, and UpdateCell fills each cell from the row that its data index names. Data indices
// point into m_CurrentRegulationList, or into m_ClassList while headers are shown, so a change of
// rows is followed by SetupPool and then UpdateCell. A cell keeps no row of its own, only its
// selected flag and special commanders, so UpdateData sets its parts again for each row.
constexpr Color kTitleSelected = Color::FromBytes(62, 52, 36);
constexpr Color kTitleDeselected = Color::FromBytes(255, 255, 255);
constexpr Color kGreen = Color::FromBytes(120, 230, 110);
constexpr Color kYellow = Color::FromBytes(255, 230, 90);
constexpr Color kRed = Color::FromBytes(255, 90, 70);
constexpr Color kCyan = Color::FromBytes(110, 230, 240);
constexpr int kCleared = 3000;
/// The marks beside a battle's name stand in cells of 32, and the name keeps this much clear of the first.
constexpr float kMarkHalfWidth = 16;
constexpr float kTitleGap = 4;

// Battle ids count from 1 while the clear flags count from 0, so battle 1 reads clear[0]. An id of
// 0, a negative one or one past the end of the flags counts as not cleared.
bool IsCleared(int battleID) {
    const auto& clear = PlayerData().cpuBattleClear;
    return battleID >= 1 && battleID <= static_cast<int>(clear.size()) && clear[battleID - 1];
}

// An end year above 3000 stands for no end at all. The year 3000 itself is still an ordinary date
// with a countdown.
bool WithoutEnd(const RDHTypes::BattleRegulation& data) {
    return data.end_date.Year() > kCleared;
}

/// A series is solved once any of its last battles, those with no next one, is cleared.
bool SeriesSolved(int seriesID) {
    for (const auto& row : cpu_battle_list::GetConsecutiveBattleList(seriesID)) {
        // Rows may be null and are passed over. Clearing an earlier battle of the series is not
        // enough: only a row whose next id is 0 can make the series solved.
        if (row && row->m_NextBattleID == 0 && IsCleared(row->m_ID)) return true;
    }
    return false;
}

/// The text before the first "(", counted in characters.
std::string CutBeforeParen(const std::string& name) {
    // "Siege(East)" gives "Siege", and a name without a parenthesis comes back whole. Only the
    // ASCII parenthesis is searched for; a full-width one leaves the name uncut.
    const size_t at = name.find('(');
    return at == std::string::npos ? name : name.substr(0, at);
}

// This reads the screen's shared opening state at the moment of the call. The condition index
// passed to SetUp is not stored here, so the cells' titles and the filter follow the opening, not
// that argument.
int ConditionIndex() {
    return BattleTableScreen::opening.conditionIndex;
}

}  // namespace

DEFINE_COMPONENT(BattleTableListCellController) {
    BINDS(m_SpriteBG, m_LabelTitle, m_SpriteBattleType, m_SpriteRealtime, m_SpriteLimited, m_SpriteRand, m_SpriteTeam,
          m_SpriteSP, m_SpriteClear, m_SpriteClearBG, m_SpriteCostBG, m_LabelCondition, m_ConditionBar, m_SpriteStateBG,
          m_LabelState, m_LabelCost, m_CPURewardObj, m_RewardLabels, m_fixedLvObj, m_LimitChallengeObject,
          m_LabelLimitChallenge, m_LockObject);
}

DEFINE_COMPONENT(BattleTableListClassController) {
    BINDS(m_LabelTitle);
}

DEFINE_COMPONENT(BattleTableListController) {
    BINDS(m_ButtonArray, m_ButtonClassArray, m_Battle, m_Class, m_LabelEmptyList, m_ButtonFilter, m_LabelFilter);
    HANDLERS(OnClickFilterState);
}

// ---- A battle's cell ----

void BattleTableListCellController::Setup() {
    if (m_SpriteBG) m_SpriteBG->SetSpriteName("UI_main_window_menu_16");
    if (m_LabelTitle) m_LabelTitle->SetColor(kTitleDeselected);
    PartShown::Show(m_SpriteTeam, false);
    // The flag starts as true in a new cell. It has to match the plain look set above, or the
    // first SetSelected(true) would see no change and leave the cell drawn as deselected.
    m_bSelected = false;
}

// The tests run in order and the first that holds decides the line, so their order is part of the
// result. The time comes in as an argument, which keeps the answer independent of the clock.
BattleStateLine BattleTableListCellController::StateLine(const RDHTypes::BattleRegulation& data, int level,
                                                         bool clearflg, DateTime now) {
    const bool cpuRow = BattleRegulations::IsCpuType(data.type) && data.consecutive_battle_id == 0;
    if (WithoutEnd(data)) {
        if (cpuRow) return {};
        // A battle of a series is judged by the whole series and ignores clearflg; a battle
        // outside one is judged by clearflg alone.
        const bool solved = data.consecutive_battle_id > 0 ? SeriesSolved(data.consecutive_battle_id) : clearflg;
        return solved ? BattleStateLine{"解決済み", kYellow} : BattleStateLine{"参戦する", kGreen};
    }
    if (now < data.end_date) {
        // A single battle leaves here, before the entry count, the level and the countdown are
        // looked at, so it shows the same line until its end date.
        if (data.type == BattleRegulations::kSingle) return {"受付中", kGreen};
        const auto [entries, most] = BattleRegulations::OwnEntries(data);
        // The entry limit is tested before the level, so a lord who has used up the entries reads
        // that entry is closed even when the level is also too low.
        if (entries >= most) return {"受付終了", kYellow};
        if (!BattleRegulations::AdmitsLevel(data, level)) return {"レベルが足りません", kYellow};
        const TimeSpan left = data.end_date - now;
        // Only the largest unit is shown: 1 day and 5 hours left reads "受付終了まで 1日". The tests must
        // go from days down to minutes, since each one relies on the larger unit being zero.
        if (left.Days() >= 1) return {fmt::format("受付終了まで {}日", left.Days()), kGreen};
        if (left.Hours() >= 1) return {fmt::format("受付終了まで {}時間", left.Hours()), kGreen};
        // The last minutes turn red: 6 minutes left is still green, 5 is red, and under one minute
        // the number gives way to the closing text.
        if (left.Minutes() >= 6) return {fmt::format("受付終了まで {}分", left.Minutes()), kGreen};
        if (left.Minutes() >= 1) return {fmt::format("受付終了まで {}分", left.Minutes()), kRed};
        return {"間もなく受付終了", kRed};
    }
    // From here the entry period is over. The times are compared in order: before the battle
    // starts, while it runs, and from its end onward; each bound belongs to the later state.
    if (now < data.battle_start_date) return {"受付終了", kYellow};
    if (now < data.battle_end_date) return {"只今 合戦中", kYellow};
    return {"合戦終了", kCyan};
}

std::string BattleTableListCellController::ConditionText(const RDHTypes::BattleRegulation& data) {
    // A bound below 1 means that there is none. Bounds 0 and 20 give "城主レベル20以下", and 10 and 20
    // give "城主レベル10以上20以下". A battle without end gives an empty text even when it has bounds.
    if (WithoutEnd(data) || (data.lv_min < 1 && data.lv_max < 1)) return {};
    if (data.lv_min < 1) return fmt::format("城主レベル{}以下", data.lv_max);
    // A lower bound alone admits nobody by the level rule; it reads as what it asks.
    if (data.lv_max < 1) return fmt::format("城主レベル{}以上", data.lv_min);
    return fmt::format("城主レベル{}以上{}以下", data.lv_min, data.lv_max);
}

void BattleTableListCellController::UpdateData(const RDHTypes::BattleRegulation& data, int level, bool clearflg) {
    using PartShown::Show;
    if (m_LabelTitle) {
        // The series name replaces the battle's own only while the consecutive table is open. When
        // no series is found, the row's own name is used.
        const auto series = ConditionIndex() == BattleTableOpening::ConditionIndex_Consecutive
                                ? cpu_consecutive_battle_list::Get(data.consecutive_battle_id)
                                : nullptr;
        m_LabelTitle->SetText(series ? series->m_Name : data.name);
    }
    // This splits the cell into two layouts: rewards and the clear mark, or the state line and the
    // kind of battle. Both halves are switched on every update because the same cell may have
    // shown the other layout before.
    const bool cpuRow = BattleRegulations::IsCpuType(data.type) && data.consecutive_battle_id == 0;
    Show(m_CPURewardObj, cpuRow);
    Show(m_SpriteClear, cpuRow);
    Show(m_SpriteClearBG, cpuRow);
    Show(m_SpriteStateBG, !cpuRow);
    Show(m_LabelState, !cpuRow);
    const std::string condition = ConditionText(data);
    Show(m_ConditionBar, !cpuRow && !condition.empty());
    Show(m_SpriteBattleType, !cpuRow);
    if (cpuRow) {
        ShowRewards(data);
    } else if (m_LabelState) {
        const BattleStateLine line = StateLine(data, level, clearflg, LocalClock::GetNowTime());
        m_LabelState->SetText(line.text);
        m_LabelState->SetColor(line.color);
    }
    if (m_LabelCondition) m_LabelCondition->SetText(condition);
    // The badges come after the title's text and settle which marks are shown; the title's width
    // is fitted at their end.
    ShowBadges(data, cpuRow);
    ShowLimitChallenge(data);
}

void BattleTableListCellController::ShowRewards(const RDHTypes::BattleRegulation& data) {
    const std::array<int, 3> rewards = {data.kome, data.zeni, data.battle_point};
    // The labels are filled by position in the order of the array above. The loop stops at the
    // shorter of the two, so a scene with fewer labels shows the first rewards and a label past
    // the third is left alone.
    for (size_t i = 0; i < m_RewardLabels.size() && i < rewards.size(); ++i) {
        if (m_RewardLabels[i]) m_RewardLabels[i]->SetText(std::to_string(rewards[i]));
    }
    const bool cleared = IsCleared(data.id);
    if (m_SpriteClear) m_SpriteClear->SetSpriteName(cleared ? "UI_main_window_menu_27" : "UI_main_window_menu_26");
    if (m_SpriteClearBG) {
        m_SpriteClearBG->SetSpriteName(cleared ? "UI_main_window_textbar_05" : "UI_main_window_textbar_06");
    }
}

void BattleTableListCellController::ShowBadges(const RDHTypes::BattleRegulation& data, bool cpuRow) {
    using PartShown::Show;
    // The plate appears for costs from 1 to 998. A cost of 0 or of 999 and more hides it along
    // with its number.
    const bool costShown = data.cost >= 1 && data.cost <= 998;
    Show(m_SpriteCostBG, costShown);
    Show(m_LabelCost, costShown);
    if (costShown && m_LabelCost) m_LabelCost->SetText(std::to_string(data.cost));
    Show(m_fixedLvObj, data.is30);
    if (m_SpriteBattleType) {
        const bool position = data.consecutive_battle_id == 0 && data.rule == GameServer::eBattleRule::TurnElapsed;
        m_SpriteBattleType->SetSpriteName(position ? "UI_main_battle_ver_01" : "UI_main_battle_ver_00");
    }
    const bool limited = !BattleRegulations::SearchLimitedJobType(data.east_type).empty() ||
                         !BattleRegulations::SearchLimitedJobType(data.west_type).empty();
    Show(m_SpriteLimited, limited);
    // The height depends on the layout, so it is set on each update: -32 against the computer and
    // 4 elsewhere. A reused cell would otherwise keep the height of its former row.
    if (m_SpriteLimited) m_SpriteLimited->Object()->SetLocalPosition({-37.0f, cpuRow ? -32.0f : 4.0f, 0.0f});
    Show(m_SpriteRealtime, data.realtime == 1);
    Show(m_SpriteRand, data.rand_matching == 1);
    // The list is rebuilt for the new row, as the cell may still hold the commanders of another
    // battle. SetSelected and the list's own m_SPBushoList read it afterwards.
    m_SPBushoList.clear();
    for (const auto& row : cpu_special_busho::Get(data.battle_id)) {
        if (row && row->m_bushoID > 0) m_SPBushoList.push_back(row->m_bushoID);
    }
    if (m_SpriteSP) m_SpriteSP->SetColor(Color::FromBytes(128, 128, 128));
    Show(m_SpriteSP, !m_SPBushoList.empty());
    // This has to stay last: it measures up to the marks that are active, and the calls above
    // decide which those are.
    FitTitleBeforeMarks(cpuRow);
}

void BattleTableListCellController::ShowLimitChallenge(const RDHTypes::BattleRegulation& data) {
    const auto mission =
        UserDataManager::Instance().GetMissionManager().GetLimitChallengeMissionDataOfBattle(data.battle_id);
    PartShown::Show(m_LimitChallengeObject, mission != nullptr);
    // Without a mission both objects are hidden, lock included. With one, the lock appears when
    // the count of challenges left falls below 1.
    PartShown::Show(m_LockObject, mission && mission->GetData(MissionManager::kChallengesLeft) < 1);
    if (mission && m_LabelLimitChallenge) {
        const auto row = MissionParam::Get(mission->GetID());
        // The text pairs what the mission's progress has left with the limit in its master row,
        // such as 2/5. A missing master row shows the limit as 0.
        m_LabelLimitChallenge->SetText(fmt::format("挑戦可能回数　{}/{}",
                                                   mission->GetData(MissionManager::kChallengesLeft),
                                                   row ? row->m_LimitChallengeNum : 0));
    }
}

// Everything is measured in the cell's own space, so the width holds wherever the list has
// scrolled. The width is the distance from the title's origin to the nearest obstacle on its
// right, less the gap.
void BattleTableListCellController::FitTitleBeforeMarks(bool cpuRow) {
    if (!m_LabelTitle || !m_SpriteCostBG) return;
    const SceneObject& cell = *Object();
    const auto leftOf = [&](const Ref<Sprite>& sprite) { return sprite->BoundsIn(cell).x; };
    // The plate's left edge is the starting limit even when the plate is hidden, so without marks
    // titles end at the same place.
    float end = leftOf(m_SpriteCostBG);
    // On a row against the computer the limited jobs' mark stands on the rewards' line.
    for (const Ref<Sprite>& mark :
         {m_SpriteRealtime, m_SpriteSP, m_SpriteRand, cpuRow ? Ref<Sprite>() : m_SpriteLimited}) {
        if (!mark || !mark->Object()->IsActive()) continue;
        const Rect bounds = mark->BoundsIn(cell);
        // The limit comes from the mark's centre, not its edge, so sprites of different widths
        // leave the same room. A mark at x 100 and 24 wide gives 100 + 12 - 16 = 96; with the
        // title starting at -200 the width is 96 - 4 + 200 = 292.
        end = std::min(end, bounds.x + bounds.width / 2 - kMarkHalfWidth);
    }
    const float start = cell.InverseTransformPoint(m_LabelTitle->Object()->TransformPoint({})).x;
    m_LabelTitle->SetLineWidth(end - kTitleGap - start);
}

void BattleTableListCellController::SetDisp(bool flg) {
    if (Object()->IsActive() != flg) Object()->SetActive(flg);
}

void BattleTableListCellController::SetSelected(bool flg) {
    // An unchanged state returns before any sprite is touched, so the look is applied only when
    // the flag flips.
    if (flg == m_bSelected) return;
    m_bSelected = flg;
    if (m_SpriteBG) m_SpriteBG->SetSpriteName(flg ? "UI_main_window_menu_17" : "UI_main_window_menu_16");
    if (m_LabelTitle) m_LabelTitle->SetColor(flg ? kTitleSelected : kTitleDeselected);
    if (!m_SpriteSP) return;
    if (!flg) {
        m_SpriteSP->SetColor(Color::FromBytes(128, 128, 128));
    } else if (!m_SPBushoList.empty()) {
        m_SpriteSP->SetColor(kTitleDeselected);
    }
}

void BattleTableListCellController::SetSortie(eSortieState state) {
    PartShown::Show(m_SpriteTeam, state != eSortieState::eNone);
    if (state != eSortieState::eNone && m_SpriteTeam) {
        m_SpriteTeam->SetSpriteName(state == eSortieState::eEast ? "UI_main_button_battle_00"
                                                                 : "UI_main_button_battle_01");
    }
}

void BattleTableListClassController::UpdateData(const ClassData& data) {
    if (m_LabelTitle) m_LabelTitle->SetText(data.battleBaseName);
}

// ---- The list ----

void BattleTableListController::Start() {
    if (m_ScrollBar) {
        // The callback holds a reference to the list and tests it at each call, so a scroll that
        // arrives when that reference is empty does nothing.
        m_ScrollBar->onScroll = [self = Ref<BattleTableListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

// Each pair is a battle id and the id of the mission that opens it, in the order of the missions'
// key list. A battle opened by two missions appears twice; a search by battle id finds the earlier
// pair.
std::vector<std::pair<int, int>> BattleTableListController::SearchEnableCpuBattleList() {
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    std::vector<std::pair<int, int>> battles;
    for (const int id : MissionManager::GetKeyList()) {
        const auto row = MissionParam::Get(id);
        if (!row || missions.GetSuccessState(id) < MissionManager::eStarted) continue;
        for (const int battle : MissionParam::CpuBattlesOpenedBy(*row)) battles.emplace_back(battle, id);
    }
    return battles;
}

void BattleTableListController::SetUp(int missionID, int conditionIndex, eBattleDispState dispState) {
    const auto mission = missionID != -1 ? MissionParam::Get(missionID) : nullptr;
    // A mission leads the list only if it names at least one battle with a positive id. Otherwise
    // it is ignored and the tab is used, as if no mission had been given.
    const bool follows = mission && std::ranges::any_of(mission->m_ClearCPUBattleIDList, [](int id) { return id > 0; });
    if (follows) {
        if (conditionIndex == BattleTableOpening::ConditionIndex_All) {
            CreateRegulationList(eBattleDispState::eCPUMission, 0, mission.get());
        } else {
            const auto& ids = mission->m_ClearCPUBattleIDList;
            // The index picks one battle of the mission. An index outside the list gives 0, which
            // CreateRegulationList takes as no particular battle, so the plain computer list
            // opens.
            const int battle =
                conditionIndex >= 0 && conditionIndex < static_cast<int>(ids.size()) ? ids[conditionIndex] : 0;
            CreateRegulationList(eBattleDispState::eCPUMission, battle, nullptr);
        }
    } else {
        const eBattleDispState tab =
            conditionIndex == BattleTableOpening::ConditionIndex_EW ? eBattleDispState::eNormalMission : dispState;
        CreateRegulationList(tab, 0, nullptr);
    }
    m_SelectedData.reset();
    PartShown::Show(m_LabelEmptyList, false);
    // The cells return to the deselected look before UpdateDispItem fills them, in step with the
    // selection dropped above.
    for (const auto& cell : m_ButtonArray) {
        if (cell) cell->Setup();
    }
    UpdateDispItem();
}

void BattleTableListController::SetUp(int battleID) {
    // The earlier choice survives unless the opening asks for a fresh start, so a battle that is
    // still listed can be marked again.
    if (BattleTableScreen::opening.initSelected) m_SelectedData.reset();
    CreateRegulationList(eBattleDispState::eCPUMission, battleID, nullptr);
    // The computer tab lists battles directly, so the pool is sized from the rows and no class
    // headers are built.
    SetupPool(GetRegulationCount());
    UpdateCell();
}

void BattleTableListController::CreateRegulationList(eBattleDispState state, int battleID,
                                                     const MissionRow* missionElem) {
    // The tab is stored first because IsFilter and the later drawing read it from the member.
    m_dispState = state;
    const bool rows = state == eBattleDispState::eCPUMission || state == eBattleDispState::eSingle;
    m_DispItem = rows ? eItem::MCategory : eItem::LCategory;
    m_RegulationList.clear();
    const int level = PlayerData().level;
    const DateTime now = LocalClock::GetNowTime();
    // The tab's number is compared directly with the regulations' type, so the values of
    // eBattleDispState must stay equal to those types.
    const int type = static_cast<int>(state);
    if (BattleRegulations::IsFieldType(type)) {
        ListFieldRows(type, level, now);
    } else if (state == eBattleDispState::eCPUMission) {
        ListComputerRows(battleID, missionElem, level, now);
    } else if (state == eBattleDispState::eSingle) {
        for (const RegulationPtr& row : m_RawDataArray) {
            // A single battle is listed from its start, inclusive, up to its end date, exclusive.
            if (row && row->type == BattleRegulations::kSingle && row->battle_start_date <= now &&
                now < row->end_date) {
                m_RegulationList.push_back(row);
            }
        }
    }
    // The full list is kept beside the shown one, so changing the filter needs no new build. The
    // chosen filter state also survives a rebuild.
    m_CurrentRegulationList = IsFilter() ? GetRegulationList(m_filterState) : m_RegulationList;
    if (m_ButtonFilter) m_ButtonFilter->SetAvailable(IsFilter());
    if (IsFilter()) UpdateFilterLabel();
}

/// The battles of the field's tab, by group: open with room on the lord's side, open and full, not yet begun, under
/// way, and over; in each group by the time of day of its start.
void BattleTableListController::ListFieldRows(int type, int level, DateTime now) {
    std::array<std::vector<std::pair<long long, RegulationPtr>>, 5> groups;
    const bool west = BattleRegulations::IsPlayerWest();
    for (const RegulationPtr& row : m_RawDataArray) {
        if (!row || row->type != type) continue;
        // The start's minute of the day weighs 100000, so 18:30 adds 1110 * 100000 = 111000000.
        // The smaller terms order battles that start in the same minute, as long as their sum
        // stays below 100000. The date plays no part.
        const long long key = static_cast<long long>(row->sort_param) + row->battle_id +
                              100000LL * (60 * row->battle_start_date.Hour() + row->battle_start_date.Minute());
        row->sort_param = static_cast<int>(key);
        const bool open = now < row->end_date;
        // The level hides a battle only while entry is open; one whose entry has ended stays
        // listed for lords of any level.
        if (open && !BattleRegulations::AdmitsLevel(*row, level)) continue;
        const bool room = west ? row->west_entries < row->west_entries_max : row->east_entries < row->east_entries_max;
        const int group = open ? (room ? 0 : 1) : now < row->battle_start_date ? 2 : now < row->battle_end_date ? 3 : 4;
        groups[group].emplace_back(key, row);
    }
    for (auto& group : groups) {
        std::ranges::stable_sort(group, {}, &std::pair<long long, RegulationPtr>::first);
        for (auto& [key, row] : group) {
            row->sort_param = static_cast<int>(key % 10);
            m_RegulationList.push_back(row);
        }
    }
}

/// The battles against the computer that the table lists now: the one asked for, the tutorial's, a mission's, the
/// open ones of the plain list, or the series of the chosen tab; the highest key first.
void BattleTableListController::ListComputerRows(int battleID, const MissionRow* missionElem, int level, DateTime now) {
    const auto enabled = SearchEnableCpuBattleList();
    const bool tutorial = static_cast<bool>(TutorialMainManager::Instance());
    std::vector<std::pair<long long, RegulationPtr>> keyed;
    m_cpuBattleNum = 0;
    for (const RegulationPtr& row : m_RawDataArray) {
        if (!row || !BattleRegulations::AdmitsLevel(*row, level) || !BattleRegulations::IsCpuType(row->type)) continue;
        // No key means that the row is not listed. The branches go by priority: a requested battle
        // overrides the tutorial, which overrides the mission, which overrides the two general
        // lists.
        std::optional<long long> key;
        if (battleID != 0) {
            if (row->battle_id == battleID) key = 0;
        } else if (tutorial) {
            if (row->type == BattleRegulations::kCpuTutorial) key = 0;
        } else if (missionElem) {
            // A battle outside a series has to be named by its id in the mission; a battle of a
            // series is matched by the series id instead.
            const bool listed = row->consecutive_battle_id < 1
                                    ? std::ranges::find(missionElem->m_ClearCPUBattleIDList, row->battle_id) !=
                                          missionElem->m_ClearCPUBattleIDList.end()
                                    : row->consecutive_battle_id == missionElem->m_ConsecutiveBattleID;
            if (listed) key = row->battle_id;
        } else if (row->consecutive_battle_id < 1) {
            const auto first = std::ranges::find(enabled, row->battle_id, &std::pair<int, int>::first);
            // The mission's id outweighs the battle's while battle ids stay below 10000: battle
            // 345 of mission 12 gets 120345 and battle 900 of mission 11 gets 110900. As the
            // highest key comes first, battles of later mission ids lead.
            if (first != enabled.end()) key = row->battle_id + 10000LL * first->second;
        } else if (const auto table = cpu_battle_list::Get(row->battle_id)) {
            const int tab = m_ConsecutiveTab;
            // Tab 1 takes a row only strictly between its two limit dates, while tab 0 does not
            // look at them. In both cases the row's period id must equal the tab.
            const bool special = tab == 1 && table->m_LimitStartDateTime < now && now < table->m_LimitEndDateTime;
            if (table->m_LimitPeriodID == tab && (tab == 0 || special)) key = row->battle_id;
        }
        // A row with an rb_id of 1 or more is dropped here whichever branch gave it a key, even
        // when it was asked for by id.
        if (!key || row->rb_id >= 1) continue;
        keyed.emplace_back(*key, row);
        if (!IsCleared(row->battle_id)) ++m_cpuBattleNum;
    }
    // The sort is stable, so rows that share a key, such as the 0 of the first two branches, keep
    // the order of the raw data.
    std::ranges::stable_sort(keyed, std::greater<>{}, &std::pair<long long, RegulationPtr>::first);
    for (auto& [key, row] : keyed) m_RegulationList.push_back(row);
    m_NormalRegulation.clear();
    m_ClearRegulation.clear();
    // The split comes after the sort, so both filtered lists keep the full list's order.
    for (const RegulationPtr& row : m_RegulationList) {
        (IsCleared(row->battle_id) ? m_ClearRegulation : m_NormalRegulation).push_back(row);
    }
}

// The filter belongs to the computer tab outside the consecutive table. The cleared and uncleared
// lists are rebuilt only for that tab, so they are meant to be read only when this is true.
bool BattleTableListController::IsFilter() const {
    return m_dispState == eBattleDispState::eCPUMission &&
           ConditionIndex() != BattleTableOpening::ConditionIndex_Consecutive;
}

std::vector<BattleTableListController::RegulationPtr> BattleTableListController::GetRegulationList(
    eFilterState state) const {
    switch (state) {
        case eFilterState::All: return m_RegulationList;
        case eFilterState::Clear: return m_ClearRegulation;
        case eFilterState::NotClear: return m_NormalRegulation;
    }
    return {};
}

void BattleTableListController::UpdateFilterLabel() {
    if (!m_LabelFilter) return;
    switch (m_filterState) {
        case eFilterState::NotClear:
            m_LabelFilter->SetText(GameMessage::Get(Msg::BattleTableFilterState_NotClear));
            break;
        case eFilterState::Clear: m_LabelFilter->SetText(GameMessage::Get(Msg::BattleTableFilterState_Clear)); break;
        case eFilterState::All: m_LabelFilter->SetText(GameMessage::Get(Msg::BattleTableFilterState_All)); break;
    }
}

void BattleTableListController::OnClickFilterState() {
    if (!IsFilter()) return;
    // The states turn in a ring: not cleared, cleared, all, and back. As the list starts on all,
    // the first press shows the battles not yet cleared.
    m_filterState = static_cast<eFilterState>((static_cast<int>(m_filterState) + 1) % 3);
    UpdateFilterLabel();
    m_CurrentRegulationList = GetRegulationList(m_filterState);
    // A new filter changes the number of rows, so the pool is set up again from the top before the
    // cells are filled.
    SetupPool(GetRegulationCount());
    UpdateCell();
}

void BattleTableListController::CreateClassList() {
    m_ClassList.clear();
    for (const RegulationPtr& row : m_RegulationList) {
        // Battles share a header when their ids agree above the last four digits: 120003 and
        // 120007 both give 12. Headers stand in the order in which their first battle appears, and
        // that battle provides the name.
        const int base = row->battle_id / 10000;
        auto header = std::ranges::find(m_ClassList, base, &ClassData::baseBattleId);
        if (header == m_ClassList.end()) {
            m_ClassList.push_back({base, CutBeforeParen(row->name), 0});
            // Adding to the vector can move its elements, so the iterator is taken again before
            // the count is raised.
            header = m_ClassList.end() - 1;
        }
        ++header->enableJoinNum;
    }
}

void BattleTableListController::CreateRegulationListFromClassData() {
    if (!m_SelectedClassData) return;
    std::vector<RegulationPtr> rows;
    // This narrows the current rows in place. Opening another class needs the list built again
    // first, since the other classes' rows are gone after this step.
    for (const RegulationPtr& row : m_CurrentRegulationList) {
        if (row->battle_id / 10000 == m_SelectedClassData->baseBattleId) rows.push_back(row);
    }
    m_CurrentRegulationList = std::move(rows);
    // Switching to battle cells first makes UpdateDispItem count the narrowed rows instead of
    // building the headers again.
    m_DispItem = eItem::MCategory;
    UpdateDispItem();
}

void BattleTableListController::SetupPool(int count) {
    const bool battles = m_DispItem == eItem::MCategory;
    // The shared array must hold the pool that matches m_DispItem, because the scrolling and
    // GetDataIndex work on cell numbers alone.
    m_CellArray.clear();
    if (battles) {
        for (const auto& cell : m_ButtonArray) m_CellArray.push_back(ObjectOf(cell));
    } else {
        for (const auto& cell : m_ButtonClassArray) m_CellArray.push_back(ObjectOf(cell));
    }
    PartShown::Show(m_Battle, battles);
    PartShown::Show(m_Class, !battles);
    const int cells = static_cast<int>(m_CellArray.size());
    for (int c = 0; c < cells; ++c) {
        if (m_CellArray[c]) {
            // Cells hang down from the top with their origin at mid-height: the first at -64, the
            // next at -192, then -320.
            m_CellArray[c]->SetLocalPosition(
                {0, -static_cast<float>(CELLHEIGHT_ICON) * (static_cast<float>(c) + 0.5f), 0});
        }
    }
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    if (m_DraggablePanel) {
        // Momentum is stopped before the position is reset, so a list still gliding from the last
        // drag does not carry the new rows away from the top.
        m_DraggablePanel->SetCurrentMomentum(Vector3(0));
        m_DraggablePanel->ResetPosition();
    }
    // The ring turns with the panel; without one, as in a list that is only filled, there is nothing to scroll.
    if (!m_DraggablePanel) return;
    const Vector4 clip = m_DraggablePanel->GetPanel()->ClipRange();
    SetupRoop(count, cells, CELLHEIGHT_ICON, 1, CELLHEIGHT_ICON / 2, clip, ScrollType::eVertical);
}

void BattleTableListController::UpdateDispItem() {
    int count = GetRegulationCount();
    if (m_DispItem == eItem::LCategory) {
        CreateClassList();
        // While headers are shown, the scroll length follows the number of classes and not the
        // number of battles.
        count = static_cast<int>(m_ClassList.size());
    }
    SetupPool(count);
    UpdateCell();
}

// The panel measures its content again once the cells past the last row are hidden: measured on the whole pool, a
// list of two rows would have the length of eight, and its down arrow would stay.
void BattleTableListController::UpdateCell() {
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) UpdateCell(c, GetDataIndex(c));
    UpdateEmptyLabel();
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

void BattleTableListController::UpdateCell(int cellIndex, int dataIndex) {
    if (m_DispItem == eItem::LCategory) {
        if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonClassArray.size())) return;
        const auto& cell = m_ButtonClassArray[cellIndex];
        // A cell whose data index lies outside the rows is hidden, not left with its old text.
        const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_ClassList.size());
        if (cell) cell->Object()->SetActive(shown);
        if (shown && cell) cell->UpdateData(m_ClassList[dataIndex]);
        return;
    }
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size()) || !m_ButtonArray[cellIndex]) return;
    const auto& cell = m_ButtonArray[cellIndex];
    const bool shown = dataIndex >= 0 && dataIndex < GetRegulationCount();
    cell->SetDisp(shown);
    if (shown) {
        const auto& row = *m_CurrentRegulationList[dataIndex];
        // Only battles against the computer can pass a true clear flag; for the others it is false
        // whatever their id.
        cell->UpdateData(row, PlayerData().level, BattleRegulations::IsCpuType(row.type) && IsCleared(row.battle_id));
    }
    // This runs after the cell is filled, because marking the selected row copies the special
    // commanders that UpdateData has just gathered.
    UpdateSelectedDisp(cellIndex, dataIndex);
}

void BattleTableListController::UpdateEmptyLabel() {
    if (!m_LabelEmptyList) return;
    // The test uses the filtered rows, so the label also appears when battles exist but none
    // passes the filter.
    const bool empty = m_DispItem == eItem::MCategory ? m_CurrentRegulationList.empty() : m_ClassList.empty();
    m_LabelEmptyList->Object()->SetActive(empty);
    if (!empty) return;
    const auto text = m_dispState == eBattleDispState::eNormalMission ? Msg::EWBattleClosedMessage
                      : m_dispState == eBattleDispState::eSingle      ? Msg::SingleBattleClosedMessage
                                                                      : Msg::BattleClosedMessage;
    m_LabelEmptyList->SetText(GameMessage::Get(text));
}

void BattleTableListController::UpdateSelectedDisp(int cellIndex, int dataIndex) {
    if (m_DispItem != eItem::MCategory || dataIndex < 0 || dataIndex >= GetRegulationCount()) return;
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size()) || !m_ButtonArray[cellIndex]) return;
    const auto& cell = m_ButtonArray[cellIndex];
    const auto& row = *m_CurrentRegulationList[dataIndex];
    const bool single = m_dispState == eBattleDispState::eSingle;
    bool selected = false;
    if (m_SelectedData) {
        // Single battles are recognised by battle_id and the others by id, so the selection
        // survives a rebuild that brings new row objects.
        selected = single ? row.battle_id == m_SelectedData->battle_id : row.id == m_SelectedData->id;
        // The list takes over the chosen battle's commanders from its cell. While the chosen row
        // is in no cell, the last copy stays.
        if (selected && !single) m_SPBushoList = cell->GetSPBushoList();
    }
    cell->SetSelected(selected);
    using eSortieState = BattleTableListCellController::eSortieState;
    eSortieState side = eSortieState::eNone;
    const BattleEntryInfo::BattleInfo& entry = single ? BattleEntryInfo::single() : BattleEntryInfo::normal();
    // The entry counts only with its regulation present. A single entry is matched by battle id,
    // any other by its field id against the row's id.
    const bool mine = entry.isEntry && (single ? entry.regulation && entry.regulation->battle_id == row.battle_id
                                               : entry.regulation && entry.battleFieldId() == row.id);
    // A side other than 1 or 2 leaves the mark hidden, even on the lord's own battle.
    if (mine && entry.battleEntrySide == 1) side = eSortieState::eEast;
    if (mine && entry.battleEntrySide == 2) side = eSortieState::eWest;
    cell->SetSortie(side);
}

void BattleTableListController::UpdateSelectedDisp() {
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) UpdateSelectedDisp(c, GetDataIndex(c));
}

BattleTableListController::RegulationPtr BattleTableListController::GetPushedButtonData(
    const Ref<SceneObject>& button) const {
    if (m_CurrentRegulationList.empty() || !button) return nullptr;
    for (int c = 0; c < static_cast<int>(m_ButtonArray.size()); ++c) {
        if (!m_ButtonArray[c] || m_ButtonArray[c]->Object() != button) continue;
        // A cell shows different rows as the list scrolls, so the press is traced from button to
        // cell and then to the row that the cell holds now. A cell without a row gives null.
        const int data = GetDataIndex(c);
        return data >= 0 && data < GetRegulationCount() ? m_CurrentRegulationList[data] : nullptr;
    }
    return nullptr;
}

std::optional<BattleTableListController::ClassData> BattleTableListController::GetPushedClassButtonData(
    const Ref<SceneObject>& button) const {
    if (m_ClassList.empty() || !button) return std::nullopt;
    for (int c = 0; c < static_cast<int>(m_ButtonClassArray.size()); ++c) {
        if (!m_ButtonClassArray[c] || m_ButtonClassArray[c]->Object() != button) continue;
        const int data = GetDataIndex(c);
        // The header is returned as a copy, so it stays valid after CreateClassList clears the
        // vector.
        if (data >= 0 && data < static_cast<int>(m_ClassList.size())) return m_ClassList[data];
    }
    return std::nullopt;
}

void BattleTableListController::RestartScrollBar() {
    if (!m_ScrollBar || !m_ScrollBar->Object()->IsActive()) return;
    // Only a bar that is active reaches this point, so the switch off and on leaves it shown.
    m_ScrollBar->SetActive(false);
    m_ScrollBar->SetActive(true);
}

Ref<SceneObject> BattleTableListController::FirstCell() const {
    // The answer comes from the pool in use: a battle cell, or a header while classes are shown.
    // An empty pool or an unset first cell gives an empty reference, which the caller has to test.
    if (m_DispItem == eItem::MCategory) {
        return m_ButtonArray.empty() || !m_ButtonArray[0] ? Ref<SceneObject>() : m_ButtonArray[0]->Object();
    }
    return m_ButtonClassArray.empty() || !m_ButtonClassArray[0] ? Ref<SceneObject>() : m_ButtonClassArray[0]->Object();
}

}  // namespace tw
