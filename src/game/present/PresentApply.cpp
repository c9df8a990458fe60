/*
 * Carries the server's reply to a take over into the player's data on this device, and sorts the
 * presents of a joint take into accepted and refused ones. A single take changes what its kind
 * calls for, while a joint take works through the whole reply and skips amounts and totals of
 * zero. Both use the same helpers for commanders, gears, specialities and items, and both end in a
 * save, except for a single item or an unhandled kind. SortTakeMany hands back the pointers it was
 * given, which lets RemovePresents find them in a list by identity.
 */
#include "game/present/PresentApply.h"

#include <algorithm>

#include "base/Text.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/CardData.h"
#include "game/master/GearData.h"
#include "game/ui/ItemParam.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;

/// 0 and -1 both mean that the entry opened no speciality.
bool IsSpeciality(int id) {
    return id != 0 && id != -1;
}

// Tells the building locks as well as the location data, since a speciality can open a building.
void AddSpeciality(UserDataManager& user, int id) {
    if (!IsSpeciality(id)) return;
    user.GetLocationManager().AddSpecialityID(id);
    user.GetBuildingLockManager().OnGetSpecialtyByPresent(id);
}

void AddCommanders(UserDataManager& user, const std::vector<RDHTypes::DeckCard>& commanders) {
    CardManager& cards = user.GetCardManager();
    for (const RDHTypes::DeckCard& commander : commanders) {
        const auto card = std::make_shared<CardData>(commander);
        // The collection and the automatic favourites get the same card object, not two copies of
        // it.
        cards.Add(card);
        cards.AddAutoFavorite(card);
    }
}

void AddGears(UserDataManager& user, const std::vector<RDHTypes::DeckGear>& gears) {
    for (const RDHTypes::DeckGear& gear : gears) user.GetGearManager().Add(std::make_shared<GearData>(gear));
}

/// Items are the server's to keep, but the device's list of held items, which the exchanges read, takes those that a
/// present brought at once, where it would wait for the next full list.
void AddItems(const std::vector<RDHTypes::PlayersItem>& items) {
    if (ItemParam::Instance) ItemParam::Instance->Add(items);
}

// Does nothing when no save manager exists.
void WriteSave() {
    if (!LocalSaveDataManager::IsExistInstance()) return;
    LocalSaveDataManager::Instance().Save(0);
}

}  // namespace

void ApplyPresentTake(UserDataManager& user, Kind kind, const RDHPresent_BoxTake& reply) {
    PlayerDataManager& player = user.GetPlayerDataManager();
    switch (kind) {
        // Coin and rice come as amounts to add; gems, friend points and battle points come as new
        // totals. With 500 gems held and a reply of 530, the player must end at 530, not 1030.
        case Kind::ZENI: player.AddZeni(reply.zeni); break;
        case Kind::FOOD: player.AddKome(reply.food); break;
        case Kind::RYO:
        case Kind::UNLIMITED_RYO: player.ryo = reply.Ryo(); break;
        case Kind::FRIEND_POINT: player.friendPoint = reply.friendPoint; break;
        case Kind::BUILDING: user.GetBuildingLockManager().OnGetPresent(reply); break;
        case Kind::SPECIALITY: AddSpeciality(user, reply.specialityId); break;
        case Kind::COMMANDER: AddCommanders(user, reply.commanders); break;
        case Kind::BACKGROUND:
        case Kind::EFFECT: user.GetBGManager().OnGetPresent(reply); break;
        case Kind::EXP:
            player.level = reply.lv;
            player.exp = reply.totalExp;
            // The gems for a level gained come apart from the reply's total: 500 and a lvupRyo of
            // 20 give 520.
            player.ryo = reply.Ryo() + reply.lvupRyo;
            break;
        case Kind::GEAR: AddGears(user, reply.gears); break;
        case Kind::BATTLE_POINT: player.battlePoint = reply.battlePoint; break;
        // Leaves without writing the save, as the unhandled kinds do.
        case Kind::ITEM: return AddItems({reply.item});
        default: return;  // Other kinds change nothing here.
    }
    WriteSave();
}

void ApplyPresentTakeMany(UserDataManager& user, const RDHPresent_BoxTake_Many& reply) {
    PlayerDataManager& player = user.GetPlayerDataManager();
    // Coin and rice go in before the level is raised below, so they meet the caps of the old
    // level, the same ones that CountOf reads for the receipt.
    if (reply.zeni > 0) player.AddZeni(reply.zeni);
    if (reply.food > 0) player.AddKome(reply.food);
    if (const int gems = reply.Ryo() + reply.lvupRyo; gems > 0) player.ryo = gems;
    if (reply.friendPoint > 0) player.friendPoint = reply.friendPoint;
    user.GetBuildingLockManager().OnGetPresent(reply);
    for (const int id : reply.specialityIds) AddSpeciality(user, id);
    AddCommanders(user, reply.commanders);
    user.GetBGManager().OnGetPresent(reply);
    if (reply.lv > 0) player.level = reply.lv;
    if (reply.totalExp > 0) player.exp = reply.totalExp;
    AddGears(user, reply.gears);
    if (reply.battlePoint > 0) player.battlePoint = reply.battlePoint;
    AddItems(reply.items);
    WriteSave();
}

TakeManyOutcome SortTakeMany(const PresentList& list, const RDHPresent_BoxTake_Many& reply) {
    TakeManyOutcome outcome;
    std::string notFound;
    std::string failed;
    for (const PresentPtr& present : list) {
        // Results are keyed by the id as decimal text: present 42 is looked up as "42".
        const std::string key = std::to_string(present->id);
        const auto found = reply.results.find(key);
        if (found == reply.results.end()) {
            notFound += key + ", ";
        } else if (found->second != GameServer::eResult::SUCCESS) {
            failed += "(" + key + ":" + std::to_string(static_cast<int>(found->second)) + "), ";
        } else {
            outcome.accepted.push_back(present);
        }
    }
    // BreakEvery ends its text with a line feed, so the second heading starts on a line of its
    // own.
    if (!notFound.empty()) outcome.detail += "Not found key\n" + BreakEvery(notFound, 25);
    if (!failed.empty()) outcome.detail += "Failed result code\n" + BreakEvery(failed, 25);
    return outcome;
}

// "abcdefg" with 3 becomes "abc", "def" and "g", each followed by a line feed. An empty text gives
// a single line feed.
std::string BreakEvery(const std::string& text, int every) {
    std::string broken;
    const int length = Text::Length(text);
    for (int start = 0; start < length; start += every) {
        if (start > 0) broken += '\n';
        broken += Text::Substring(text, start, every);
    }
    return broken + '\n';
}

// Compares pointers, so another object with the same id stays in the list.
void RemovePresents(PresentList& list, const PresentList& taken) {
    std::erase_if(list, [&](const PresentPtr& present) { return std::ranges::find(taken, present) != taken.end(); });
}

}  // namespace tw
