/*
 * Fills one recycled row of a player list from whichever record the list holds: an ally or helper,
 * a letter, a received like, or a battle unit. Each UpdateData overload runs the same small Show
 * helpers and must set or clear every part that another kind of record may have left behind. The
 * relation label is the exception: its position comes from UpdateData, its text from SetDispState,
 * so the owner calls UpdateData first and SetDispState after it. Parts that a layout may omit are
 * tested for null before use, while the icon, level, name and relation label are taken as present.
 */
#include "game/friends/FriendTableCellController.h"

#include <fmt/format.h>

#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/detail/HelperUnitData.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendTime.h"
#include "game/master/CardData.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eState = CastleList::eState;

constexpr const char* kLevelCaption = "城主レベル : ";
constexpr const char* kLoginCaption = "最終ログイン : ";
constexpr const char* kReceivedCaption = "受信 : ";
constexpr const char* kSentCaption = "送信 : ";
constexpr const char* kMailRead = "UI_main_mail_01";
constexpr const char* kMailUnread = "UI_main_mail_00";
constexpr Vector3 kLabelScale{28, 28, 1};
constexpr Vector3 kHelperLabelPos{-34, -26, 0};
constexpr Vector3 kHelperLabelScale{26, 26, 1};
constexpr Vector3 kVisitLabelPos{164, -20, 0};

// Normal and mail rows fall to the default and get an empty text, which clears the label that the
// previous record left in the cell.
const char* RelationText(FriendTableCellController::eDispState state) {
    using D = FriendTableCellController::eDispState;
    switch (state) {
        case D::eApplication: return "承認待ち";
        case D::eProposed: return "盟友申請中";
        case D::eAccepted: return "盟友";
        default: return "";
    }
}

}  // namespace

DEFINE_COMPONENT(FriendTableCellController) {
    BINDS(m_Icon, m_LabelLevel, m_LabelName, m_LabelWaitApproval);
    // The parts that a layout may leave out.
    SETTINGS(m_LabelLogin, m_SpriteMail, m_SpriteIine, m_SpriteFavorite, m_SpriteNew, m_Introduction,
             m_LabelIntroduction, m_LableSoldier, m_LableAttack, m_LableDefense, m_LableIntelligence, m_SpriteIcon);
}

void FriendTableCellController::ShowIcon(int id, int level, int breaks, int pBreaks, int spBreaks, int arousal) {
    m_Icon->UpdateData(ShownCommander(id, level,
                                      {.limitBreaks = breaks,
                                       .premiumLimitBreaks = pBreaks,
                                       .superPremiumLimitBreaks = spBreaks,
                                       .arousal = arousal}));
}

void FriendTableCellController::ShowLevel(int level) {
    m_LabelLevel->SetText(fmt::format("{}{}", kLevelCaption, level));
}

// The liked mark has the same x of 232.8 in both layouts, so `avoid` moves only the favourite
// mark, from 180.9 to 15.
void FriendTableCellController::ShowMarksAt(bool avoid) {
    if (m_SpriteIine) m_SpriteIine->Object()->SetLocalPosition(avoid ? IINE_ICON_AVOID_POS : IINE_ICON_DEFAULT_POS);
    if (m_SpriteFavorite) {
        m_SpriteFavorite->Object()->SetLocalPosition(avoid ? FAVORITE_ICON_AVOID_POS : FAVORITE_ICON_DEFAULT_POS);
    }
}

// The box is switched on here because the helper list switches it off and the same cell may be
// filled again for another list.
void FriendTableCellController::ShowIntroduction(const std::string& text) {
    if (m_Introduction) m_Introduction->SetActive(true);
    if (m_LabelIntroduction) m_LabelIntroduction->SetPlainText(text);
}

// Both position and scale are set on every fill, since a helper row uses a smaller label in
// another place and the next record must not inherit it.
void FriendTableCellController::ShowLabelAt(Vector3 position, Vector3 scale) {
    m_LabelWaitApproval->Object()->SetLocalPosition(position);
    m_LabelWaitApproval->Object()->SetLocalScale(scale);
}

