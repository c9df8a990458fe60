#include "game/present/PresentTaken.h"

#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;
using Kind = GameServer::ePresentKind;

/// The commanders that a late take made favourites are sent on at once, with nobody waiting for the answer: left
/// for the next screen that sends favourites, the server had not heard of them meanwhile, and a restart forgot that
/// they were pending. After a failure they stay pending all the same.
void SendPendingFavorites() {
    CardManager& cards = UserDataManager::Instance().GetCardManager();
    if (cards.NeedSetAutoFavorite()) cards.KickFavorites(nullptr);
}

}  // namespace

void ApplyTaken(bool treasure, const RDHTypes::PresentBox& present, const RDHPresent_BoxTake& reply) {
    UserDataManager& user = UserDataManager::Instance();
    ApplyPresentTake(user, present.kind, reply);
    if (treasure) return;
    if (present.kind == Kind::FOOD) user.GetMissionManager().OnGetKomeZeni(0, present.amount);
    if (present.kind == Kind::ZENI) user.GetMissionManager().OnGetKomeZeni(present.amount, 0);
}

void ApplyTakenMany(bool treasure, const RDHPresent_BoxTake_Many& reply) {
    UserDataManager& user = UserDataManager::Instance();
    ApplyPresentTakeMany(user, reply);
    if (!treasure) user.GetMissionManager().OnGetKomeZeni(reply.zeni, reply.food);
}

void RefreshTown() {
    if (!TownScreen::Instance) return;
    TownScreen::Instance->RefreshCurrency();
    TownScreen::Instance->RefreshLordPanel();
    TownScreen::Instance->RefreshBadges();
}

void KeepLateTake(PresentList& list, bool treasure, const PresentPtr& present, const RDHPresent_BoxTake& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) return;
    const eResult result = reply.GetResult();
    if (result == eResult::SUCCESS) ApplyTaken(treasure, *present, reply);
    if (result == eResult::SUCCESS || result == eResult::PRESENT_BOX_ENTRY_EXPIRATION || treasure) {
        RemovePresents(list, {present});
    }
    SendPendingFavorites();
    RefreshTown();
}

void KeepLateTakeMany(PresentList& list, bool treasure, const RDHPresent_BoxTake_Many& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) return;
    const TakeManyOutcome outcome = SortTakeMany(list, reply);
    if (outcome.accepted.empty()) return;
    ApplyTakenMany(treasure, reply);
    RemovePresents(list, outcome.accepted);
    SendPendingFavorites();
    RefreshTown();
}

}  // namespace tw
