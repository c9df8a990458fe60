#pragma once

#include <optional>
#include <string>

#include "game/api/Result.h"

namespace tw {

class RDHBase;
class ScreenModal;

/// The answer to an ally request (a proposal, an acceptance, a letter): a reply that never came counts as unknown.
GameServer::eResult FriendResult(const RDHBase& reply);
/// What a refused ally request tells the player.
std::string FriendErrorText(GameServer::eResult result);
/// Whether the refusal says that the ally or the letter is gone, so that the list it was chosen from is out of date.
bool IsFriendGone(GameServer::eResult result);

/// Asks whether to end the alliance with a lord; a favourite ally cannot be dropped, and the player is told so
/// instead. True when the question is open, false when the refusal is, nothing without a question window.
std::optional<bool> AskToEndAlliance(ScreenModal& modal, int playerId);

/// What the lord is told once his proposal has reached the other lord: a row that he proposed to from the results of
/// a search leaves them, so the row alone would not say that anything was sent.
inline constexpr const char* kProposalSentText = "盟友申請を送信しました。";

}  // namespace tw
