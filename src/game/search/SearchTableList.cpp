/*
 * Shows searches in a small ring of reused cells. The list controller turns a cell's place into a
 * data index, looks the search up in the search manager and hands it to the cell, which makes
 * texts, colours and sprites of it and its master row. FirstUpdateData writes what a search's row
 * and limited mission decide and UpdateData what its state decides, so a cell that is given
 * another search needs both. The controller's Setup comes first, since it clears what the cells
 * remember and lays out the ring. From then on a cell finds its search again by id in each Update.
 */
#include "game/search/SearchTableList.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/core/LocalClock.h"
#include "game/data/MissionData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/GameMessage.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "game/search/SearchShared.h"
#include "game/search/SearchTexts.h"
#include "game/ui/ScreenKit.h"
#include "messages/search.h"
#include "widgets/Label.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using State = SearchData::State;

constexpr Color kTabSelectedText = Color::FromBytes(104, 27, 0);
constexpr Color kTabText = Color::FromBytes(255, 241, 148);
// The quick info moves up and shrinks to make room for the attempts line of a limited search.
constexpr Vector3 kQuickInfoWithMission{-216, 2, 0};
constexpr Vector3 kQuickInfoAlone{-216, -8, 0};
constexpr float kQuickInfoWithMissionSize = 16;
constexpr float kQuickInfoAloneSize = 18;

/// The subtitle of a route, 1 to 5; empty when the row lacks it.
std::string RouteTitle(const SearchRow& row, int level) {
    // Levels count from 1, so level 3 reads m_SubTitle[2]; level 0 or one beyond the array gives
    // an empty title instead of reading outside it.
    return level >= 1 && level <= std::ssize(row.m_SubTitle) ? row.m_SubTitle[level - 1] : std::string();
}

/// The route line that the list and its messages share: commander, route number and route title.
std::string RouteText(GameMessage::eID id, const SearchData& data, const SearchRow& row) {
    using GameMessage::eKeyword;
    return GameMessage::Get(id, {{eKeyword::STR1, PlayerData().GetCommanderName(data.m_iDeckNo)},
                                 {eKeyword::NUM1, std::to_string(data.m_iLevel)},
                                 {eKeyword::STR2, RouteTitle(row, data.m_iLevel)}});
}

// States that look alike to the player share a mark: a finished battle counts as searching again.
// Null, as for Invalid, tells the caller to leave the sprite as it is.
const char* MarkOf(State state) {
    switch (state) {
        case State::None: return SearchTableListCellController::SEARCH_ICON_NAME_ENABLE;
        case State::Started:
        case State::Battle_End: return SearchTableListCellController::SEARCH_ICON_NAME_SEARCHING;
        case State::Battle: return SearchTableListCellController::SEARCH_ICON_NAME_BATTLE;
        case State::End:
        case State::GetReward: return SearchTableListCellController::SEARCH_ICON_NAME_END;
        default: return nullptr;
    }
}

}  // namespace

DEFINE_COMPONENT(SearchTableListCellController) {
    BINDS(m_LabelTitle, m_LabelInfo, m_SpriteBG, m_StateIcon, m_LabelRewardZeni, m_LabelRewardKome,
          m_LabelRewardBattlePoint, m_LabelQuickInfo, m_LimitChallengeObject, m_LabelLimitChallenge, m_LockObject);
}

DEFINE_COMPONENT(SearchTableTab) {
    BINDS(m_Label, m_TabBG);
}

DEFINE_COMPONENT(SearchTableListController) {
    BINDS(m_GridIcon, m_ButtonArray);
}

// ---- A cell ----

void SearchTableListCellController::Setup() {
    if (m_SpriteBG) m_SpriteBG->SetSpriteName(SPRITENAME_DESELECTED);
    if (m_LabelTitle) m_LabelTitle->SetColor(TITLETEXT_COLOR_DESELECTED);
    if (m_LabelQuickInfo) m_LabelQuickInfo->SetColor(QUICKINFOTEXT_COLOR_DESELECTED);
    // With the state forgotten, the next UpdateData sees a change and writes the state text again.
    // The id of -1 keeps Update idle until a search is handed over.
    m_eState = State::Invalid;
    m_eSearchID = -1;
}

