/*
 * Reduces a reply to one result code, turns that code into the player's text and tells whether it
 * means that the ally or letter is gone. It also opens the question, or the refusal, that comes
 * before an alliance is ended.
 */
#include "game/friends/FriendErrors.h"

#include "game/api/RDHBase.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/eResultExtension.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_result.h"
#include "messages/friends.h"

namespace tw {

GameServer::eResult FriendResult(const RDHBase& reply) {
    // The error flag wins; resultCode is not read when it is set.
    return reply.IsErrorHappened() ? GameServer::eResult::UNKNOWN_ERROR : reply.resultCode;
}

std::string FriendErrorText(GameServer::eResult result) {
    using GameServer::eResult;
    switch (result) {
        case eResult::INVALID_FRIENDSHIP_STATE:
        case eResult::FRIENDSHIP_NOT_FOUND:
        case eResult::FRIEND_NOT_FOUND: return GameMessage::Get(Msg::FriendCastle_Error_FriendShip);
        case eResult::MAIL_NOT_FOUND: return GameMessage::Get(Msg::FriendCastle_Error_Mail);
        case eResult::UNKNOWN_ERROR: return GameMessage::Get(Msg::FriendCastle_Error_Unknown);
        // Codes with no wording of their own here get the general message for the result.
        default: return eResultExtension::ToMessageString(result);
    }
}

bool IsFriendGone(GameServer::eResult result) {
    using GameServer::eResult;
    switch (result) {
        case eResult::INVALID_FRIENDSHIP_STATE:
        case eResult::FRIENDSHIP_NOT_FOUND:
        case eResult::FRIEND_NOT_FOUND:
        case eResult::MAIL_NOT_FOUND: return true;
        // An unknown error is not counted as gone: a lost reply says nothing about the relation.
        default: return false;
    }
}

std::optional<bool> AskToEndAlliance(ScreenModal& modal, int playerId) {
    // Tested before the window, so the refusal is shown even where no ConfirmWindow exists.
    if (PlayerData().IsFavoriteFriend(playerId)) {
        modal.OpenMessage(GameMessage::Get(Msg::FavoriteFriendDeleteError_Text));
        return false;
    }
    if (!ConfirmWindow::Instance) return std::nullopt;
    // The texts are set before the modal opens the question.
    ConfirmWindow::Instance->SetSubTitle(Msg::FavoriteFriendDeleteConfirm_SubTitle);
    ConfirmWindow::Instance->SetText(Msg::FavoriteFriendDeleteConfirm_Text);
    modal.OpenConfirm();
    return true;
}

}  // namespace tw
