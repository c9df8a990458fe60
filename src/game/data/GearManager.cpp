/*
 * Holds the player's gear with its new marks and ever-held kinds, and the decks that refer to it
 * by management id. Gear from the server goes through Add, which merges by gear id, while the
 * imports replace the list outright. The three requests share OnAnswer, which sends a request
 * again after an error and otherwise passes the reply on. Decks are changed here first and then
 * sent; a refusal leads to fetching the server's decks in their place.
 */
#include "game/data/GearManager.h"

#include "base/Json.h"
#include "base/Lists.h"
#include "game/api/CommanderApi.h"
#include "game/api/GearApi.h"
#include "game/core/CommonOverlays.h"
#include "game/core/JsonUtil.h"
#include "game/data/Collection.h"

namespace tw {
namespace {

/// The last two digits of a gear id are its level.
constexpr int kLevelsPerKind = 100;

// Compares the whole id, level digits included, so a caller with an id of another level must
// convert it first.
GearPtr FindKind(const std::vector<GearPtr>& entries, int gearID) {
    const auto found = std::ranges::find_if(entries, [&](const GearPtr& gear) { return gear->gearId == gearID; });
    return found == entries.end() ? nullptr : *found;
}

}  // namespace

void GearManager::ImportJson(const std::string& gear, const std::string& newGear, const std::string& gotGear) {
    Import(JsonMapper::ToObject<std::vector<GearDataStructure>>(gear));
    m_NewGearManagementIDList = JsonUtil::ImportList(newGear);
    m_GotGearIDList = JsonUtil::ImportList(gotGear);
}

void GearManager::ExportJson(std::string& gear, std::string& newGear, std::string& gotGear) const {
    gear = JsonMapper::ToJson(m_GearList);
    newGear = JsonUtil::ExportList(m_NewGearManagementIDList);
    gotGear = JsonUtil::ExportList(m_GotGearIDList);
}

void GearManager::Import(const std::vector<GearDataStructure>& records) {
    m_GearList = Collection::FromRecords<GearData>(records);
}

void GearManager::DebugImport() {
    // Importing default records, one for each key, gives the blank entries.
    if (m_GearList.empty()) Import(std::vector<GearDataStructure>(GearParam::GetKeys().size()));
}

// Three cases. A kind never held is recorded, marked and appended. A kind now in the list passes
// on its count, and the held entry keeps its own management id. A kind held before but absent now,
// as after Clear or Remove, is appended without a mark.
void GearManager::Add(const GearPtr& gear) {
    if (!IsGotGear(gear->gearId)) {
        m_GotGearIDList.push_back(gear->gearId);
        m_NewGearManagementIDList.push_back(gear->managementID);
    } else if (const GearPtr held = FindKind(m_GearList, gear->gearId)) {
        held->count = gear->count;
        return;
    }
    m_GearList.push_back(gear);
}

// Taken by value, since the argument may be an element of the list being erased from and its id is
// needed afterwards. The kind stays among those ever held.
void GearManager::Remove(GearPtr gear) {
    if (gear && Collection::Remove(m_GearList, gear->managementID))
        std::erase(m_NewGearManagementIDList, gear->managementID);
}

void GearManager::Replace(const GearPtr& gear) {
    Collection::Replace(m_GearList, gear);
}

GearPtr GearManager::GetGearDataByManageId(int managementID) const {
    return Collection::Find(m_GearList, managementID);
}

GearPtr GearManager::GetGearDataByGearId(int gearID) const {
    // Entries are looked up under their level 1 id: 1203 becomes 1203 - 3 + 1 = 1201.
    return FindKind(m_GearList, gearID - gearID % kLevelsPerKind + 1);
}

ExtraAbilities GearManager::GetExtraAbilities(int gearID) const {
    const GearPtr gear = GetGearDataByGearId(gearID);
    return gear ? gear->extraAbilities : ExtraAbilities();
}

GearParam::Ptr GearManager::GetElementForManageID(int managementID) const {
    return GearParam::Get(GetGearDataByManageId(managementID));
}

int GearManager::GetGrantExtraAbilityCount(int managementID) const {
    const GearPtr gear = GetGearDataByManageId(managementID);
    return gear ? static_cast<int>(gear->extraAbilities.size()) : 0;
}

bool GearManager::IsNewGear(int managementID) const {
    return Contains(m_NewGearManagementIDList, managementID);
}

void GearManager::MarkOldGear(int managementID) {
    Collection::Unmark(m_GearList, m_NewGearManagementIDList, managementID, &GearData::gearId);
}

bool GearManager::IsGotGear(int gearID) const {
    return Contains(m_GotGearIDList, gearID);
}

GearPtr GearManager::GetGearOfDeck(int deckNo) const {
    const auto deck = At(m_DeckArray, deckNo);
    return deck ? GetGearDataByManageId(deck->gear_manageid) : nullptr;
}

void GearManager::SetDeckArray(Decks decks) {
    // The decks must be held before this call, which sends m_DeckArray and not an argument.
    m_DeckArray = std::move(decks);
    KickGearSetdecks();
}

// The handler of a request: `action` gets every reply that the server itself gave. By then the queue has shown a
// refusal to the player, and asking again would only repeat it.
template <class Reply, class Action>
auto GearManager::OnAnswer(void (GearManager::*resend)(), Action action) {
    // The weak pointer lets a reply that outlives the manager end the chain of resends. A refusal
    // hides the busy indicator before `action` runs; on success that is left to `action`. The
    // return type is deduced, so this definition has to stand above its uses.
    return [weak = weak_from_this(), resend, action](Reply& reply) {
        const auto self = weak.lock();
        if (!self) return;
        if (reply.IsErrorHappened()) return std::invoke(resend, self);
        if (!reply.Succeeded()) CommonOverlays::Busy(false);
        action(*self, reply);
    };
}

void GearManager::KickGearGetlist() {
    const auto addGear = [](GearManager& self, RDHGearGetlist& reply) {
        if (!reply.Succeeded()) return;
        // Add keeps the marks and ever-held kinds up to date. It never removes an entry, so gear
        // that the server no longer lists would stay without the Clear beforehand.
        for (const RDHTypes::DeckGear& gear : reply.gears) self.Add(std::make_shared<GearData>(gear));
    };
    GameServer::Gear::Getlist(OnAnswer<RDHGearGetlist>(&GearManager::KickGearGetlist, addGear),
                              GameServer::eRetry::DialogRetry);
}

void GearManager::KickGearGetdeck() {
    const auto holdDecks = [](GearManager& self, RDHCommanderGetdeck& reply) {
        // After a refusal the decks held here stay as they were.
        if (reply.Succeeded()) self.m_DeckArray = reply.decks;
    };
    GameServer::Commander::Getdeck(OnAnswer<RDHCommanderGetdeck>(&GearManager::KickGearGetdeck, holdDecks),
                                   GameServer::eRetry::DialogRetry);
}

void GearManager::KickGearSetdecks() {
    const auto finish = [](GearManager& self, RDHBase& reply) {
        if (reply.Succeeded()) {
            CommonOverlays::Busy(false);
        } else {
            // Replaces the refused decks with the server's. Fetching does not send decks, so a
            // refusal cannot start a loop.
            self.KickGearGetdeck();
        }
    };
    // A resend reads m_DeckArray anew, so it carries the decks held at that moment, even if they
    // changed after the first attempt.
    GameServer::Commander::Setdecks(OnAnswer<RDHBase>(&GearManager::KickGearSetdecks, finish), {.decks = m_DeckArray},
                                    GameServer::eRetry::DialogRetry);
}

}  // namespace tw
