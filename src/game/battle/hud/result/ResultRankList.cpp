/*
 * Turns a battle's ranking into rows, shows them in the cells and carries a friend request from
 * the touch to its reply. The rows are chosen by ChooseRows, stored by SetRankDataArray and shown
 * by AfterSetup, in that order. A touch records the index of its row, and the balloon, the request
 * and the reply all find the player through that index. AfterUpdateMain polls the balloon and the
 * error window, while m_State keeps touches out until a request is settled.
 */
#include "game/battle/hud/result/ResultRankList.h"

#include <algorithm>

#include "game/api/FriendApi.h"
#include "game/cards/UnitIcon.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/friends/FriendTableBalloonController.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/PartShown.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_result.h"
#include "messages/friends.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;

// Also the index where the search for the player's own row begins, so the two loops in ChooseRows
// do not read the same entry twice.
constexpr int kTopRows = 3;
constexpr const char* kDialogTitle = "UI_main_text_030";
constexpr Color kOwnName = Color::FromBytes(255, 235, 4);
constexpr Color kOtherName = Color::FromBytes(255, 255, 255);

int LocalPlayer() {
    return LocalSaveDataManager::GetSystemData().playerID;
}

}  // namespace

DEFINE_COMPONENT(ResultRankListCellController) {
    BINDS(m_Icon, m_LabelName, m_LabelLevel, m_LabelPoint, m_LabelRank, m_SpriteCorps, m_SpriteRank);
}

DEFINE_COMPONENT(ResultRankListController) {
    BINDS(m_ButtonArray, m_Balloon, m_TouchBlocker);
    HANDLERS(OnClickButton);
}

// Remembers the layout height of each rank label before UpdateCell moves any. A missing cell or
// label still adds a 0, so that the index here stays the index in m_ButtonArray.
void ResultRankListController::Awake() {
    for (const Ref<ResultRankListCellController>& cell : m_ButtonArray) {
        m_rankLabelY.push_back(cell && cell->m_LabelRank ? cell->m_LabelRank->Object()->LocalPosition().y : 0);
    }
}

// Works on its arguments alone and gets the units through `unitsOf`. With five entries and the
// local player at index 4, the rows come from indices 0, 1, 2 and 4; with the player at index 1
// they come from 0, 1 and 2.
ResultRankListController::Rows ResultRankListController::ChooseRows(const std::vector<RDHTypes::BattleRanking>& ranking,
                                                                    int localPlayer, const UnitsOf& unitsOf) {
    Rows rows;
    // The player's unit of the lowest deck number stands for the player; a player without units has no row.
    const auto add = [&](const RDHTypes::BattleRanking& entry) {
        BattleUnitManager::List units = unitsOf(entry.playerId);
        // Null entries have to go before the sort, which reads deckID through each pointer.
        std::erase(units, nullptr);
        if (units.empty()) return false;
        std::ranges::stable_sort(units, {}, &BattleUnit::deckID);
        const BattleUnit& unit = *units.front();
        // The rank is the id of the ranking entry, not its position in the list. A card level of 0
        // is stored as 1.
        rows.push_back({.userID = unit.userID,
                        .deckID = unit.deckID,
                        .name = unit.user_name,
                        .level = unit.userLv,
                        .corps = unit.corps,
                        .cardID = unit.unitID,
                        .cardLevel = std::max(1, unit.unitLv),
                        .score = entry.score,
                        .rank = entry.id});
        return true;
    };
    bool ownSeen = false;
    for (int i = 0; i < std::min<int>(kTopRows, ranking.size()); ++i) {
        // Noted before the row is added, so a local player in the top three who has no units is
        // not searched for again below.
        ownSeen = ownSeen || ranking[i].playerId == localPlayer;
        // A player without units ends the top rows here; the next one does not move up.
        if (!add(ranking[i])) break;
    }
    if (ownSeen) return rows;
    for (size_t i = kTopRows; i < ranking.size(); ++i) {
        if (ranking[i].playerId != localPlayer) continue;
        add(ranking[i]);
        break;
    }
    return rows;
}

// Changes no cell. AfterSetup has to follow, as it redraws the list and drops the index that was
// chosen in the earlier rows.
void ResultRankListController::SetRankDataArray(Rows rows) {
    m_Rows = std::move(rows);
}

void ResultRankListController::AfterSetup() {
    Object()->SetActive(true);
    m_Answer = eAnswer::eNone;
    m_State = eState::eMain;
    UpdateCell();
    m_SelectedDataIndex = -1;
}

// The pointer leads into m_Rows and holds only until the rows are replaced. The selection survives
// the closing of the balloon, which lets the reply to a request, or whoever takes the eDeckDetail
// answer, still find the row.
const ResultRankListController::Row* ResultRankListController::SeletedUnit() const {
    if (m_SelectedDataIndex < 0 || m_SelectedDataIndex >= std::ssize(m_Rows)) return nullptr;
    return &m_Rows[m_SelectedDataIndex];
}