// Joins the route line, the caption of the time left and the time itself. The difference is passed
// on unclamped, so it is zero or negative once the return date has come. Without a master row the
// text is empty.
std::string SearchTableListCellController::SearchingText(const SearchData& data, DateTime now) {
    const SearchParam::Ptr row = SearchParam::Get(data.m_eID);
    if (!row) return {};
    return RouteText(Msg::SearchText_List_Search, data, *row) +
           GameMessage::Get(Msg::SearchText_Detail_TimeLimit_rest) + SearchTexts::RestTime(data.m_ReturnDate - now);
}

void SearchTableListCellController::UpdateData(const SearchData& data, bool loopList) {
    m_eSearchID = data.m_eID;
    const SearchParam::Ptr row = SearchParam::Get(data.m_eID);
    if (!row) return;
    if (m_LabelTitle) m_LabelTitle->SetText(row->m_Name);
    // A ring cell can pass from one search to another in the same state, where comparing states
    // finds no change. If both are in Battle, with decks 1 and 2, the label would go on naming the
    // commander of deck 1; `loopList` forces the rewrite.
    if ((data.m_eState != m_eState || loopList) && m_LabelInfo) {
        m_LabelInfo->Object()->SetActive(true);
        m_eState = data.m_eState;
        switch (data.m_eState) {
            case State::None:
                m_LabelInfo->SetText(GameMessage::Get(Msg::SearchText_List_Enable));
                m_LabelInfo->SetColor(TIMETEXT_COLOR_ENABLE);
                break;
            case State::Started:
            // Only the colour is set here; the text holds a running time and is written below on
            // each call.
            case State::Battle_End: m_LabelInfo->SetColor(TIMETEXT_COLOR_SEARCH); break;
            case State::Battle:
                m_LabelInfo->SetText(GameMessage::Get(Msg::SearchText_List_Battle, GameMessage::eKeyword::STR1,
                                                      PlayerData().GetCommanderName(data.m_iDeckNo)));
                m_LabelInfo->SetColor(TIMETEXT_COLOR_BATTLE);
                break;
            case State::End:
            case State::GetReward:
                m_LabelInfo->SetText(RouteText(Msg::SearchText_List_End, data, *row));
                m_LabelInfo->SetColor(TIMETEXT_COLOR_END);
                break;
            default: break;  // A lapsed search keeps what it showed.
        }
    }
    // Stands outside the check for a changed state because the time left moves on while the state
    // stays the same.
    if ((data.m_eState == State::Started || data.m_eState == State::Battle_End) && m_LabelInfo) {
        m_LabelInfo->SetText(SearchingText(data, LocalClock::GetNowTime()));
    }
    if (const char* mark = MarkOf(m_eState); mark && m_StateIcon) m_StateIcon->SetSpriteName(mark);
}