void FriendTableCellController::ShowFigures(const HelperUnitData* unitdata) {
    // The table keeps pointers to the label members, so that one loop can skip those missing from
    // the layout. The zeros for a null `unitdata` are never shown: in that case the labels are
    // hidden and their text is left alone.
    const std::pair<const Ref<Label>*, int> figures[] = {
        {&m_LableSoldier, unitdata ? unitdata->soldier() : 0},
        {&m_LableAttack, unitdata ? unitdata->attack() : 0},
        {&m_LableDefense, unitdata ? unitdata->defense() : 0},
        {&m_LableIntelligence, unitdata ? unitdata->intelligence() : 0}};
    for (const auto& [label, value] : figures) {
        if (!*label) continue;
        (*label)->Object()->SetActive(unitdata != nullptr);
        if (unitdata) (*label)->SetText(std::to_string(value));
    }
    if (m_SpriteIcon) m_SpriteIcon->SetActive(unitdata != nullptr);
}

// `unitdata` and `bFriendCastle` each change the layout. A helper row hides all three marks and
// moves the relation label to the helper place; a town row hides the liked mark, drops the login
// caption and uses the visit place. If both were given, the helper place would win.
void FriendTableCellController::UpdateData(const RDHTypes::Friendship& data, eState listState,
                                           const HelperUnitData* unitdata, bool bFriendCastle) {
    using PartShown::Show;
    const PlayerDataManager& player = PlayerData();
    // The liked flag comes from the session's own friend list and not from `data`, so a player who
    // is not found there shows no mark.
    const GlobalData::FriendPtr known = GlobalData::GetInstance().SearchFriendData(data.playerId);
    Show(m_SpriteIine, known && known->liked && !bFriendCastle && !unitdata);
    // An ally counts as new until AddOldFriend records him, which the list does when his row is
    // first touched. Only the ally table shows the mark.
    Show(m_SpriteNew, listState == eState::eFriendTable && !player.IsOldFriend(data.playerId) && !unitdata);
    Show(m_SpriteFavorite,
         player.IsFavoriteFriend(data.playerId) && listState != eState::eFriendApplication && !unitdata);
    ShowMarksAt(listState == eState::eFriendTop);
    ShowIcon(data.commanderId, data.commanderLevel, data.commanderBreakCount, data.p_commanderBreakCount,
             data.sp_commanderBreakCount, data.commanderArousal);
    m_LabelName->SetPlainText(data.name);
    ShowLevel(data.level);
    if (m_LabelLogin) {
        m_LabelLogin->SetText(
            fmt::format("{}{}", bFriendCastle ? "" : kLoginCaption, FriendTime::Elapsed(data.lastLoginAt)));
    }
    ShowFigures(unitdata);
    if (unitdata) {
        ShowLabelAt(kHelperLabelPos, kHelperLabelScale);
    } else {
        ShowLabelAt(bFriendCastle ? kVisitLabelPos : LABEL_WAIT_APPROVAL_POS, kLabelScale);
    }
    SwitchFunctionIconLongTouch(listState);
    // A helper row hides the introduction; its text stays as it was and is written again by the
    // next fill for another list.
    if (listState == eState::eBattleHelperList) {
        if (m_Introduction) m_Introduction->SetActive(false);
    } else {
        ShowIntroduction(data.introduction);
    }
}

void FriendTableCellController::UpdateData(const RDHTypes::Mail& data, eState listState) {
    using PartShown::Show;
    Show(m_SpriteIine, false);
    Show(m_SpriteFavorite, false);
    Show(m_SpriteNew, false);
    // The ids up to 9 get the administration's picture and an empty level text; id 10 is the first
    // to be drawn as a player with commander and level.
    if (data.playerId < ADMIN_ID_END) {
        m_Icon->DispAdmin();
        m_LabelLevel->SetText("");
    } else {
        ShowIcon(data.commanderId, data.commanderLevel, data.commanderBreakCount, data.p_commanderBreakCount,
                 data.sp_commanderBreakCount, data.commanderArousal);
        ShowLevel(data.level);
    }
    m_LabelName->SetPlainText(data.name);
    const bool received = listState == eState::eFriendMailReceive;
    if (m_LabelLogin) {
        m_LabelLogin->SetText(
            fmt::format("{}{}", received ? kReceivedCaption : kSentCaption, FriendTime::Elapsed(data.createdAt)));
    }
    if (m_SpriteMail) {
        m_SpriteMail->Object()->SetActive(received);
        // The sprite is chosen only for received letters, the ones for which this overload shows
        // it: one name for read, the other for unread.
        if (received) m_SpriteMail->SetSpriteName(data.isRead ? kMailRead : kMailUnread);
    }
    ShowFigures(nullptr);
    ShowLabelAt(LABEL_WAIT_APPROVAL_POS, kLabelScale);
    SwitchFunctionIconLongTouch(listState);
    ShowIntroduction(data.introduction);
}

