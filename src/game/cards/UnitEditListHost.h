#pragma once

#include <vector>

namespace tw {

class CardData;

/// What the commander list asks of the card screens beyond the arrays they hand it: which screen is up, the
/// enhancement screen's page and lock, and the enhancement and sale screens' own choice of cards. A screen registers
/// while it exists and answers IsScreenActive while it is shown, so the list knows no screen by name. With no screen
/// registered the list serves the deck editor and the lord selection, which need nothing more than their arrays.
class UnitEditListHost {
public:
    enum class eScreen { eCardEnpower, eCardSale, eCardTable };
    enum class eEnpowerPage { eNone, eEnpower, eArousal };

    UnitEditListHost() = default;
    UnitEditListHost(const UnitEditListHost&) = delete;
    UnitEditListHost& operator=(const UnitEditListHost&) = delete;
    virtual ~UnitEditListHost();

    virtual eScreen Screen() const = 0;
    /// Shown and running; a hidden screen still exists.
    virtual bool IsScreenActive() const = 0;

    // The enhancement screen.
    virtual eEnpowerPage GetEnpowerPage() const { return eEnpowerPage::eNone; }
    /// Materials are locked while the base card stands at its top level.
    virtual bool IsLockBaseCardMaxLv() const { return false; }
    /// Whether the enhancement list takes a card; it may read the list's enhancement flags.
    virtual bool IsFilterEnpowerCardList([[maybe_unused]] const CardData& card) const { return true; }
    // The sale screen.
    virtual bool IsFilterCardList([[maybe_unused]] const CardData& card) const { return true; }

    /// Adds a screen, or takes it away; a screen that goes takes itself away in its destructor.
    static void Register(UnitEditListHost* host);
    static void Unregister(UnitEditListHost* host);
    /// The registered screen of a kind, whether shown or not; null when none exists.
    static UnitEditListHost* Find(eScreen screen);
    /// The registered screen of a kind when it is shown.
    static UnitEditListHost* FindActive(eScreen screen);

    /// The enhancement screen is shown.
    static bool IsEnpowerActive() { return FindActive(eScreen::eCardEnpower) != nullptr; }
    /// The enhancement screen's page, shown or not; eNone when there is no such screen.
    static eEnpowerPage EnpowerPage();

private:
    static std::vector<UnitEditListHost*>& Hosts();
};

}  // namespace tw