void SearchTableListCellController::FirstUpdateData(const SearchData& data) {
    const SearchParam::Ptr row = SearchParam::Get(data.m_eID);
    if (!row) return;
    if (m_LabelQuickInfo) m_LabelQuickInfo->SetText(SearchTexts::QuickInfo(*row));
    using Route = SearchParam::RootData;
    // The reward labels share this path and differ only in the field that the passed function
    // reads from a route.
    const auto range = [&](auto value) { return SearchTexts::RangeText(SearchTexts::RangeOver(*row, value)); };
    if (m_LabelRewardZeni) m_LabelRewardZeni->SetText(range([](const Route& r) { return r.m_RewardZeni; }));
    if (m_LabelRewardKome) m_LabelRewardKome->SetText(range([](const Route& r) { return r.m_RewardRice; }));
    if (m_LabelRewardBattlePoint)
        m_LabelRewardBattlePoint->SetText(range([](const Route& r) { return r.m_RewardPoint; }));

    // Null for a search without a limited mission. The lock and the attempts line are then hidden,
    // and the quick info takes its larger, lower form.
    const auto mission =
        UserDataManager::Instance().GetMissionManager().GetLimitChallengeMissionDataOfSearch(data.m_eID);
    // The lock appears at 0 attempts left and is gone again at 1.
    SearchShared::Show(m_LockObject, mission && mission->GetData(MissionManager::kChallengesLeft) < 1);
    SearchShared::Show(m_LimitChallengeObject, mission != nullptr);
    if (mission && m_LabelLimitChallenge) {
        // If the mission's master row is missing, the total is written as 0, so two attempts left
        // read 2/0.
        const auto missionRow = MissionParam::Get(mission->GetID());
        m_LabelLimitChallenge->SetText(fmt::format("挑戦可能回数　{}/{}",
                                                   mission->GetData(MissionManager::kChallengesLeft),
                                                   missionRow ? missionRow->m_LimitChallengeNum : 0));
    }
    // Both forms are written out, not just the limited one, because a reused cell may still have
    // the position and size of the search it showed before.
    if (m_LabelQuickInfo) {
        m_LabelQuickInfo->Object()->SetLocalPosition(mission ? kQuickInfoWithMission : kQuickInfoAlone);
        m_LabelQuickInfo->SetFontSize(mission ? kQuickInfoWithMissionSize : kQuickInfoAloneSize);
    }
}

// Touches the object only when its active state differs, so refilling a cell that is already shown
// does not switch it again.
void SearchTableListCellController::SetDisp(bool flg) {
    if (Object()->IsActive() != flg) Object()->SetActive(flg);
}

void SearchTableListCellController::SetSelected(bool flg) {
    if (m_SpriteBG) m_SpriteBG->SetSpriteName(flg ? SPRITENAME_SELECTED : SPRITENAME_DESELECTED);
    if (m_LabelTitle) m_LabelTitle->SetColor(flg ? TITLETEXT_COLOR_SELECTED : TITLETEXT_COLOR_DESELECTED);
    if (m_LabelQuickInfo)
        m_LabelQuickInfo->SetColor(flg ? QUICKINFOTEXT_COLOR_SELECTED : QUICKINFOTEXT_COLOR_DESELECTED);
}

// Looks the search up by id on each call instead of keeping a pointer, so it follows the manager's
// present data. Passing false leaves the state text alone until the state changes.
void SearchTableListCellController::Update() {
    if (m_eSearchID < 0) return;
    if (const auto data = SearchShared::Searches().GetData(m_eSearchID)) UpdateData(*data, false);
}

// ---- A tab ----

void SearchTableTab::Enable() {
    if (m_TabBG) m_TabBG->SetSpriteName(SPRITENAME_TAB_ACTIVE);
    if (m_Label) kit::PaintTabCaption(*m_Label, kTabSelectedText, true);
}

void SearchTableTab::Disable() {
    if (m_TabBG) m_TabBG->SetSpriteName(SPRITENAME_TAB_PASSIVE);
    if (m_Label) kit::PaintTabCaption(*m_Label, kTabText, false);
}

void SearchTableTab::SetLabel(const std::string& strLabel) {
    if (m_Label) m_Label->SetText(strLabel);
}

// ---- The list ----

