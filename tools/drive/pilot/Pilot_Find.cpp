// What is on the screen: where targets are, and the dump.
#include <algorithm>
#include <cstdint>
#include <map>

#include "base/Text.h"
#include "drive/pilot/Pilot.h"
#include "drive/pilot/Seen.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

/// Fainter than this is not seen.
constexpr float kInvisibleAlpha = 0.01f;

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    const Vector2 max = glm::min(a.Max(), b.Max());
    if (max.x <= min.x || max.y <= min.y) return std::nullopt;
    return Rect::FromCorners(min, max);
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

Rect WholeScreen() {
    return {0, 0, float(Screen::Width()), float(Screen::Height())};
}

/// What a panel lets through, in screen pixels; nothing where it clips everything away.
std::optional<Rect> ClipOf(const Panel& panel) {
    const Vector4 range = panel.ClipRange();
    if (panel.GetClipping() == Clipping::None) return WholeScreen();
    if (range.z == 0 && range.w == 0) return std::nullopt;
    const Ref<Camera> camera = Camera::ForLayer(panel.Object()->Layer());
    if (!camera) return std::nullopt;
    const SceneObject& object = *panel.Object();
    const auto toScreen = [&](Vector2 local) {
        return Vector2(camera->WorldToScreenPoint(object.TransformPoint({local, 0})));
    };
    const Rect local = panel.ClipRect();
    const Vector2 a = toScreen(local.Min()), b = toScreen(local.Max());
    Rect clip = Rect::FromCorners(glm::min(a, b), glm::max(a, b));
    // A side of 0 does not clip along that axis.
    const Rect screen = WholeScreen();
    if (range.z == 0) clip.x = screen.x, clip.width = screen.width;
    if (range.w == 0) clip.y = screen.y, clip.height = screen.height;
    return clip;
}

/// The part of a widget that is seen, after its panels' alpha and clipping.
std::optional<Rect> ShownRect(const Widget& widget) {
    if (!widget.IsRunning()) return std::nullopt;
    float alpha = widget.Alpha();
    std::optional<Rect> shown = Intersect(widget.ScreenRect(), WholeScreen());
    for (Ref<SceneObject> object = widget.Object(); object && shown && alpha >= kInvisibleAlpha;
         object = object->Parent()) {
        for (const Ref<Panel>& panel : object->GetComponents<Panel>()) {
            alpha *= panel->Alpha();
            const std::optional<Rect> clip = ClipOf(*panel);
            shown = clip ? Intersect(*shown, *clip) : std::nullopt;
            if (!shown) break;
        }
    }
    if (alpha < kInvisibleAlpha) return std::nullopt;
    return shown;
}

bool IsControl(const SceneObject& object) {
    const Ref<BoxCollider> collider = object.GetComponent<BoxCollider>();
    return collider && collider->IsRunning();
}

/// The seen part of all the widgets of a tree. A control with no picture of its own in its tree (a building of the
/// town, whose sprite lies in the panel of its depth) is seen where it takes touches on the screen.
std::optional<Rect> ShownRectOfTree(const Ref<SceneObject>& root) {
    std::optional<Rect> shown;
    const std::vector<Ref<Widget>> widgets = root->GetComponentsInChildren<Widget>();
    for (const Ref<Widget>& widget : widgets) {
        if (const auto rect = ShownRect(*widget)) shown = shown ? Union(*shown, *rect) : *rect;
    }
    // A tree whose own pictures are faded or clipped away is not seen, however it takes touches.
    if (shown || !widgets.empty()) return shown;
    std::vector<Ref<SceneObject>> tree = root->GetChildrenRecursive();
    tree.insert(tree.begin(), root);
    for (const Ref<SceneObject>& object : tree) {
        if (!object->IsActiveInTree() || !IsControl(*object)) continue;
        if (const std::optional<Rect> touch = UICamera::TouchRect(object)) {
            if (const std::optional<Rect> seen = Intersect(*touch, WholeScreen())) return seen;
        }
    }
    return std::nullopt;
}

/// The nearest object at or above this one that has a box collider, whether that is switched on or not.
Ref<SceneObject> ControlOf(const Ref<SceneObject>& object) {
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
        if (at->GetComponent<BoxCollider>()) return at;
    }
    return {};
}

