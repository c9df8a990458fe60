#pragma once

#include <string>
#include <vector>

#include "game/cards/UnitEditGearListSort.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

/// The small window in which the player picks the key of a gear list: "ButtonName" (and "ButtonNone", which means
/// the same), "ButtonKind", "ButtonGet" and "ButtonAll" mark a key, "ButtonDecide" and "ButtonClose" answer. Unlike
/// the commander window it hears its buttons in every state of the window.
class UnitEditGearSortSelectController : public CommonWindowController {
    COMPONENT(UnitEditGearSortSelectController, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };
    using eSortState = UnitEditGearListSort::eSortState;

    /// Marks the key's button (none when it has no button) and remembers the key.
    void SetSortState(eSortState state);
    eSortState GetSelectedSortState() const { return m_SelectedSortState; }
    /// The answer, cleared by reading.
    eAnswer GetAnswor() { return std::exchange(m_Answor, eAnswer::eNone); }

    int SpriteButtonBackArrayOffset() const { return m_SpriteButtonBackArrayOffset; }
    void SetSpriteButtonBackArrayOffset(int offset) { m_SpriteButtonBackArrayOffset = offset; }

    void OnClickButton(Ref<SceneObject> button);

    std::vector<Ref<Sprite>> m_SpriteButtonBackArray;
    std::vector<Ref<Label>> m_SpriteButtonLabelArray;
    Ref<SceneObject> m_Blocker;

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    eAnswer m_Answor = eAnswer::eNone;
    eSortState m_SelectedSortState = UnitEditGearListSort::eName;
    int m_SpriteButtonBackArrayOffset = 0;
};

}  // namespace tw
