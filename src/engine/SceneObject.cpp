/*
 * Keeps the tree of scene objects under one hidden root, and creates, clones, moves, searches and
 * destroys its parts. A parent owns its children, so moving a subtree means Detach followed by
 * Adopt. Changes of activity are first spread through the subtree and then reported to its
 * components. Searches describe the wanted type by a LinkInfo, and messages go to a list of
 * components collected beforehand. Destruction ends the components, severs all Refs into the
 * subtree and hands its memory to World::Bury.
 */
#include "engine/SceneObject.h"

#include <array>
#include <typeinfo>
#include <unordered_map>

#include "engine/World.h"

namespace tw {
namespace {

const LinkInfo& kAnyComponent = TypeDescription<Ref<Component>>::kLink;

/// Whether a component suits a link. The answer follows from the component's class and the link alone, and frame walks
/// ask it many times a frame, so answers are kept in a small table that costs less to read than a type test.
bool Suits(const LinkInfo& link, const Component& component) {
    struct Answer {
        const std::type_info* type = nullptr;
        const LinkInfo* link = nullptr;
        bool suits = false;
    };
    constexpr int kSlotBits = 10;
    static std::array<Answer, size_t{1} << kSlotBits> answers;
    const std::type_info* const type = &typeid(component);
    // The low three bits of both addresses are zero through alignment and are dropped. Multiplying
    // mixes the rest upwards, so the top ten bits choose one of the 1024 slots.
    const uint64_t key = (reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ULL ^
                         (reinterpret_cast<uintptr_t>(&link) >> 3) * 0xC2B2AE3D27D4EB4FULL;
    Answer& answer = answers[key >> (64 - kSlotBits)];
    // Two pairs that share a slot overwrite each other, which costs a new type test but never
    // gives a wrong answer, as both addresses are compared. Links must therefore stay at their
    // address for good, as the static kLink does.
    if (answer.type != type || answer.link != &link) answer = {type, &link, link.accepts(component)};
    return answer.suits;
}

// The list must hold components only, since the cast is unchecked. It is collected before the
// first handler runs, so handlers may change the tree; those that destroy a later component keep
// it from getting the message.
void Deliver(const std::vector<Entity*>& components, std::string_view name, const MessageArgument& argument) {
    for (Entity* entity : components) {
        auto& component = static_cast<Component&>(*entity);
        if (component.IsDestroyed()) continue;
        World::Guard(component, name, [&] { component.Type().Deliver(component, name, argument); });
    }
}

}  // namespace

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Top() {
    // Never freed: statics of every layer may still hold Refs and assets while the process exits.
    static SceneObject* const top = [] {
        auto* object = new SceneObject("");
        // Set by hand, because activity otherwise comes from a parent and the root has none.
        // Without it nothing in the scene would become active.
        object->m_activeInTree = true;
        return object;
    }();
    return *top;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    auto object = CreateDetached(std::move(name));
    if (parent) object->m_layer = parent->m_layer;
    return Adopt(std::move(object), parent);
}

// An empty or dead parent means the root. Activity is refreshed last, because it can run hooks,
// and these must find the object already linked into its new place.
Ref<SceneObject> SceneObject::Adopt(std::unique_ptr<SceneObject> tree, const Ref<SceneObject>& parent) {
    SceneObject* const object = tree.get();
    object->m_parent = parent ? parent.Get() : &Top();
    object->m_parent->m_children.push_back(std::move(tree));
    object->m_parent->ChildrenChanged();
    object->MarkMoved();
    object->RefreshActivity();
    return object;
}

// Needs a parent. It leaves the activity as it was: SetParent follows with Adopt, which refreshes
// it, and DestroyNow has switched the tree off beforehand.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    m_parent->ChildrenChanged();
    auto& siblings = std::exchange(m_parent, nullptr)->m_children;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get);
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings.erase(place);
    return self;
}

// ---- Cloning ----

