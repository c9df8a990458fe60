#include "widgets/Stacking.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>

#include "engine/input/BoxCollider.h"
#include "engine/render/Graphics.h"
#include "widgets/Button.h"
#include "widgets/ChildCulling.h"
#include "widgets/Painter.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/Widget.h"

namespace tw::Stacking {

namespace {

/// One thing in a panel's order: a widget, or a panel with all that it holds.
struct Item {
    int depth;
    const Widget* widget = nullptr;
    const Component* touch = nullptr;
    Context context;
    std::vector<Item> items;
};

ClipArea Intersect(const ClipArea& a, const ClipArea& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max), glm::max(a.softness, b.softness)};
}

ClipArea ClipOf(const Panel& panel) {
    const SceneObject& object = *panel.Object();
    const Rect rect = panel.ClipRect();
    const bool both = rect.width == 0 && rect.height == 0;
    ClipArea clip;
    Vector2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vector2& corner :
         {rect.Min(), rect.Max(), Vector2(rect.x, rect.y + rect.height), Vector2(rect.x + rect.width, rect.y)}) {
        const Vector2 world(object.TransformPoint({corner, 0}));
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    // An axis of no size does not clip, unless neither has a size.
    if (rect.width != 0 || both) clip.min.x = min.x, clip.max.x = max.x;
    if (rect.height != 0 || both) clip.min.y = min.y, clip.max.y = max.y;
    if (panel.GetClipping() == Clipping::Soft) {
        clip.softness = glm::abs(Vector2(object.TransformVector({panel.Softness(), 0})));
    }
    return clip;
}

Context Within(const Context& outer, const Panel& panel) {
    Context context = outer;
    context.alpha *= panel.Alpha();
    if (panel.GetClipping() != Clipping::None) context.clip = Intersect(outer.clip, ClipOf(panel));
    if (panel.Queue() != 0) context.queue = panel.Queue();
    if (panel.UsesMaterialQueues()) context.materialQueues = true;
    return context;
}

const Panel* PanelOf(const SceneObject& object) {
    const Ref<Panel> panel = object.GetComponent<Panel>();
    return panel && panel->IsEnabled() ? panel.Get() : nullptr;
}

/// What a component is to the walk. It follows from the class alone, so the walk reads it from the class's type.
enum Role : uint8_t {
    kPlain = 0,
    kWidget = 1,
    kPanel = 2,
    kButton = 4,
    kCollider = 8,
    kDraggable = 16,
    kCulling = 32,
};

uint8_t RoleOfType(const ComponentType& type) {
    static const std::pair<const ComponentType*, Role> kRoles[] = {
        {&ComponentType::Of<Widget>(), kWidget},
        {&ComponentType::Of<Panel>(), kPanel},
        {&ComponentType::Of<Button>(), kButton},
        {&ComponentType::Of<BoxCollider>(), kCollider},
        {&ComponentType::Of<UIDraggablePanel>(), kDraggable},
        {&ComponentType::Of<ChildCulling>(), kCulling},
    };
    uint8_t role = kPlain;
    for (const ComponentType* ancestor = &type; ancestor; ancestor = ancestor->Base()) {
        for (const auto& [known, bit] : kRoles) {
            if (ancestor == known) role |= bit;
        }
    }
    return role;
}

/// The walk asks this of every component every frame, and only a few classes are ever seen, so the answers are kept
/// in a small table by type. Two types that meet in a slot only cost each other a new look.
uint8_t RoleOf(const Component& component) {
    struct Answer {
        const ComponentType* type = nullptr;
        uint8_t role = kPlain;
    };
    static std::array<Answer, 512> answers;
    const ComponentType* const type = &component.Type();
    Answer& answer = answers[(reinterpret_cast<uintptr_t>(type) / alignof(ComponentType)) % answers.size()];
    if (answer.type != type) answer = {type, RoleOfType(*type)};
    return answer.role;
}

