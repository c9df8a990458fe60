#pragma once

#include <string>
#include <vector>

#include "game/master/CardData.h"
#include "game/master/GearData.h"

namespace tw {

/// The ordering and the marks of the gear list: the sort keys, the wearable test against the page's leader, and what
/// greys a gear cell. It knows no scene, so the deck editor and the gear sale screen share it through their lists.
class UnitEditGearListSort {
public:
    enum eSortState { eInvalid = -1, eName, eKind, eGet, eSkillAll, eEnableEquip, eMax, eID };
    enum class eDataState { eUnitEdit, eGearSale };

    static constexpr int kCaptionNum = eEnableEquip;
    /// The sort buttons' captions, by key; replaced by the messages at every list's set-up.
    static std::array<std::string, kCaptionNum> SORTTYPE;
    /// As for the commander list: a caption whose text the table lacks stays as it was.
    static void LoadCaptions();

    /// The highest gear id that lists show; owned gear above it leaves an empty slot.
    static constexpr int kLastListedGearID = 9001005;
    static constexpr const char* SORTIE_TEXT = "装備中";
    static constexpr const char* NOT_TEXT = "装備不可";
    static constexpr const char* SALE_TEXT = "選択中";
    static constexpr const char* PROTECT_TEXT = "保護中";

    /// What a cell shows over its gear.
    struct Marks {
        bool active = true;
        /// Empty for none; a shown empty text is `showText` with no words.
        std::string stateText;
        bool showText = false;
        bool sortieBackground = false;
        bool operator==(const Marks&) const = default;
    };

    /// The leader whose wearable gear is tested; null (or a card without a master row) wears nothing.
    void SetJobTypeLimit(const CardPtr& leader);
    void SetSortieGearArray(std::vector<GearPtr> gear) { m_SortieGearArray = std::move(gear); }
    void SetSaleGearArray(std::vector<GearPtr> gear) { m_SaleGearArray = std::move(gear); }
    void SetDisableAll(bool disable) { m_bDisableAll = disable; }
    void SetDataState(eDataState state) { m_DataState = state; }
    eDataState GetDataState() const { return m_DataState; }

    /// Whether the leader may wear the gear: its job, its person and its clans. No master row wears nothing.
    bool IsWearable(const GearData& gear) const;

    /// Orders the gear by `state`, ties by kind, then name, then gear id. With `wearableFirst` (the deck editor is
    /// open) the gear that the leader may wear comes first. Gear without a master row comes last.
    void Sort(std::vector<GearPtr>& gear, eSortState state, bool wearableFirst) const;

    /// The marks of a listed gear. `keepWornEnabled`: the gear enhancement screen or roster is open and active, where
    /// worn gear stays touchable.
    Marks GetMarks(const GearData& gear, bool keepWornEnabled) const;

private:
    std::vector<GearPtr> m_SortieGearArray;
    std::vector<GearPtr> m_SaleGearArray;
    std::shared_ptr<const CardRow> m_Leader;
    bool m_bDisableAll = false;
    eDataState m_DataState = eDataState::eUnitEdit;
};

}  // namespace tw