struct SceneObject::Cloner {
    // The first pass builds all objects and components and notes which copy belongs to which
    // source. Fields wait for CopyFields, since a Ref may point to a part of the tree that is not
    // copied yet.
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& source) {
        auto copy = CreateDetached(source.m_name);
        copies[&source] = copy.get();
        copy->m_layer = source.m_layer;
        copy->m_active = source.m_active;
        copy->m_position = source.m_position;
        copy->m_rotation = source.m_rotation;
        copy->m_scale = source.m_scale;
        for (const auto& component : source.m_components) {
            Component* twin = copy->AddComponent(component->Type().Create());
            twin->m_enabled = component->m_enabled;
            copies[component.get()] = twin;
            components.emplace_back(twin, component.get());
        }
        // The copy has no parent yet, so adopting children into it activates nothing.
        for (const auto& child : source.m_children) Adopt(CopyTree(*child), copy.get());
        return copy;
    }

    void CopyFields() {
        DeepCopier copier([this](ValueRef link) {
            auto& ref = link.As<RefBase>();
            // A Ref to something inside the cloned tree moves to its counterpart, while one to an
            // outside object keeps its target. A button that refers to its own label thus gets the
            // cloned label, but still shares an outside sound source.
            if (const auto copy = copies.find(ref.Target()); copy != copies.end()) ref.Aim(copy->second);
        });
        for (const auto& [twin, source] : components) {
            for (const Field& field : source->Type().Fields()) copier.Copy(field.Of(twin), field.Of(source));
        }
    }

    std::unordered_map<const Entity*, Entity*> copies;
    std::vector<std::pair<Component*, const Component*>> components;
};

std::unique_ptr<SceneObject> SceneObject::CloneDetached() const {
    Cloner cloner;
    auto copy = cloner.CopyTree(*this);
    // Done before Clone adopts the tree, so that hooks run by the activation find the fields
    // filled.
    cloner.CopyFields();
    return copy;
}

Ref<SceneObject> SceneObject::Clone(const Ref<SceneObject>& parent) const {
    return Adopt(CloneDetached(), parent);
}

// ---- Destruction ----

void SceneObject::Destroy(float delay) {
    World::Doom(this, delay);
}

void SceneObject::DestroyNow() {
    // Stops a hook that destroys the same object again during its own destruction. The root and
    // detached trees have no parent and are left alone.
    if (m_dying || IsDestroyed() || !m_parent) return;
    m_dying = true;
    ++s_treeChanges;
    // With m_dying set, the subtree counts as inactive, so components react to being switched off
    // before End is called on them.
    RefreshActivity();
    for (Entity* component : Collect(kAnyComponent, Search::IncludeInactive)) static_cast<Component*>(component)->End();
    // Comes after End, so that Refs into the tree still work while components finish.
    SeverTree();
    World::Bury(Detach());
}

// Refs to each object and component below turn false here, although the memory is still there.
void SceneObject::SeverTree() {
    Sever();
    for (const auto& component : m_components) component->Sever();
    for (const auto& child : m_children) child->SeverTree();
}

// ---- Activity ----

void SceneObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    if (m_parent) m_parent->ChildrenChanged();
    RefreshActivity();
}

// The whole tree changes state before any hook runs, so that a hook sees its children as they will be.
void SceneObject::RefreshActivity() {
    std::vector<Component*> changed;
    SpreadActivity(m_parent && m_parent->m_activeInTree, changed);
    for (Component* component : changed) component->Synchronise();
}

void SceneObject::SpreadActivity(bool parentActive, std::vector<Component*>& changed) {
    const bool active = parentActive && m_active && !m_dying;
    // An unchanged object ends the walk, since its descendants depend on it and cannot have
    // changed either. Activating a child of an inactive parent stops here at once.
    if (active == m_activeInTree) return;
    m_activeInTree = active;
    for (const auto& component : m_components) changed.push_back(component.get());
    for (const auto& child : m_children) child->SpreadActivity(active, changed);
}

// ---- The tree ----

std::string SceneObject::Path() const {
    // The root is left out: a Button in a Panel in a Menu gives "Menu/Panel/Button".
    return m_parent && m_parent != &Top() ? m_parent->Path() + "/" + m_name : m_name;
}

void SceneObject::SetLayerRecursively(int layer) {
    m_layer = layer;
    for (const auto& child : m_children) child->SetLayerRecursively(layer);
}

Ref<SceneObject> SceneObject::Parent() const {
    // Callers see a top-level object as having no parent; the root stays hidden.
    return m_parent == &Top() ? nullptr : m_parent;
}

void SceneObject::SetParent(const Ref<SceneObject>& parent) {
    if (!m_parent || m_dying || Parent() == parent) return;
    // Such a move would make the subtree own itself and cut it off from the root.
    if (parent && parent->IsInside(this)) throw std::invalid_argument(Path() + " cannot be moved into itself");
    Adopt(Detach(), parent);
}

void SceneObject::SetParentKeepingPlace(const Ref<SceneObject>& parent) {
    // The world values are read first, because they depend on the parent that is about to change.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    SetParent(parent);
    if (!m_parent) return;
    SetPosition(position);
    SetRotation(rotation);
    const Vector3 outer = m_parent->WorldScale();
    for (int axis = 0; axis < 3; ++axis) {
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. An axis on which the
        // parent has scale 0 keeps its local scale, as no value could restore it.
        if (outer[axis] != 0) m_scale[axis] = scale[axis] / outer[axis];
    }
    MarkMoved();
}

