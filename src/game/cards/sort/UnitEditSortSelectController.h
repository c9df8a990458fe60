#pragma once

#include <string>
#include <vector>

#include "game/cards/UnitEditListSort.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

/// The small window in which the player picks the key and the direction of a commander list. Its buttons are known
/// by their object names ("ButtonLevel" to "ButtonAll" for keys; "ButtonDecide", "ButtonDesc", "ButtonAsc" and
/// "ButtonClose"), so each screen lays out the buttons it needs. The screen marks the list's key, opens the window,
/// and while it is open reads the answer each frame: on eDecide it sorts by GetSelectedSortState and GetSortType.
class UnitEditSortSelectController : public CommonWindowController {
    COMPONENT(UnitEditSortSelectController, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };
    using eSortState = UnitEditListSort::eSortState;

    /// The key of the first backing while the town-lord selection's five skill buttons are up.
    static constexpr int kSpecialSortOffset = UnitEditListSort::eSkillCity;
    static constexpr int kSpecialSortButtonNum = 5;

    /// Marks the key's button (none when it has no button) and remembers the key.
    void SetSortState(eSortState state);
    eSortState GetSelectedSortState() const { return m_SelectedSortState; }
    /// 1 (descending) or -1 (ascending), for the list's sort.
    int GetSortType() const { return m_SortType; }
    /// The answer, cleared by reading.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// Gives the first five buttons the captions of the town-lord selection's skill keys, and opens.
    void OpenWithSpecialSortLabel();

    /// The key of the first backing; back to 0 whenever the window has closed.
    int SpriteButtonBackArrayOffset() const { return m_SpriteButtonBackArrayOffset; }
    void SetSpriteButtonBackArrayOffset(int offset) { m_SpriteButtonBackArrayOffset = offset; }

    /// Acts only while the window is fully open.
    void OnClickButton(Ref<SceneObject> button);

    std::vector<Ref<Sprite>> m_SpriteButtonBackArray;
    std::vector<Ref<Label>> m_SpriteButtonLabelArray;
    Ref<SceneObject> m_Blocker;

protected:
    /// A button that a derived window adds; true when the name was one of its own.
    virtual bool OnClickOwnButton(const std::string&) { return false; }
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    int m_SortType = 1;
    eSortState m_SelectedSortState = UnitEditListSort::eLevel;
    int m_SpriteButtonBackArrayOffset = 0;
};

}  // namespace tw
