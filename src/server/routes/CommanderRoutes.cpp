// Commander cards and decks: listing, decks, enhancement, arousal, sale, generation and favourites.
#include <algorithm>
#include <set>

#include "base/Json.h"
#include "base/Number.h"
#include "game/api/CommanderApi.h"
#include "game/api/records/Gear.h"
#include "game/master/CardData.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "server/referee/CardLevels.h"
#include "server/referee/Decks.h"
#include "server/referee/Deeds.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/RewardBook.h"

namespace tw::Server {
namespace {

constexpr size_t kMostMaterials = 10;      ///< For enhancement and arousal.
constexpr size_t kMostGivenUp = 100;       ///< For a sale or a generation.
constexpr int kLimitBreakLevels = 5;       ///< Each normal and premium limit break raises the cap by this.
constexpr int kSuperLimitBreakLevels = 2;  ///< Each super-premium one by this.
constexpr float kGreatSuccessChance = 0.1F;
constexpr float kGreatSuccessFactor = 1.5F;
constexpr int kGenerationNeeds = 5000;    ///< The sale value of given-up cards that makes one new card.
constexpr int kGeneratedCard = 10006004;  ///< The golden rice-bale commander, which the generation makes.

// ---- The card rules, by the rarity's evolution row ----

CardEvolutionParam::Ptr EvolutionOf(const RDHTypes::DeckCard& card) {
    const CardParam::Ptr row = CardParam::Get(card.cardId);
    return row ? CardEvolutionParam::OfRarity(row->m_Rarity) : nullptr;
}

}  // namespace

int LevelCap(const RDHTypes::DeckCard& card) {
    const CardParam::Ptr row = CardParam::Get(card.cardId);
    const CardEvolutionParam::Ptr evolution = EvolutionOf(card);
    if (!row) return 1;
    if (!evolution) return std::max(1, row->m_MaxLv);
    return evolution->m_LvRequire + kLimitBreakLevels * (card.break_count + card.p_break_count) +
           kSuperLimitBreakLevels * card.sp_break_count;
}

void LevelUp(RDHTypes::DeckCard& card) {
    const CardEvolutionParam::Ptr evolution = EvolutionOf(card);
    if (!evolution) return;
    const int cap = LevelCap(card);
    for (;;) {
        const auto next = CardLevelParam::Get(evolution->m_levelupTableId, card.level + 1);
        if (card.level >= cap || !next || card.exp < next->m_Exp) break;
        ++card.level;
    }
    if (card.level >= cap) {
        if (const auto level = CardLevelParam::Get(evolution->m_levelupTableId, card.level)) {
            card.exp = std::min(card.exp, level->m_Exp);
        }
    }
}

namespace {
namespace commanders {

bool CanLimitBreak(const RDHTypes::DeckCard& card, const CardEvolutionRow& evolution) {
    return card.level == evolution.m_LvRequire + kLimitBreakLevels * card.break_count && card.level < evolution.m_LvMax;
}

bool CanPremiumLimitBreak(const RDHTypes::DeckCard& card, const CardEvolutionRow& evolution) {
    return card.level >= evolution.m_LvMax && card.p_break_count < evolution.m_PremiumLimitBreakCount &&
           card.level >= evolution.m_LvMax + kLimitBreakLevels * card.p_break_count;
}

bool CanSuperLimitBreak(const RDHTypes::DeckCard& card, const CardEvolutionRow& evolution) {
    return card.sp_break_count < evolution.m_SPremiumLimitBreakCount &&
           card.level >= evolution.m_LvMax + kLimitBreakLevels * evolution.m_PremiumLimitBreakCount +
                             kSuperLimitBreakLevels * card.sp_break_count;
}

// ---- Materials ----

/// The distinct owned cards that the body names, none of them the base, protected or in a deck.
std::vector<RDHTypes::DeckCard> TakeMaterials(Call& call, const std::vector<int>& manageIds, int base = 0,
                                              size_t most = kMostMaterials) {
    using GameServer::eResult;
    using RDHTypes::DeckCard;
    RefuseIf(manageIds.empty() || manageIds.size() > most, eResult::INVALID_PARAMETERS);
    RefuseIf(std::set<int>(manageIds.begin(), manageIds.end()).size() != manageIds.size(), eResult::INVALID_PARAMETERS);
    std::vector<DeckCard> materials;
    for (const int manageId : manageIds) {
        RefuseIf(manageId == base, eResult::COMMANDER_CANT_ADD_BASECARD);
        const std::optional<DeckCard> card = call.account.Find<DeckCard>(Kind::kCard, manageId);
        RefuseIf(!card || manageId <= 0, eResult::COMMANDER_MANAGEID_NOT_EXIST);
        RefuseIf(card->protect == static_cast<int>(GameServer::eCommanderProtect::Protected),
                 eResult::COMMANDER_PROTECTED);
        RefuseIf(DeckOfCommander(call.account, manageId).has_value(), eResult::COMMANDER_ALREADY_ASSIGNED);
        materials.push_back(*card);
    }
    return materials;
}

void Spend(Call& call, const std::vector<RDHTypes::DeckCard>& materials) {
    for (const RDHTypes::DeckCard& card : materials) call.account.Remove(Kind::kCard, card.manageId);
}

RDHTypes::DeckCard OwnedCard(const Call& call, int manageId) {
    const std::optional<RDHTypes::DeckCard> card = call.account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId);
    RefuseIf(!card || manageId <= 0, GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST);
    return *card;
}

// ---- Listing ----

void Getlist(Call& call, const NoBody&, CommandersReply& reply) {
    reply.commanders = call.account.All<RDHTypes::DeckCard>(Kind::kCard);
}

void Getparam(Call& call, const ManageIdBody& body, CardReply& reply) {
    reply.card = OwnedCard(call, body.manageId);
}

// ---- Decks ----

void Getdeck(Call& call, const NoBody&, RDHCommanderGetdeck& reply) {
    const int slots = DeckSlots(call.account);
    reply.decks.resize(slots);
    for (const RDHTypes::Deck& deck : call.account.All<RDHTypes::Deck>(Kind::kDeck)) {
        if (deck.id >= 0 && deck.id < slots) reply.decks[deck.id] = deck;
    }
}

void Getdeckstatus(Call& call, const NoBody&, RDHCommanderGetdeckstatus& reply) {
    const std::map<int, Outing> away = DecksAway(call);
    for (int deck = 0; deck < DeckSlots(call.account); ++deck) {
        reply.status.push_back(static_cast<eDeckStatus>(DeckStatus(away, deck)));
    }
}

/// Checks a deck that is to be stored at `index`, and stores it; tells whether it changed. A deck that is away keeps
/// its commanders and its gear until it is home again.
bool StoreDeck(Call& call, const std::map<int, Outing>& away, int index, std::optional<RDHTypes::Deck> deck) {
    using GameServer::eResult;
    RefuseIf(index < 0 || index >= DeckSlots(call.account), eResult::COMMANDER_DECK_NOT_EXIST);
    const std::optional<RDHTypes::Deck> stored = call.account.Find<RDHTypes::Deck>(Kind::kDeck, index);
    if (deck) {
        deck->id = index;
        // The mark of a battle entry is the server's own; the devices always send 0.
        deck->battle_entry = stored ? stored->battle_entry : 0;
        RefuseIf(std::set<int>(deck->manageIds.begin(), deck->manageIds.end()).size() != deck->manageIds.size(),
                 eResult::COMMANDER_ALREADY_ASSIGNED);
        for (const int manageId : deck->manageIds) OwnedCard(call, manageId);
        if (deck->gear_manageid != 0) {
            RefuseIf(!call.account.Find<RDHTypes::DeckGear>(Kind::kGear, deck->gear_manageid),
                     eResult::GEAR_MANAGEID_NOT_EXIST);
        }
    }
    const bool isChanged =
        !stored || !deck || stored->manageIds != deck->manageIds || stored->gear_manageid != deck->gear_manageid;
    if (!isChanged) {
        // A deck that the editor sends back unchanged stays, though an arousal since may have raised its cost: the
        // editor sends every deck on each close, and the battles refuse it until it is put together again.
        call.account.Put(Kind::kDeck, index, *deck);
        return false;
    }
    switch (DeckStatus(away, index)) {
        case 1: Refuse(eResult::COMMANDER_DECK_CANT_MODIFY_UNDER_BATTLE);
        case 2: Refuse(eResult::COMMANDER_DECK_CANT_MODIFY_UNDER_SEARCH);
        default: break;
    }
    if (!deck) {
        call.account.Remove(Kind::kDeck, index);
        return true;
    }
    RefuseUnfitDeck(call.account, *deck);
    RefuseUnwearableGear(call.account, *deck);
    call.account.Put(Kind::kDeck, index, *deck);
    return true;
}

/// Once the decks are stored: a card stands in one deck only, and a gear on no more decks than it allows. Gear that
/// stood on too many decks before the decks that carry it changed stays, so that the editor can still close.
void CheckPlaces(Call& call, const std::vector<int>& changedGear) {
    using GameServer::eResult;
    std::set<int> seen;
    for (const RDHTypes::Deck& deck : call.account.All<RDHTypes::Deck>(Kind::kDeck)) {
        for (const int manageId : deck.manageIds)
            RefuseIf(!seen.insert(manageId).second, eResult::COMMANDER_ALREADY_ASSIGNED);
    }
    for (const int manageId : changedGear) {
        const auto gear = call.account.Find<RDHTypes::DeckGear>(Kind::kGear, manageId);
        RefuseIf(!gear || DecksWearing(call.account, manageId) > DecksGearAllows(*gear),
                 eResult::GEAR_ALREADY_ASSIGNED);
    }
}

// A deck stored before its places were counted may hold more than six, and is sent back as it stands; the deck's
// own rules refuse any other deck of more.
const Bounds kDeckBounds = {{"manageIds", &Counts::LordCards}, {"name", Counts::kDeckName}};
const Bounds kDecksBounds = {{"decks", &Counts::LordDecks, GameServer::eResult::COMMANDER_DECK_NOT_EXIST},
                             {"manageIds", &Counts::LordCards},
                             {"name", Counts::kDeckName}};

/// Stores the decks sent, from index 0, null for a deck that is to go; then checks where what they hold stands.
void StoreDecks(Call& call, int first, const std::vector<std::optional<RDHTypes::Deck>>& decks) {
    const std::map<int, Outing> away = DecksAway(call);
    std::vector<int> changedGear;
    for (size_t place = 0; place < decks.size(); ++place) {
        const int index = first + static_cast<int>(place);
        if (StoreDeck(call, away, index, decks[place]) && decks[place] && decks[place]->gear_manageid != 0)
            changedGear.push_back(decks[place]->gear_manageid);
    }
    CheckPlaces(call, changedGear);
}

void Setdeck(Call& call, const DeckBody& body, RDHBase&) {
    StoreDecks(call, body.deckId, {body.deck});
}

void Setdecks(Call& call, const DecksBody& body, RDHBase&) {
    RefuseIf(static_cast<int>(body.decks.size()) > DeckSlots(call.account),
             GameServer::eResult::COMMANDER_DECK_NOT_EXIST);
    StoreDecks(call, 0, body.decks);
}

// ---- Enhancement ----

/// Whether the materials hold enough keys of one kind of limit break: as many as it needs, and one at the least.
bool HoldsKeys(const std::vector<RDHTypes::DeckCard>& materials, int needed,
               const std::function<bool(const CardData&)>& isKey) {
    const auto keys =
        std::ranges::count_if(materials, [&](const RDHTypes::DeckCard& card) { return isKey(CardData(card)); });
    return keys >= std::max(1, needed);
}

/// What the materials do to the base: the first of its limit breaks that it stands ready for and that they hold the
/// keys of, or else their experience, half as much again on a great success.
void Enhance(Call& call, RDHTypes::DeckCard& base, const std::vector<RDHTypes::DeckCard>& materials, const CardRow& row,
             const CardEvolutionRow& evolution, RDHCommanderPowerup& reply) {
    const int target = base.cardId;
    if (CanLimitBreak(base, evolution) &&
        HoldsKeys(materials, 1, [&](const CardData& card) { return card.isUsableLimitBreakKey(target); })) {
        ++base.break_count;
        reply.limitbreak = 1;
        CountDeed(call.account, &DeedCounts::limitBreaks);
    } else if (CanPremiumLimitBreak(base, evolution) &&
               HoldsKeys(materials, evolution.m_PremiumLimitBreakCardUseCount,
                         [&](const CardData& card) { return card.isCandidatePremiumLimitBreakKey(target); })) {
        ++base.p_break_count;
        reply.p_limitbreak = 1;
    } else if (CanSuperLimitBreak(base, evolution) &&
               HoldsKeys(materials, evolution.m_SPremiumLimitBreakUseCount,
                         [](const CardData& card) { return card.isCandidateSPremiumLimitBreakKey(); })) {
        ++base.sp_break_count;
        reply.sp_limitbreak = 1;
    } else {
        RefuseIf(base.level >= LevelCap(base), GameServer::eResult::COMMANDER_NEED_LIMITBREAK);
        int exp = 0;
        for (const RDHTypes::DeckCard& material : materials) exp += CardData(material).GetEnpowerExp(row.m_JobType);
        if (call.random.Value() < kGreatSuccessChance) {
            exp = Truncate(static_cast<float>(exp) * kGreatSuccessFactor);
            reply.success = 1;
        }
        Gain(base.exp, exp);
        LevelUp(base);
    }
}

void Powerup(Call& call, const PowerupBody& body, RDHCommanderPowerup& reply) {
    using GameServer::eResult;
    using RDHTypes::DeckCard;
    DeckCard base = OwnedCard(call, body.baseCommander);
    const std::vector<DeckCard> materials = TakeMaterials(call, body.manageIds, base.manageId);
    const CardParam::Ptr row = CardParam::Get(base.cardId);
    const CardEvolutionParam::Ptr evolution = EvolutionOf(base);
    RefuseIf(!row || !evolution, eResult::COMMANDER_INVALID_RARITY);

    const int rice = CardData(base).GetEnpowerCost(static_cast<int>(materials.size()));
    RDHTypes::Player& player = call.account.Record();
    // The device's total replaces the record, which then pays.
    FollowTotal(player, Purse::Rice, body.foodTotal);
    Pay(player.food, rice, eResult::FOOD_SHORTAGE);

    Enhance(call, base, materials, *row, *evolution, reply);
    Spend(call, materials);
    call.account.Put(Kind::kCard, base.manageId, base);
    reply.card = base;
    reply.food = rice;
    reply.foodTotal = player.food;
}

// ---- Arousal ----

/// A limit-break key is aroused into a better key by the commander special arousal, where a commander is aroused by
/// the arousal keys of its job.
bool IsKey(int cardId) {
    return cardId == CardParam::kLimitBreakKey || cardId == CardParam::kPremiumLimitBreakKey ||
           CardEvolutionParam::IsUsableOnlyPremiumLimitBreakKey(cardId);
}

/// The key that an aroused key turns into: the universal key into the premium one, a premium key into the
/// super-premium one.
int ArousedKey(int cardId) {
    return cardId == CardParam::kLimitBreakKey ? CardParam::kPremiumLimitBreakKey
                                               : CardParam::kSuperPremiumLimitBreakKey;
}

/// How many keys the base takes, as the device counts them: a key by its rarity's evolution row, a commander by the
/// arousal row of its job.
int KeysToArouse(const CardRow& row, const CardEvolutionRow& evolution) {
    if (row.m_EnumValue == CardParam::kLimitBreakKey) return evolution.m_ArousalUseCount;
    if (IsKey(row.m_EnumValue)) return evolution.m_PremiumLimitBreakArousalUseCount;
    const CardArousalParam::Ptr arousal = CardArousalParam::Get(static_cast<int>(row.m_JobType));
    return arousal ? arousal->m_CardUseCount : evolution.m_ArousalUseCount;
}

/// Counts the keys among the materials, with those spent before: for a key any arousal key, for a commander those of
/// its job. Keys spent on an unfinished arousal are all of one card.
bool GatherArousal(Call& call, RDHTypes::DeckCard& base, const std::vector<RDHTypes::DeckCard>& materials) {
    using GameServer::eResult;
    const CardParam::Ptr row = CardParam::Get(base.cardId);
    const CardEvolutionParam::Ptr evolution = EvolutionOf(base);
    RefuseIf(!row || !evolution || row->m_Arousal <= 0 || base.arousal > 0, eResult::COMMANDER_AROUSAL_ERROR);
    const bool isKeyBase = IsKey(base.cardId);
    for (const RDHTypes::DeckCard& material : materials) {
        const CardData key(material);
        const bool isKey = isKeyBase ? key.isUsableOnlyArousalKey()
                                     : key.isArousalKey(row->m_JobType) || material.cardId == base.cardId;
        RefuseIf(!isKey, eResult::COMMANDER_AROUSAL_ERROR);
        RefuseIf(base.use_before_arousal_cardId != 0 && material.cardId != base.use_before_arousal_cardId,
                 eResult::COMMANDER_AROUSAL_ERROR_USAGI);
        base.use_before_arousal_cardId = material.cardId;
    }
    base.before_arousal_count += static_cast<int>(materials.size());
    Spend(call, materials);
    if (base.before_arousal_count < std::max(1, KeysToArouse(*row, *evolution))) return false;
    base.before_arousal_count = 0;
    base.use_before_arousal_cardId = 0;
    return true;
}

void Arousal(Call& call, const ArousalBody& body, CardReply& reply) {
    RDHTypes::DeckCard base = OwnedCard(call, body.baseCommander);
    const std::vector<RDHTypes::DeckCard> materials = TakeMaterials(call, body.manageIds, base.manageId);
    if (GatherArousal(call, base, materials)) base.arousal = 1;
    call.account.Put(Kind::kCard, base.manageId, base);
    reply.card = base;
}

/// A completed special arousal turns a key into the better key, which takes a new management id.
void SpecialArousal(Call& call, const ArousalBody& body, CardReply& reply) {
    using RDHTypes::DeckCard;
    DeckCard base = OwnedCard(call, body.baseCommander);
    const std::vector<DeckCard> materials = TakeMaterials(call, body.manageIds, base.manageId);
    RefuseIf(DeckOfCommander(call.account, base.manageId).has_value(), GameServer::eResult::COMMANDER_ALREADY_ASSIGNED);
    const bool isAroused = GatherArousal(call, base, materials);
    if (!isAroused || !IsKey(base.cardId)) {
        if (isAroused) base.arousal = 1;
        call.account.Put(Kind::kCard, base.manageId, base);
        reply.card = base;
        return;
    }
    call.account.Remove(Kind::kCard, base.manageId);
    DeckCard aroused = GrantCard(call.account, ArousedKey(base.cardId), call.now, base.level);
    aroused.arousal = 1;
    aroused.protect = base.protect;
    call.account.Put(Kind::kCard, aroused.manageId, aroused);
    reply.card = aroused;
}

// ---- Sale and generation ----

void Sell(Call& call, const CardSaleBody& body, RDHCommanderSell& reply) {
    const std::vector<RDHTypes::DeckCard> cards = TakeMaterials(call, body.manageIds, 0, kMostGivenUp);
    for (const RDHTypes::DeckCard& card : cards) {
        reply.food += CardData(card).GetSellPrice();
        reply.battlePoint += CardData(card).GetSellBattlePoint();
    }
    Spend(call, cards);
    RDHTypes::Player& player = call.account.Record();
    FollowTotal(player, Purse::Rice, body.foodTotal);
    AddToPurse(player, Purse::Rice, reply.food);
    Gain(player.battlePoint, reply.battlePoint);
    reply.foodTotal = player.food;
    reply.battlePointTotal = player.battlePoint;
    // A sale moves the holdings that battle rewards add to, so the book keeps it beside them; a card is sold once.
    BookReward(call, {.battle = fmt::format("sale of commander {}", cards.front().manageId),
                      .food = reply.food,
                      .battlePoint = reply.battlePoint,
                      .cards = -static_cast<int>(cards.size())});
}

void Generate(Call& call, const ManageIdsBody& body, RDHCommanderGenerate& reply) {
    using RDHTypes::DeckCard;
    const std::vector<DeckCard> cards = TakeMaterials(call, body.manageIds, 0, kMostGivenUp);
    PlayerNotes& notes = call.account.Notes();
    for (const DeckCard& card : cards) notes.generated += CardData(card).GetSellPrice();
    Spend(call, cards);
    if (notes.generated < kGenerationNeeds) return;
    RefuseIf(static_cast<int>(call.account.Ids(Kind::kCard).size()) >= CommanderCapacity(call.account.Record()),
             GameServer::eResult::COMMANDER_MAX_COUNT);
    RefuseIf(!CardParam::Get(kGeneratedCard), GameServer::eResult::COMMANDER_INVALID_ID);
    // A completed generation starts again from nothing, as the screen shows it.
    notes.generated = 0;
    reply.commander = std::make_shared<DeckCard>(GrantCard(call.account, kGeneratedCard, call.now));
}

void Getgenerateinfo(Call& call, const NoBody&, GenerateInfoReply& reply) {
    reply.requireCount = kGenerationNeeds;
    reply.useCount = call.account.Notes().generated;
}

// ---- Favourites ----

void Protect(Call& call, int manageId, int enable) {
    RefuseIf(enable != 0 && enable != 1, GameServer::eResult::INVALID_PARAMETERS);
    RDHTypes::DeckCard card = OwnedCard(call, manageId);
    card.protect = enable;
    call.account.Put(Kind::kCard, manageId, card);
}

void Favorite(Call& call, const ProtectBody& body, RDHBase&) {
    Protect(call, body.manageId, body.enable);
}

void Favorites(Call& call, const ProtectManyBody& body, RDHBase&) {
    for (const int manageId : body.manageIds) Protect(call, manageId, body.enable);
}

const RouteGroup kCommander([](Router& router) {
    using namespace GameServer;
    router.On(Commander::Getlist, Getlist).OnlyReads();
    router.On(Commander::Getparam, Getparam).OnlyReads();
    router.On(Commander::Getdeck, Getdeck).OnlyReads();
    router.On(Commander::Getdeckstatus, Getdeckstatus).MostlyReads();
    router.On(Commander::Setdeck, Setdeck, kDeckBounds);
    router.On(Commander::Setdecks, Setdecks, kDecksBounds);
    router.Pays(Commander::Powerup, Powerup, {{"manageIds", kMostMaterials}});
    router.Pays(Commander::Arousal, Arousal, {{"manageIds", kMostMaterials}});
    router.Pays(Commander::Special_Arousal, SpecialArousal, {{"manageIds", kMostMaterials}});
    router.Pays(Commander::Sell, Sell, {{"manageIds", kMostGivenUp}});
    router.Pays(Commander::Generate, Generate, {{"manageIds", kMostGivenUp}});
    router.On(Commander::Getgenerateinfo, Getgenerateinfo).OnlyReads();
    router.On(Commander::Favorite, Favorite);
    router.On(Commander::Favorites, Favorites, {{"manageIds", &Counts::LordCards}});
});

}  // namespace commanders
}  // namespace
}  // namespace tw::Server