/// Where a target that is seen is touched: in the middle of its touchable part if it is a control itself, or else in
/// the middle of what is seen of it.
std::optional<Pilot::Place> PlaceOf(const Ref<SceneObject>& object, std::optional<Rect> shown) {
    if (!shown) return std::nullopt;
    const Ref<SceneObject> control = ControlOf(object);
    const std::optional<Rect> rect = control == object && IsControl(*object) ? UICamera::TouchRect(object) : shown;
    if (!rect) return std::nullopt;
    return Pilot::Place{object, control, rect->Center(), *rect};
}

bool CanBeTouched(const Pilot::Place& place) {
    if (!place.control) return true;
    if (!IsControl(*place.control)) return false;
    const Ref<SceneObject> hit = UICamera::HitTest(place.point);
    return hit && hit->IsInside(place.control);
}

std::string WithoutBreaks(std::string_view text) {
    return Text::Replace(text, "\n", "");
}

/// Of several matches, the first that a touch would reach, or else the first.
template <class Candidates>
std::optional<Pilot::Place> Choose(const Candidates& candidates) {
    std::optional<Pilot::Place> first;
    for (const auto& [object, rect] : candidates) {
        const std::optional<Pilot::Place> place = PlaceOf(object, rect);
        if (!place) continue;
        if (CanBeTouched(*place)) return place;
        if (!first) first = place;
    }
    return first;
}

bool PathEndsWith(const SceneObject& object, std::string_view path) {
    const std::string full = object.Path();
    return full == path || (full.ends_with(path) && full[full.size() - path.size() - 1] == '/');
}

/// Where a label stands in the order of the tree: the place of each object on its way down among its siblings, then
/// the label's among the object's components.
std::vector<size_t> PlaceInTree(const Label& label) {
    std::vector<size_t> place;
    const SceneObject* object = label.Object();
    const auto& components = object->LiveComponents();
    place.push_back(static_cast<size_t>(std::ranges::find(components, &label, &std::unique_ptr<Component>::get) -
                                        components.begin()));
    for (Ref<SceneObject> parent = object->Parent(); parent; object = parent.Get(), parent = parent->Parent()) {
        const auto& siblings = parent->LiveChildren();
        place.push_back(static_cast<size_t>(std::ranges::find(siblings, object, &std::unique_ptr<SceneObject>::get) -
                                            siblings.begin()));
    }
    std::ranges::reverse(place);
    return place;
}

/// The running labels that show `wanted`, line breaks aside, in the order of the tree. A wait for a text looks for it
/// after every frame, so this reads only the texts of the labels that run, and copies only those with colour marks,
/// which must be read without them.
std::vector<const Label*> LabelsShowing(std::string_view wanted) {
    std::vector<std::pair<std::vector<size_t>, const Label*>> found;
    for (const Label* label : Label::Running()) {
        const bool reads =
            label->HasMarkup() ? seen::ReadsAs(label->VisibleText(), wanted) : seen::ReadsAs(label->Text(), wanted);
        if (reads) found.emplace_back(PlaceInTree(*label), label);
    }
    std::ranges::sort(found, {}, &std::pair<std::vector<size_t>, const Label*>::first);
    std::vector<const Label*> labels;
    for (const auto& [place, label] : found) labels.push_back(label);
    return labels;
}

/// The objects that are switched on and whose path ends in `path`, in the order of the tree. A wait looks for its
/// target after every frame, so this visits only what is switched on, makes an object's path only where its name
/// could end `path`, and keeps its answers for as long as no object is named, added, taken away, switched on or off or
/// destroyed: the tree of a crowded battle holds thousands.
std::vector<Ref<SceneObject>> ObjectsAt(std::string_view path) {
    static uint64_t answeredAt = 0;
    static std::map<std::string, std::vector<Ref<SceneObject>>, std::less<>> answers;
    if (answeredAt != SceneObject::TreeChanges()) {
        answeredAt = SceneObject::TreeChanges();
        answers.clear();
    }
    if (const auto answer = answers.find(path);
        answer != answers.end() && std::ranges::all_of(answer->second, [](const auto& object) { return bool(object); }))
        return answer->second;
    std::vector<Ref<SceneObject>>& found = answers[std::string(path)];
    found.clear();
    // A path ends at an object whose name is its last step; only a name with a slash of its own may end it otherwise.
    const std::string_view lastStep = path.substr(path.rfind('/') + 1);
    const auto visit = [&](const auto& self, const SceneObject& parent) -> void {
        for (SceneObject* object : parent.ActiveChildren()) {
            const std::string_view name = object->Name();
            const bool mayEndPath = name == lastStep || (name.find('/') != std::string_view::npos &&
                                                         (path.ends_with(name) || name.ends_with(path)));
            if (mayEndPath && object->IsActiveInTree() && PathEndsWith(*object, path)) found.emplace_back(object);
            self(self, *object);
        }
    };
    visit(visit, SceneObject::Top());
    return found;
}

}  // namespace