// An object counts as inside itself, which also keeps SetParent from making it its own parent.
bool SceneObject::IsInside(const Ref<SceneObject>& ancestor) const {
    return ancestor == this || (m_parent && m_parent->IsInside(ancestor));
}

// Returns the cache itself, which the next call after a change rebuilds in place. Use GetChildren
// for a loop that may alter the tree.
const std::vector<SceneObject*>& SceneObject::ActiveChildren() const {
    if (!std::exchange(m_activeChildrenStale, false)) return m_activeChildren;
    m_activeChildren.clear();
    for (const auto& child : m_children) {
        if (child->m_active) m_activeChildren.push_back(child.get());
    }
    return m_activeChildren;
}

std::vector<Ref<SceneObject>> SceneObject::GetChildren() const {
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : m_children) children.emplace_back(child.get());
    return children;
}

std::vector<Ref<SceneObject>> SceneObject::GetChildrenRecursive() const {
    std::vector<Ref<SceneObject>> descendants;
    // A lambda cannot name itself, so it is passed to itself for the recursion. Each object is
    // listed before its descendants.
    const auto add = [&](const auto& self, const SceneObject& object) -> void {
        for (const auto& child : object.m_children) {
            descendants.emplace_back(child.get());
            self(self, *child);
        }
    };
    add(add, *this);
    return descendants;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : m_children) {
        if (child->m_name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child.get();
        // Siblings may share a name, so a failed search goes on to the next. With two children A
        // of which only the second holds B, "A/B" is still found.
        if (auto found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

// The path may begin at any depth: "B/C" is found below a child A as well. A match starting at
// this object's own children wins over deeper ones.
Ref<SceneObject> SceneObject::FindRecursive(std::string_view path) const {
    if (auto found = Find(path)) return found;
    for (const auto& child : m_children) {
        if (auto found = child->FindRecursive(path)) return found;
    }
    return {};
}

// ---- Components ----

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* const added = m_components.emplace_back(std::move(component)).get();
    // Must precede Synchronise, so that the component knows its object by then.
    added->m_object = this;
    added->Synchronise();
    return added;
}

Entity* SceneObject::FindComponent(const LinkInfo& link) const {
    // Most searches are for a component, and a type test costs more than this. The program is linked statically, so
    // each type has one type_info, and comparing addresses spares the comparison of names that == would make.
    const bool takesObjects = &link.type == &typeid(SceneObject) || &link.type == &typeid(Entity);
    // A link to Entity accepts objects too, so it yields the object itself before any component.
    if (takesObjects && link.accepts(*this)) return const_cast<SceneObject*>(this);
    for (const auto& component : m_components) {
        if (Suits(link, *component)) return component.get();
    }
    return nullptr;
}

Entity* SceneObject::FindBelow(const LinkInfo& link, Search search) const {
    if (Entity* found = FindComponent(link)) return found;
    for (const auto& child : m_children) {
        // Looks at the child's own flag, not at its state in the tree, so an inactive or detached
        // starting object can still be searched.
        if (search == Search::ActiveOnly && !child->m_active) continue;
        if (Entity* found = child->FindBelow(link, search)) return found;
    }
    return nullptr;
}

Entity* SceneObject::FindAbove(const LinkInfo& link) const {
    Entity* found = FindComponent(link);
    return found || !m_parent ? found : m_parent->FindAbove(link);
}

std::vector<Entity*> SceneObject::Collect(const LinkInfo& link, std::optional<Search> search) const {
    std::vector<Entity*> found;
    Collect(link, search, found);
    return found;
}

void SceneObject::Collect(const LinkInfo& link, std::optional<Search> search, std::vector<Entity*>& found) const {
    for (const auto& component : m_components) {
        if (Suits(link, *component)) found.push_back(component.get());
    }
    // No search mode means this object's components alone; SendMessage relies on that, while
    // BroadcastMessage asks for the active descendants too.
    if (!search) return;
    for (const auto& child : m_children) {
        if (child->m_active || search == Search::IncludeInactive) child->Collect(link, search, found);
    }
}

void SceneObject::SendMessage(std::string_view name, const MessageArgument& argument) {
    if (m_activeInTree) Deliver(Collect(kAnyComponent, std::nullopt), name, argument);
}

void SceneObject::BroadcastMessage(std::string_view name, const MessageArgument& argument) {
    if (m_activeInTree) Deliver(Collect(kAnyComponent, Search::ActiveOnly), name, argument);
}

}  // namespace tw
