#pragma once

#include <array>
#include <string>

#include "game/cards/sort/UnitEditSortSelectController.h"

namespace tw {

class UIDraggablePanel;

/// The window in which the player chooses how a commander list is ordered and which cards it shows: one key, a
/// direction, and switches by rarity (N to UR) and by job, in contents that scroll. It works on values only. The
/// screen hands in the list's key and switches before it opens the window; on eDecide it copies the key, the direction
/// and the switches back into its list and sorts. Closing without deciding puts the switches back as they were handed
/// in. The keys and answers are those of the commander sort window; the switches are "ButtonRarityN" to
/// "ButtonRarityUR" and "ButtonJobArcher" to "ButtonJobGunCavalry".
class ConditionWindowController : public UnitEditSortSelectController {
    COMPONENT(ConditionWindowController, UnitEditSortSelectController);

public:
    using RarityFlags = std::array<bool, UnitEditListSort::eFilterRarityMax>;
    using JobFlags = std::array<bool, UnitEditListSort::eFilterJobMax>;

    /// Take the switches, and remember them for Cancel.
    void SetFilterRarityArray(const RarityFlags& filterRarity);
    void SetFilterJobArray(const JobFlags& filterJob);
    void ToggleFilterRarityState(UnitEditListSort::eFilterRarityState state);
    void ToggleFilterJobState(UnitEditListSort::eFilterJobState state);
    /// Puts the switches back as they were handed in.
    void Cancel();

    /// The window's own switches, which closing puts back: copy them before the window closes.
    const RarityFlags& GetFilterRarityState() const { return m_FilterRarityArray; }
    const JobFlags& GetFilterJobState() const { return m_FilterJobArray; }

    Ref<UIDraggablePanel> m_DraggablePanel;
    std::vector<Ref<Sprite>> m_SpriteFilterRarityButtonBackArray;
    std::vector<Ref<Sprite>> m_SpriteFilterJobButtonBackArray;

protected:
    bool OnClickOwnButton(const std::string& name) override;
    void Start() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void ShowFlags();

    RarityFlags m_FilterRarityArray{};
    JobFlags m_FilterJobArray{};
    RarityFlags m_BackupFilterRarityArray{};
    JobFlags m_BackupFilterJobArray{};
};

}  // namespace tw