/// The greatest depth of the enabled widgets in an object's tree, as far as it is switched on.
void DeepestWidget(const SceneObject& object, std::optional<int>& deepest) {
    for (const auto& component : object.LiveComponents()) {
        if (!(RoleOf(*component) & kWidget)) continue;
        const auto& widget = static_cast<const Widget&>(*component);
        if (widget.IsEnabled()) deepest = std::max(deepest.value_or(widget.Depth()), widget.Depth());
    }
    for (const SceneObject* child : object.ActiveChildren()) DeepestWidget(*child, deepest);
}

/// The depth at which a collider is ranked.
int TouchDepth(const SceneObject& object) {
    std::optional<int> deepest;
    DeepestWidget(object, deepest);
    return deepest.value_or(0);
}

bool TakesTouches(const Component& component, uint8_t role) {
    if (!component.IsRunning()) return false;
    if (role & kCollider) return true;
    return (role & kDraggable) && static_cast<const UIDraggablePanel&>(component).TakesTouches();
}

/// The depth at which a touch receiver is ranked. A draggable panel takes only the touches that no collider of its
/// content takes, so in its own panel's group, which holds nothing but its content, it ranks below all of them; ranked
/// by its deepest widget it would cover every cell drawn less deep than one that shows an icon above its plate.
int TouchDepthOf(const SceneObject& object, uint8_t role, bool ownPanel) {
    if ((role & kDraggable) && ownPanel) return std::numeric_limits<int>::min();
    return TouchDepth(object);
}

/// What a walk gathers: the widgets that draw, the receivers of touches, or both; and whether it may leave out the
/// children that a culling component turns down, which only drawing does.
struct Wanted {
    bool widgets = true;
    bool touches = false;
    bool culled = false;
};

/// Most objects hold nothing that the walk draws or touches; one look at each of their components tells so.
struct Parts {
    const Panel* panel = nullptr;
    const Button* button = nullptr;
    const ChildCulling* culling = nullptr;
    bool drawsOrTouches = false;
};

Parts PartsOf(const SceneObject& object, Wanted wanted) {
    Parts parts;
    bool panelSeen = false, buttonSeen = false;
    for (const auto& component : object.LiveComponents()) {
        const uint8_t role = RoleOf(*component);
        if (role == kPlain) continue;
        // As GetComponent would: the first of each kind, and a panel only while it is enabled.
        if ((role & kPanel) && !std::exchange(panelSeen, true) && component->IsEnabled()) {
            parts.panel = static_cast<const Panel*>(component.get());
        }
        if ((role & kButton) && !std::exchange(buttonSeen, true)) {
            parts.button = static_cast<const Button*>(component.get());
        }
        if ((wanted.widgets && (role & kWidget)) || (wanted.touches && (role & (kCollider | kDraggable)))) {
            parts.drawsOrTouches = true;
        }
        if (wanted.culled && (role & kCulling) && !parts.culling && component->IsRunning()) {
            parts.culling = static_cast<const ChildCulling*>(component.get());
        }
    }
    return parts;
}

void Collect(const SceneObject& object, std::vector<Item>& items, const Context& outer, Wanted wanted);

/// The children of an object, each with all it holds, less those that its culling component turns down.
void CollectChildren(const SceneObject& object, const Parts& parts, std::vector<Item>& items, const Context& context,
                     Wanted wanted) {
    const ChildCulling::MayShow mayShow =
        parts.culling ? parts.culling->ShownIn(context.clip, context.shift) : ChildCulling::MayShow();
    for (const SceneObject* child : object.ActiveChildren()) {
        if (!mayShow || mayShow(*child)) Collect(*child, items, context, wanted);
    }
}