// Cell i shows row i, and OnClickButton relies on that. With four cells and two rows the last two
// cells are hidden; rows beyond the last cell are not shown.
void ResultRankListController::UpdateCell() {
    for (int i = 0; i < std::ssize(m_ButtonArray); ++i) {
        const Ref<ResultRankListCellController>& cell = m_ButtonArray[i];
        if (!cell) continue;
        const bool shown = i < std::ssize(m_Rows);
        cell->Object()->SetActive(shown);
        if (!shown) continue;
        Fill(*cell, m_Rows[i]);
        // From where the layout put the label, so that a second result does not move it further.
        if (cell->m_LabelRank && i < std::ssize(m_rankLabelY)) {
            Vector3 at = cell->m_LabelRank->Object()->LocalPosition();
            // A layout height of 20 gives 16 on each call.
            at.y = m_rankLabelY[i] - RANK_LABEL_DROP;
            cell->m_LabelRank->Object()->SetLocalPosition(at);
        }
    }
}

void ResultRankListController::Fill(ResultRankListCellController& cell, const Row& row) {
    if (cell.m_Icon) cell.m_Icon->Set(row.cardID, row.cardLevel, false, 0, 0, 0, 0, 0);
    if (cell.m_LabelName) {
        cell.m_LabelName->SetPlainText(row.name);
        cell.m_LabelName->SetColor(row.userID == LocalPlayer() ? kOwnName : kOtherName);
    }
    if (cell.m_LabelLevel) cell.m_LabelLevel->SetText("城主レベル " + std::to_string(row.level));
    // The score is shown tenfold: 123 reads 1230.
    if (cell.m_LabelPoint) cell.m_LabelPoint->SetText(std::to_string(row.score * 10));
    if (cell.m_SpriteCorps) {
        cell.m_SpriteCorps->Object()->SetActive(true);
        // Each value other than East, not just one opposing army, gets the "01" sprite.
        cell.m_SpriteCorps->SetSpriteName(row.corps != BattleUtil::eCorps::East ? "UI_battle_army_01"
                                                                                : "UI_battle_army_00");
    }
    // The rank is written as text in every row, so the rank sprite stays hidden.
    if (cell.m_SpriteRank) cell.m_SpriteRank->Object()->SetActive(false);
    if (cell.m_LabelRank) {
        cell.m_LabelRank->Object()->SetActive(true);
        cell.m_LabelRank->SetText(std::to_string(row.rank) + "位");
    }
}

// Takes a touch on a cell or on something inside it. It does nothing while a request or its error
// is pending, and the player's own row opens no balloon.
void ResultRankListController::OnClickButton(Ref<SceneObject> touched) {
    if (m_State != eState::eMain || !touched || !m_Balloon) return;
    const auto found = std::ranges::find_if(m_ButtonArray, [&](const Ref<ResultRankListCellController>& cell) {
        return cell && (cell->Object() == touched || touched->IsInside(cell->Object()));
    });
    const auto index = found - m_ButtonArray.begin();
    if (found == m_ButtonArray.end() || index >= std::ssize(m_Rows)) return;
    const Row& row = m_Rows[index];
    if (row.userID == LocalPlayer()) return;
    // Has to be set before RefreshProposeButton, which looks the row up through this index.
    m_SelectedDataIndex = static_cast<int>(index);
    m_Balloon->SetDispState(FriendTableBalloonController::eDispState::eBattleUnitTable);
    m_Balloon->SetName(row.name);
    m_Balloon->SetWorldPosY((*found)->Object()->Position().y);
    RefreshProposeButton();
    m_Balloon->Open();
}

void ResultRankListController::RefreshProposeButton() {
    const Row* row = SeletedUnit();
    const Ref<SceneObject> object = m_Balloon ? m_Balloon->Object()->FindRecursive("Button1") : nullptr;
    const Ref<Button> propose = ComponentOf<Button>(object);
    if (!row || !propose) return;
    // Already allied, or a request pending either way: nothing more to ask.
    const auto known = GlobalData::GetInstance().SearchFriendData(row->userID);
    // Available for a player who is not in the friend data, or who is there with the state None.
    propose->SetAvailable(!known || known->state == GameServer::eFriendState::None);
}

