// One player's data inside the transaction of a request: the player record, the server's own notes on the player,
// and the holdings, each a JSON record by kind and id. What is changed is written back when the request succeeds.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "game/api/records/Player.h"
#include "server/store/Store.h"

namespace tw::Server {

/// The kinds of holdings, each keyed by its own id.
namespace Kind {
inline constexpr const char* kCard = "card";                  ///< By management id.
inline constexpr const char* kGear = "gear";                  ///< By management id.
inline constexpr const char* kItem = "item";                  ///< By item id.
inline constexpr const char* kDeck = "deck";                  ///< By deck index.
inline constexpr const char* kTown = "town";                  ///< By town number.
inline constexpr const char* kPresent = "present";            ///< By entry id.
inline constexpr const char* kMission = "mission";            ///< By mission id.
inline constexpr const char* kSearch = "search";              ///< By deck id.
inline constexpr const char* kFriend = "friend";              ///< By the other player's id.
inline constexpr const char* kMail = "mail";                  ///< By mail id.
inline constexpr const char* kCheckin = "checkin";            ///< By area id.
inline constexpr const char* kLike = "like";                  ///< By the other player's id; the day of the last like.
inline constexpr const char* kSeries = "series";              ///< The fewest turns of a series of battles, by its id.
inline constexpr const char* kBattleRecord = "battlerecord";  ///< The wins and losses of field battles, at 0.
inline constexpr const char* kDayKills = "daykills";          ///< What field battles counted in a day, at 0.
/// What a paying route answered, by its endpoint and its request id or its body.
inline constexpr const char* kAnswer = "answer";
}  // namespace Kind

/// What the server keeps of a player beyond the wire record.
struct PlayerNotes {
    int selectedTownCd = 1;
    std::vector<int> bldgStorage;
    std::vector<int> specialityIds;
    std::vector<int> buildingIds;
    std::vector<int> tutorial;  ///< The chapters' states, flag1 to flag8.
    std::string pushRegistrationId;
    std::string invitedBy;
    std::string checkinToken;  ///< The digest of the last check-in's one-time token; empty once used.
    int devicePlatform = 0;
    DateTime lastLoginDay;
    DateTime lastLoginAt;  ///< When the player last logged in, which other players are shown.
    // The login bonus's coin and rice, which the next set_all adds to the device's totals from before it.
    int pendingCoin = 0;
    int pendingRice = 0;
    // The login bonus of the last login until the device's save that follows the login's answer arrives. A device
    // that never had that answer never kept the bonus, so its next login is offered it again.
    RDHTypes::LoginBonus offeredBonus;
    // When that bonus last grew, to the second; the lowest date for an offer from before it was noted. A device that
    // kept the bonus of a login at this time or later holds all of it.
    DateTime offeredAt;
    std::vector<int> usedPromotions;
    std::vector<int> backgroundIds;
    std::vector<int> effectIds;
    std::map<std::string, int> gachaDraws;  ///< By gacha id, for gachas that may be drawn a limited number of times.
    bool hasFlyingPick = false;             ///< The tutorial's one-card pick has been taken.
    bool sideToChoose = false;              ///< The tutorial's first choice of a side, which is free, is still due.
    std::map<std::string, int> purchases;   ///< By currency, shop and good, in the exchange shops.
    std::string pendingProduct;             ///< The gem pack that the store is buying.
    std::string gemTransaction;             ///< The open gem consumption.
    std::string purchaseNonce;              ///< The digest of the nonce of that purchase's payload.
    std::vector<int> postedSearches;
    RDHTypes::SocialBonus social;  ///< What other players have earned for the player since the last login.
    int visitors = 0;              ///< Visits that other players have paid to the towns.
    int generated = 0;             ///< The value of the cards given up towards a new card.
    int generatedGear = 0;         ///< The value of the gear given up towards an item.
    /// The commanders who rose in the battles that he stood in for since the last login.
    std::vector<RDHTypes::LvupCommanders> risenCommanders;
    FIELDS(selectedTownCd, bldgStorage, specialityIds, buildingIds, tutorial, pushRegistrationId, invitedBy,
           checkinToken, devicePlatform, lastLoginDay, lastLoginAt, pendingCoin, pendingRice, offeredBonus, offeredAt,
           usedPromotions, backgroundIds, effectIds, gachaDraws, hasFlyingPick, sideToChoose, purchases, pendingProduct,
           gemTransaction, purchaseNonce, postedSearches, social, visitors, generated, generatedGear, risenCommanders);
};

/// What a player's units did in the field battles settled on one game day: the units of the other side that they
/// felled, and their activity points.
struct DayKills {
    DateTime day;
    int kills = 0;
    int activity = 0;
    FIELDS(day, kills, activity);
};

class Account {
public:
    Account(Store& store, int playerId) : m_store(&store), m_id(playerId) {}

    int Id() const { return m_id; }
    /// Throws Refusal PLAYER_NOT_FOUND for an id without a player.
    RDHTypes::Player& Record();
    PlayerNotes& Notes();
    /// The uploaded save text; empty when there is none.
    std::optional<std::string> Save() const;
    void SetSave(const std::string& text);

    template <class T>
    std::vector<T> All(const char* kind) const {
        const std::vector<std::string> texts = AllJson(kind);
        std::vector<T> found;
        found.reserve(texts.size());
        for (const std::string& json : texts) found.push_back(JsonMapper::ToObject<T>(json));
        return found;
    }
    template <class T>
    std::optional<T> Find(const char* kind, int64_t id) const {
        const std::optional<std::string> json = FindJson(kind, id);
        if (!json) return std::nullopt;
        return JsonMapper::ToObject<T>(*json);
    }
    template <class T>
    void Put(const char* kind, int64_t id, const T& value) {
        PutJson(kind, id, JsonMapper::ToJson(value));
    }
    void Remove(const char* kind, int64_t id);
    std::vector<int64_t> Ids(const char* kind) const;

    /// Ids that are unique for this player and kind, from 1.
    int NextId(const char* kind);

    /// Writes back the record and the notes, if they were read and have changed since.
    void Flush();

private:
    std::vector<std::string> AllJson(const char* kind) const;
    std::optional<std::string> FindJson(const char* kind, int64_t id) const;
    void PutJson(const char* kind, int64_t id, const std::string& json);
    /// Stores the column's json unless it is the text last read or written, which it then becomes.
    void WriteIfChanged(const char* column, std::string json, std::string& stored);

    Store* m_store;
    int m_id;
    std::optional<RDHTypes::Player> m_record;
    std::optional<PlayerNotes> m_notes;
    /// The texts of the record and the notes as the store holds them.
    std::string m_recordAsRead;
    std::string m_notesAsRead;
};

}  // namespace tw::Server
