#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/cards/UnitEditListSort.h"

namespace tw {

class Label;
class UnitEditIconListButtonController;
class UnitEditListController;

/// The commander that follows the finger while it is dragged out of a commander list: its cell, and under it the one
/// value that the list is sorted by.
class CastleDragIconController : public Component {
    COMPONENT(CastleDragIconController, Component);

public:
    void UpdateData(const CardPtr& card, UnitEditListSort::eSortState sortState);
    /// The line for a sort key; the card's name for keys without a value of their own, such as the skill kinds.
    static std::string LabelText(const CardData& card, UnitEditListSort::eSortState sortState);

private:
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_Label;
};

/// A commander dragged about a card screen: the icon under the finger, cloned from the screen's template (an object
/// with a CastleDragIconController) when the drag starts and destroyed at the release. The icon takes no touches, so
/// that the release finds what lies under it.
class CardDragIcon {
public:
    /// Screen pixels a press may move and still be a tap rather than a scroll or a drag.
    static constexpr float kTapSlop = 12;
    /// The sideways movement, in screen pixels, that takes a commander out of a list instead of scrolling it.
    static constexpr float kListThreshold = 80;
    /// The movement that lifts a commander out of a slot.
    static constexpr float kSlotThreshold = 20;

    void SetTemplate(Ref<SceneObject> iconTemplate) { m_Template = std::move(iconTemplate); }
    /// Shows the card at the finger, a little larger than a cell.
    void Start(const CardPtr& card, UnitEditListSort::eSortState sortState);
    /// Lifts the card of the list's pressed cell out of the list: the icon shows at the finger, the cell dims, and the
    /// list stands still until Finish.
    void StartFromList(UnitEditListController& list, const Ref<SceneObject>& pressedCell, const CardPtr& card,
                       UnitEditListSort::eSortState sortState);
    /// Keeps the icon under the finger.
    void Follow() const;
    void Destroy();
    bool IsDragging() const { return m_Icon.Get() != nullptr; }
    /// Ends a drag, if one runs: the icon goes, the slots' icons take their normal look again, and so does the
    /// list's dimmed cell. True when a drag has ended.
    bool Finish(UnitEditListController& list, const std::vector<Ref<UnitEditIconListButtonController>>& slots);

    /// The movement of the first finger since its press.
    static Vector2 TotalMovement();
    /// What lies under the first finger now; the pressed object still receives the release.
    static Ref<SceneObject> Target();
    /// Card screens take the first finger only; the mouse counts as the first.
    static bool IsFirstTouch();
    /// Stops the list from scrolling while a commander is out of it, or lets it scroll again.
    static void SetListScroll(UnitEditListController& list, bool enabled);
    /// Ends a long touch on a list cell so that the screen can show the cell's commander: the screen's tap flag and
    /// pressed card are cleared before the list lets go of the finger, and the list stands still under his card.
    /// Returns the commander; for a cell without one, null, and the touch goes on unchanged.
    static CardPtr HoldForDetail(UnitEditListController& list, const Ref<SceneObject>& cell, bool& clickEnabled,
                                 CardPtr& pressedCard);

private:
    Ref<SceneObject> m_Template;
    Ref<SceneObject> m_Icon;
};

}  // namespace tw