// Moves the list on by one step per call. An error waits for its dismissal, a running request
// waits for CallBackFriendPropose, and only eMain listens to the balloon.
void ResultRankListController::AfterUpdateMain() {
    switch (m_State) {
        case eState::eErrorFriend: {
            // The result's own step waits on the same shared window and may close it first; that answers the
            // error too, or the list would stay greyed under its blocker.
            if (!m_Error.Dismissed()) return;
            // Undoes what CallBackFriendPropose did to the dimmer. Invalid means that it did not
            // touch it, so there is nothing to put back.
            if (CommonBlackBoardController::Instance && m_dimmedBeforeError != clsCommonDefine::eLayer::Invalid)
                CommonBlackBoardController::Instance->ExclusiveDisp(m_dimmedBeforeError);
            PartShown::Show(m_TouchBlocker, false);
            m_State = eState::eMain;
            return;
        }
        case eState::eWaitFriendPropose: return;
        case eState::eMain: break;
    }
    if (!m_Balloon) return;
    const auto windowState = m_Balloon->GetWindowState();
    // While the balloon is neither fully open nor closed, the button is set again on each call, so
    // a friend state that changes meanwhile still counts.
    if (windowState != CommonWindowController::eWindowState::eClose &&
        windowState != CommonWindowController::eWindowState::eOpen)
        RefreshProposeButton();
    using eBalloon = FriendTableBalloonController::eAnswer;
    switch (kit::AnswerOnceOpen(m_Balloon)) {
        case eBalloon::eDeckDetail:
            m_Balloon->Close();
            // Stays until GetAnswer takes it, which also clears it, so one touch is reported once.
            m_Answer = eAnswer::eDeckDetail;
            break;
        case eBalloon::eFriendPropose: {
            const Row* row = SeletedUnit();
            if (!row) break;
            GameServer::Friend::Propose(Bind(this, &ResultRankListController::CallBackFriendPropose),
                                        {.playerId = row->userID}, GameServer::eRetry::None);
            // From here the blocker stays up until the request succeeds or its error is dismissed,
            // while the busy sign ends with the reply in either case.
            m_State = eState::eWaitFriendPropose;
            kit::ShowBusy(true);
            PartShown::Show(m_TouchBlocker, true);
            m_Balloon->Close();
            break;
        }
        case eBalloon::eClose: m_Balloon->Close(); break;
        default: break;
    }
}

// Ends the wait that AfterUpdateMain began. Success goes straight back to eMain; a failure goes
// through eErrorFriend, with the touch blocker left up until the message is dismissed.
void ResultRankListController::CallBackFriendPropose(RDHBase& reply) {
    kit::ShowBusy(false);
    const Row* row = SeletedUnit();
    if (!reply.IsErrorHappened() && reply.Succeeded()) {
        // AfterSetup may have cleared the selection while the request ran. Then no friend data is
        // changed, but the list still becomes usable again.
        if (row) {
            GlobalData& global = GlobalData::GetInstance();
            // An entry is added only for a player not yet in the list, so none is doubled.
            // UpdateFriendState below then covers one that was there with another state.
            // RefreshProposeButton reads this data and turns the button off for that player.
            if (!global.SearchFriendData(row->userID)) {
                auto ally = std::make_shared<RDHTypes::Friendship>();
                ally->level = row->level;
                ally->name = row->name;
                ally->playerId = row->userID;
                ally->state = GameServer::eFriendState::Proposing;
                global.friendList.push_back(std::move(ally));
            }
            global.UpdateFriendState(row->userID, GameServer::eFriendState::Proposing);
        }
        PartShown::Show(m_TouchBlocker, false);
        m_State = eState::eMain;
        return;
    }
    using enum eResult;
    // When the call itself failed, its resultCode is not consulted and the unknown-error text is
    // shown.
    const eResult code = reply.IsErrorHappened() ? UNKNOWN_ERROR : reply.resultCode;
    std::string text;
    if (code == INVALID_FRIENDSHIP_STATE || code == FRIENDSHIP_NOT_FOUND || code == FRIEND_NOT_FOUND)
        text = GameMessage::Get(Msg::FriendCastle_Error_FriendShip);
    else if (code == MAIL_NOT_FOUND)
        text = GameMessage::Get(Msg::FriendCastle_Error_Mail);
    else if (code == UNKNOWN_ERROR)
        text = GameMessage::Get(Msg::FriendCastle_Error_Unknown);
    else
        text = eResultExtension::ToMessageString(code);
    // The dimmer goes in front of the result and back to its own layer afterwards. While the result window has put
    // it aside for itself it stays so: brought forward and back it would cover the result, which then takes no touch.
    using eDimmer = CommonBlackBoardController::eState;
    const Ref<CommonBlackBoardController>& dimmer = CommonBlackBoardController::Instance;
    const bool dimmed = dimmer && (dimmer->GetState() == eDimmer::eDisp || dimmer->GetState() == eDimmer::eDisping);
    // The layer has to be read before ExclusiveDisp below asks for another one, because
    // AfterUpdateMain hands this value back.
    m_dimmedBeforeError = dimmed ? dimmer->GetDispLayer() : clsCommonDefine::eLayer::Invalid;
    if (dimmed) dimmer->ExclusiveDisp(clsCommonDefine::UiFrontGame);
    m_Error.Open(text, kDialogTitle);
    m_State = eState::eErrorFriend;
}

}  // namespace tw
