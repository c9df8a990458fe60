// The rules of the commander enhancement screen that need no scene: the level a base reaches with its materials, which
// cards the list offers for a base, the material slots, the locks that stop more material, and the automatic choice.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/cards/PackedSlots.h"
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

/// The material slots, packed as the sale's slots are.
class EnpowerMaterialSlots : public PackedSlots<CardPtr> {
public:
    explicit EnpowerMaterialSlots(size_t count = 0) : PackedSlots(count) {}

    /// Every slot, the empty ones too.
    const std::vector<CardPtr>& Cards() const { return m_Slots; }
    /// The management ids of the filled slots, in slot order.
    std::vector<int> ManageIds() const;
    /// The experience that the filled slots give a base of that job.
    int Exp(CardParam::eJobType job) const;
    /// A filled slot holds a card whose master rarity is `rarity` or more.
    bool ContainsRarity(int rarity) const;
    /// The first card in slot order that is half way through an arousal, or null.
    CardPtr FirstEnRouteArousal() const;
};

namespace EnpowerRules {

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
