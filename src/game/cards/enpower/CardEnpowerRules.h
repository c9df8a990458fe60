// The rules of the commander enhancement screen that need no scene: the level a base reaches with its materials, which
// cards the list offers for a base, the material slots, the locks that stop more material, and the automatic choice.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/master/CardData.h"

namespace tw {

/// The kinds of material a base takes now, as the commander list derives them from the base card.
struct EnpowerModes {
    bool limitBreak = false;
    bool premiumLimitBreak = false;
    bool sPremiumLimitBreak = false;
    bool arousal = false;

    /// Any kind but plain experience.
    bool IsSpecial() const { return limitBreak || premiumLimitBreak || sPremiumLimitBreak || arousal; }
};

/// The enhancement and the arousal page of the screen.
enum class CardEnpowerPage { eEnpower, eArousal };

/// The material slots: filled slots always form a prefix. Slots hold the card objects that the collection holds, so
/// that removing goes by identity.
class EnpowerMaterialSlots {
public:
    explicit EnpowerMaterialSlots(size_t count = 0) : m_Slots(count) {}

    /// Into slot `index` when that is filled (replacing its card), else into the first empty slot. False when every
    /// slot is full.
    bool Add(const CardPtr& card, int index = -1);
    /// Empties the slot of that card object and moves the later cards forward.
    void Remove(const CardPtr& card);
    /// Swaps two filled slots; nothing happens when either is empty.
    void Trade(size_t from, size_t to);
    void Clear();

    size_t Size() const { return m_Slots.size(); }
    int FilledCount() const;
    bool IsEmpty() const { return FilledCount() == 0; }
    bool Holds(const CardPtr& card) const;
    const CardPtr& At(size_t index) const { return m_Slots[index]; }
    const std::vector<CardPtr>& Cards() const { return m_Slots; }
    /// The management ids of the filled slots, in slot order.
    std::vector<int> ManageIds() const;
    /// The experience that the filled slots give a base of that job.
    int Exp(CardParam::eJobType job) const;
    /// A filled slot holds a card whose master rarity is `rarity` or more.
    bool ContainsRarity(int rarity) const;
    /// The first card in slot order that is half way through an arousal, or null.
    CardPtr FirstEnRouteArousal() const;

private:
    std::vector<CardPtr> m_Slots;
};

namespace EnpowerRules {

/// The slot of a touch area by its name, "Icon1" to "Icon10" for slots 0 to 9; -1 for any other name.
int SlotOfIconName(const std::string& name);

/// Auto-pick options: level 1 only, any level (one of the two is set), rarity 2 allowed, rarity 3 and above allowed.
enum eAutoOption { eOnlyLevel1, eAnyLevel, eRarity2, eRarity3Up, eAutoOptionNum };
using AutoOptions = std::array<bool, eAutoOptionNum>;
inline constexpr AutoOptions kDefaultAutoOptions{true, false, false, false};

/// The base's present level cap, from its rarity and its three kinds of limit break.
int GetBaseMaxLv(const CardData& card);
/// The level that the card reaches with `addExp` more experience, never above its present cap.
int CalcNextLevel(const CardData& card, int addExp);

/// Whether the list offers `card` on `page` with this base (null for none) and the modes that the base gives.
bool IsFilterEnpowerCardList(CardEnpowerPage page, const CardPtr& base, const EnpowerModes& modes,
                             const CardData& card);

/// The materials already bring the base to its present cap (enhancement page, plain experience only).
bool IsMaxLevelBaseCard(const CardPtr& base, const EnpowerMaterialSlots& slots, const EnpowerModes& modes);
/// No more arousal material is wanted.
bool IsArousalBaseCard(const CardPtr& base, const EnpowerMaterialSlots& slots);

/// Picks material for the base from `candidates` in their order into `slots` (emptied first). Cards in `excluded`
/// (deck cards, town lords) go by management id, as do favourites and the base itself. It stops at the card that
/// brings the base to its cap, after one card at a limit-break point, or when the slots are full. Returns the number
/// placed.
int AutoChoose(const CardPtr& base, const std::vector<CardPtr>& candidates, const std::vector<CardPtr>& excluded,
               const AutoOptions& options, const EnpowerModes& modes, EnpowerMaterialSlots& slots);
/// Pressing option `button` of the window: the first two act as a pair, the last two flip.
void PressAutoOption(AutoOptions& options, int button);

/// The question before rare material is spent, by the kind of material the list takes.
struct Question {
    std::string text;
    std::string title;
};
Question RareWarning(const EnpowerModes& modes);
/// The question when a material is half way through an arousal.
Question EnRouteArousalWarning(const CardData& material);

/// Whether arousing this base uses the special request, which may turn the base into another card.
bool IsSpecialArousalBase(const CardData& base);
/// The decide button may be pressed on the arousal page with `filled` keys.
bool IsArousalDecideEnabled(const CardData& base, int filled);

}  // namespace EnpowerRules

}  // namespace tw