void SearchTableListController::Start() {
    if (m_ScrollBar) {
        // The callback keeps a Ref and tests it before use, so a scroll that arrives after the
        // list is gone does nothing.
        m_ScrollBar->onScroll = [self = Ref<SearchTableListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

// Counts the manager's current open-type list, so that list has to be built before Setup(-1) or a
// redraw.
int SearchTableListController::ListCount() const {
    return SearchShared::Searches().GetOpenTypeListCount();
}

void SearchTableListController::Setup(int search_id) {
    SearchShared::Show(m_GridIcon, true);
    for (const auto& cell : m_ButtonArray) {
        if (cell) cell->Setup();
    }
    for (int c = 0; c < std::ssize(m_ButtonArray); ++c) {
        if (!m_ButtonArray[c]) continue;
        // Places a cell by its centre, running downwards: cell 0 lies at -92.5 and cell 1 at
        // -277.5 with a height of 185.
        m_ButtonArray[c]->Object()->SetLocalPosition(
            {0, -static_cast<float>(CELLHEIGHT_ICON) * (static_cast<float>(c) + 0.5F), 0});
    }
    const int count = search_id == -1 ? ListCount() : 1;
    if (m_DraggablePanel) {
        // The momentum is stopped before the position is reset, so that a swipe still rolling does
        // not carry the new list away from its top.
        m_DraggablePanel->SetCurrentMomentum(Vector3(0));
        m_DraggablePanel->ResetPosition();
        SetupRoop(count, CELLNUM_ICON, CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON,
                  m_DraggablePanel->GetPanel()->ClipRange(), ScrollType::eVertical);
        m_DraggablePanel->InvalidateBounds();
    }
    if (search_id == -1) {
        UpdateCell();
    } else {
        // A single search is fetched by its id and does not depend on the open-type list or the
        // chosen tab.
        ForceUpdateCell(search_id);
    }
}

void SearchTableListController::UpdateCell() {
    for (int c = 0; c < std::ssize(m_ButtonArray); ++c) UpdateCell(c, GetDataIndex(c));
}

void SearchTableListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= std::ssize(m_ButtonArray) || !m_ButtonArray[cellIndex]) return;
    SearchTableListCellController& cell = *m_ButtonArray[cellIndex];
    // An index outside the list gives null, which hides the cell. With three searches, a cell at
    // data index 3 is hidden.
    const auto data =
        dataIndex >= 0 && dataIndex < ListCount() ? SearchShared::Searches().GetOpenTypeData(dataIndex) : nullptr;
    cell.SetDisp(data != nullptr);
    if (!data) return;
    cell.FirstUpdateData(*data);
    // True because the ring may have shown another search in this cell just before.
    cell.UpdateData(*data, true);
}

void SearchTableListController::ForceUpdateCell(int search_id) {
    for (int c = 0; c < std::ssize(m_ButtonArray); ++c) {
        if (m_ButtonArray[c]) m_ButtonArray[c]->SetDisp(c == 0);
    }
    const auto data = SearchShared::Searches().GetData(search_id);
    if (m_ButtonArray.empty() || !m_ButtonArray[0] || !data) return;
    m_ButtonArray[0]->FirstUpdateData(*data);
    // False is enough after Setup, which has cleared the cell's state, so the text is still
    // written.
    m_ButtonArray[0]->UpdateData(*data, false);
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

// Compares ids and not pointers; null data deselects the cells it visits. With eight cells and 3
// searches it visits cells 0 to 2, with 20 searches all eight.
void SearchTableListController::UpdateSelectedDisp(const SearchData* data) {
    const int count = std::min<int>(ListCount(), std::ssize(m_ButtonArray));
    for (int c = 0; c < count; ++c) {
        if (!m_ButtonArray[c]) continue;
        const auto shown = SearchShared::Searches().GetOpenTypeData(GetDataIndex(c));
        m_ButtonArray[c]->SetSelected(data && shown && shown->m_eID == data->m_eID);
    }
}

// The id is not needed, since a single search always sits in cell 0.
void SearchTableListController::ForceUpdateSelectedDisp(int /*search_id*/) {
    for (int c = 0; c < std::ssize(m_ButtonArray); ++c) {
        if (m_ButtonArray[c]) m_ButtonArray[c]->SetSelected(c == 0);
    }
}

std::shared_ptr<SearchData> SearchTableListController::GetPushedButtonData(const Ref<SceneObject>& button) const {
    for (int c = 0; c < std::ssize(m_ButtonArray); ++c) {
        if (!m_ButtonArray[c] || m_ButtonArray[c]->Object() != button) continue;
        // The cell's place in the array is not its place in the list once the ring has scrolled,
        // so it is translated before the lookup. A button that belongs to no cell, or a cell
        // without data, gives null.
        const int data = GetDataIndex(c);
        return data >= 0 && data < ListCount() ? SearchShared::Searches().GetOpenTypeData(data) : nullptr;
    }
    return nullptr;
}

}  // namespace tw