std::optional<Pilot::Place> Pilot::Find(const Target& target) const {
    std::vector<std::pair<Ref<SceneObject>, std::optional<Rect>>> candidates;
    switch (target.kind) {
        case Target::Kind::Cell:
        case Target::Kind::Pixel: {
            const std::optional<Vector2> onScreen =
                target.kind == Target::Kind::Cell ? CellOnScreen(target.cell) : FromTopLeft(target.pixel);
            if (!onScreen || !WholeScreen().Contains(*onScreen)) return std::nullopt;
            const Vector2 point = *onScreen;
            const Ref<SceneObject> hit = UICamera::HitTest(point);
            return Place{hit, hit, point, {point.x, point.y, 1, 1}};
        }
        case Target::Kind::Text: {
            const std::string wanted = WithoutBreaks(target.name);
            for (const Label* label : LabelsShowing(wanted)) {
                if (const auto rect = ShownRect(*label)) candidates.emplace_back(label->Object(), rect);
            }
            break;
        }
        case Target::Kind::Object:
            for (const Ref<SceneObject>& object : ObjectsAt(target.name)) {
                candidates.emplace_back(object, ShownRectOfTree(object));
            }
            break;
    }
    return Choose(candidates);
}

void Pilot::Remember() {
    m_known.Note(SceneObject::Top());
}

void Pilot::Watch(const std::vector<Target>& targets) {
    std::vector<std::string> paths, texts;
    for (const Target& target : targets) {
        if (target.kind == Target::Kind::Object) paths.push_back(target.name);
        if (target.kind == Target::Kind::Text) texts.push_back(target.name);
    }
    m_known.Watch(paths, texts);
}

void Pilot::KeepKnownIn(std::string path) {
    m_known.KeepIn(std::move(path));
}

bool Pilot::IsKnown(const Target& target) const {
    if (target.kind == Target::Kind::Text) return m_known.HasText(target.name);
    return target.kind != Target::Kind::Object || m_known.HasPath(target.name);
}

bool Pilot::IsInReach(const Target& target) const {
    const std::optional<Place> place = Find(target);
    if (!place) return false;
    if (place->control != place->object || !IsControl(*place->control)) return true;
    return CanBeTouched(*place);
}

std::string Pilot::Dump() const {
    std::string dump;
    for (const Ref<SceneObject>& object : SceneObject::Top().GetChildrenRecursive()) {
        if (!object->IsActiveInTree()) continue;
        if (IsControl(*object)) {
            if (const auto place = PlaceOf(object, ShownRectOfTree(object))) {
                const Ref<SceneObject> hit = UICamera::HitTest(place->point);
                const std::string cover = CanBeTouched(*place) ? ""
                                          : hit                ? " covered by " + hit->Path()
                                                               : " untouchable";
                dump += fmt::format("control {} [{}]{}\n", object->Path(), DescribeRect(place->rect), cover);
            }
        }
        for (const Ref<Label>& label : object->GetComponents<Label>()) {
            const std::optional<Rect> rect = ShownRect(*label);
            if (rect && !label->VisibleText().empty()) {
                dump += fmt::format("text \"{}\" {} [{}]\n", Text::Replace(label->VisibleText(), "\n", "\\n"),
                                    object->Path(), DescribeRect(*rect));
            }
        }
    }
    return dump;
}

}  // namespace tw

namespace tw::seen {

std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
    return Intersect(a, b);
}

Rect Screen() {
    return WholeScreen();
}

std::optional<Rect> Part(const Widget& widget) {
    return ShownRect(widget);
}

bool TakesTouches(const SceneObject& object) {
    return IsControl(object);
}

bool ReadsAs(std::string_view text, std::string_view wanted) {
    size_t at = 0;
    for (const char letter : text) {
        if (letter == '\n') continue;
        if (at == wanted.size() || wanted[at] != letter) return false;
        ++at;
    }
    return at == wanted.size();
}

}  // namespace tw::seen