void FriendTableCellController::UpdateData(const RDHTypes::LikeHistory& data) {
    using PartShown::Show;
    const PlayerDataManager& player = PlayerData();
    const GlobalData::FriendPtr known = GlobalData::GetInstance().SearchFriendData(data.playerId);
    Show(m_SpriteIine, known && known->liked);
    Show(m_SpriteFavorite, player.IsFavoriteFriend(data.playerId));
    Show(m_SpriteNew, false);
    ShowMarksAt(false);
    ShowIcon(data.commanderId, data.commanderLevel, data.commanderBreakCount, data.p_commanderBreakCount,
             data.sp_commanderBreakCount, data.commanderArousal);
    m_LabelName->SetPlainText(data.name);
    ShowLevel(data.level);
    if (m_LabelLogin) m_LabelLogin->SetText(fmt::format("{}{}", kReceivedCaption, FriendTime::Elapsed(data.createdAt)));
    ShowFigures(nullptr);
    ShowLabelAt(LABEL_WAIT_APPROVAL_POS, kLabelScale);
    // This overload takes no list state, so it passes the history's own. That turns the icon's
    // collider on again if the cell last served the helper list.
    SwitchFunctionIconLongTouch(eState::eFriendIineHistory);
    ShowIntroduction(data.introduction);
}

void FriendTableCellController::UpdateData(const RDHTypes::BattleUnitData& data, CastleList::eState listState) {
    using PartShown::Show;
    Show(m_SpriteIine, false);
    Show(m_SpriteFavorite, false);
    Show(m_SpriteNew, false);
    // The first card of the deck is the leader. An empty deck yields a default card, because
    // front() on an empty vector is undefined.
    const RDHTypes::BattleUnitCard leader =
        data.deck_cards.empty() ? RDHTypes::BattleUnitCard{} : data.deck_cards.front();
    ShowIcon(leader.cardId, leader.lv, leader.breakcnt, leader.p_breakcnt, leader.sp_breakcnt, leader.arousal);
    m_LabelName->SetPlainText(data.name);
    ShowLevel(data.playerLv);
    if (m_LabelLogin) m_LabelLogin->SetText("");
    ShowFigures(nullptr);
    ShowLabelAt(LABEL_WAIT_APPROVAL_POS, kLabelScale);
    SwitchFunctionIconLongTouch(listState);
    // The introduction box carries the deck's name here, as a battle unit's row has no use for an
    // introduction text.
    ShowIntroduction(data.deck_name);
}

void FriendTableCellController::SetDispState(eDispState state) {
    m_DispState = state;
    if (m_SpriteMail) m_SpriteMail->Object()->SetActive(state == eDispState::eMail);
    m_LabelWaitApproval->SetText(RelationText(state));
}

// Translates the server's relation into the row's own state. Proposing becomes eProposed and
// Proposed becomes eApplication, so the similar names do not match one to one. A value outside the
// list returns early and keeps the former state and label, with the letter mark already hidden.
void FriendTableCellController::SetDispState(GameServer::eFriendState state) {
    using GameServer::eFriendState;
    if (m_SpriteMail) m_SpriteMail->Object()->SetActive(false);
    switch (state) {
        case eFriendState::None:
        case eFriendState::Declined: m_DispState = eDispState::eNormal; break;
        case eFriendState::Proposing: m_DispState = eDispState::eProposed; break;
        case eFriendState::Proposed: m_DispState = eDispState::eApplication; break;
        case eFriendState::Accepted: m_DispState = eDispState::eAccepted; break;
        default: return;
    }
    m_LabelWaitApproval->SetText(RelationText(m_DispState));
}

void FriendTableCellController::SetActiveNew(bool active) {
    PartShown::Show(m_SpriteNew, active);
}

void FriendTableCellController::SwitchFunctionIconLongTouch(eState listState) {
    // Switching the collider off stops the icon from catching touches in the helper list; every
    // UpdateData calls this, so the setting follows the cell to its next list.
    m_Icon->SetActiveCollider(listState != eState::eBattleHelperList);
}

}  // namespace tw
