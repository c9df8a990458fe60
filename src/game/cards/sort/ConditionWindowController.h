#pragma once

#include <array>
#include <vector>

#include "game/cards/UnitEditListSort.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;
class UIDraggablePanel;

/// The window in which the player chooses how a commander list is ordered and which cards it shows: one key, a
/// direction, and switches by rarity (N to UR) and by job. It works on values only. The screen hands in the list's
/// key and switches before it opens the window; on eDecide it copies the key, the direction and the switches back into
/// its list and sorts. Closing without deciding puts the switches back as they were handed in.
class ConditionWindowController : public CommonWindowController {
    COMPONENT(ConditionWindowController, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };
    using eSortState = UnitEditListSort::eSortState;
    using RarityFlags = std::array<bool, UnitEditListSort::eFilterRarityMax>;
    using JobFlags = std::array<bool, UnitEditListSort::eFilterJobMax>;

    /// Marks the key's button (none when it has no button) and remembers the key.
    void SetSortState(eSortState state);
    /// Take the switches, and remember them for Cancel.
    void SetFilterRarityArray(const RarityFlags& filterRarity);
    void SetFilterJobArray(const JobFlags& filterJob);
    void ToggleFilterRarityState(UnitEditListSort::eFilterRarityState state);
    void ToggleFilterJobState(UnitEditListSort::eFilterJobState state);
    /// Puts the switches back as they were handed in.
    void Cancel();
    /// Gives the first five buttons the captions of the town-lord selection's skill keys, and opens.
    void OpenWithSpecialSortLabel();

    eSortState GetSelectedSortState() const { return m_SelectedSortState; }
    /// 1 or -1; kept from one opening to the next.
    int GetSortType() const { return m_SortType; }
    /// The window's own switches, which closing puts back: copy them before the window closes.
    const RarityFlags& GetFilterRarityState() const { return m_FilterRarityArray; }
    const JobFlags& GetFilterJobState() const { return m_FilterJobArray; }
    /// The answer, cleared by reading.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }

    int SpriteButtonBackArrayOffset() const { return m_SpriteButtonBackArrayOffset; }
    void SetSpriteButtonBackArrayOffset(int offset) { m_SpriteButtonBackArrayOffset = offset; }

    /// Acts only while the window is fully open.
    void OnClickButton(Ref<SceneObject> button);

    Ref<UIDraggablePanel> m_DraggablePanel;
    std::vector<Ref<Sprite>> m_SpriteButtonBackArray;
    std::vector<Ref<Label>> m_SpriteButtonLabelArray;
    std::vector<Ref<Sprite>> m_SpriteFilterRarityButtonBackArray;
    std::vector<Ref<Sprite>> m_SpriteFilterJobButtonBackArray;
    Ref<SceneObject> m_Blocker;

protected:
    void Start() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void ShowFlags();

    eAnswer m_Answer = eAnswer::eNone;
    int m_SortType = 1;
    eSortState m_SelectedSortState = UnitEditListSort::eLevel;
    int m_SpriteButtonBackArrayOffset = 0;
    RarityFlags m_FilterRarityArray{};
    JobFlags m_FilterJobArray{};
    RarityFlags m_BackupFilterRarityArray{};
    JobFlags m_BackupFilterJobArray{};
};

}  // namespace tw