void Collect(const SceneObject& object, std::vector<Item>& items, const Context& outer, Wanted wanted) {
    const Parts parts = PartsOf(object, wanted);
    // Most objects only hold others, and pass the context on as they got it.
    if (!parts.panel && !parts.button && !parts.drawsOrTouches) {
        CollectChildren(object, parts, items, outer, wanted);
        return;
    }
    Context context = outer;
    std::vector<Item> inside;
    std::vector<Item>& into = parts.panel ? inside : items;
    if (parts.panel) context = Within(context, *parts.panel);
    if (parts.button) {
        context.tint = context.tint * parts.button->Tint();
        context.shift += object.TransformVector({parts.button->Shift(), 0});
    }
    if (parts.drawsOrTouches) {
        for (const auto& component : object.LiveComponents()) {
            const uint8_t role = RoleOf(*component);
            const auto* widget = role & kWidget ? static_cast<const Widget*>(component.get()) : nullptr;
            if (widget && widget->IsEnabled()) {
                if (wanted.widgets) into.push_back({widget->Depth(), widget, nullptr, context, {}});
            } else if (wanted.touches && TakesTouches(*component, role)) {
                into.push_back(
                    {TouchDepthOf(object, role, parts.panel != nullptr), nullptr, component.get(), context, {}});
            }
        }
    }
    CollectChildren(object, parts, into, context, wanted);
    if (parts.panel) items.push_back({parts.panel->Depth(), nullptr, nullptr, context, std::move(inside)});
}

void Emit(std::vector<Item>& items, std::vector<Entry>& entries) {
    std::ranges::stable_sort(items, std::less<>(), &Item::depth);
    for (Item& item : items) {
        if (item.widget || item.touch) {
            entries.push_back({item.widget, item.touch, item.context});
        } else {
            Emit(item.items, entries);
        }
    }
}

/// A sprite draws only inside its bounds, so one that lies wholly outside its clip, as most chips of a large map do,
/// shows nothing, and painting it would only cost the frame.
bool IsClippedAway(const Widget& widget, const Context& context) {
    const ClipArea& clip = context.clip;
    if (clip == ClipArea() || !dynamic_cast<const Sprite*>(&widget)) return false;
    const Rect bounds = widget.LocalBounds();
    const Matrix4& toWorld = widget.Object()->WorldMatrix();
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector2& corner : {bounds.Min(), bounds.Max(), Vector2(bounds.x, bounds.y + bounds.height),
                                  Vector2(bounds.x + bounds.width, bounds.y)}) {
        const Vector2 world = Vector2(toWorld * Vector4(corner, 0, 1)) + Vector2(context.shift);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return low.x >= clip.max.x || high.x <= clip.min.x || low.y >= clip.max.y || high.y <= clip.min.y;
}

std::vector<Entry> Gather(Wanted wanted) {
    std::vector<Item> items;
    for (const SceneObject* top : SceneObject::Top().ActiveChildren()) Collect(*top, items, {}, wanted);
    std::vector<Entry> entries;
    Emit(items, entries);
    return entries;
}

}  // namespace

std::vector<Entry> Gather(bool touches) {
    return Gather(Wanted{.widgets = true, .touches = touches});
}

// Widgets are left out of the walk: taking them out of the order after it would not move a receiver against another.
std::vector<Entry> TouchOrder() {
    return Gather(Wanted{.widgets = false, .touches = true});
}

void PaintAll(DrawList& list) {
    Painter painter(list);
    for (const Entry& entry : Gather(Wanted{.widgets = true, .culled = true})) {
        if (!entry.widget) continue;
        const Context& context = entry.context;
        if (IsClippedAway(*entry.widget, context)) continue;
        painter.Aim(*entry.widget->Object(), {entry.widget->Object()->Layer(), context.queue, context.clip},
                    context.alpha, context.materialQueues, context.tint, context.shift);
        entry.widget->Paint(painter);
    }
}

ClipArea ClipAt(const SceneObject& object) {
    ClipArea clip;
    for (const SceneObject* above = &object; above; above = above->Parent().Get()) {
        const Panel* panel = PanelOf(*above);
        if (panel && panel->GetClipping() != Clipping::None) clip = Intersect(clip, ClipOf(*panel));
    }
    return clip;
}

namespace {
[[maybe_unused]] const bool kRegistered = Graphics::AddSource(&PaintAll);
}  // namespace

}  // namespace tw::Stacking
