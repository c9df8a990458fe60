#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Message.h"
#include "engine/Ref.h"

namespace tw {

class Component;

/// Whether a search of a tree looks at objects that are switched off.
enum class Search { ActiveOnly, IncludeInactive };

/// A node of the scene: a name, a place, a layer, children and components. Its parent owns it; everyone else holds a
/// Ref. All of it belongs to the main thread.
class SceneObject final : public Entity {
public:
    /// An active object at its parent's origin and on its parent's layer.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = {});
    ~SceneObject() override;

    /// Copies this tree with the same local transform. Declared fields are deep-copied, and references into the tree
    /// are aimed at the copy. The copy wakes inside this call if it is active.
    Ref<SceneObject> Clone(const Ref<SceneObject>& parent = {}) const;

    /// Destroys the tree at the end of this frame, or of the frame in which the delay (scaled seconds) runs out.
    void Destroy(float delay = 0);
    void DestroyNow();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) {
        m_name = std::move(name);
        ++s_treeChanges;
    }
    /// How many times any object has been named again, added, taken away, switched on or off or begun to die, so that
    /// one who searches the tree by name and state can tell that the answer still holds.
    static uint64_t TreeChanges() { return s_treeChanges; }
    /// The names from the top of the scene down to this object, joined with "/".
    std::string Path() const;

    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    void SetLayerRecursively(int layer);

    /// This object's own switch. It takes part in the frame only while IsActiveInTree.
    bool IsActive() const { return m_active; }
    bool IsActiveInTree() const { return m_activeInTree; }
    /// Awake, OnEnable and OnDisable run inside this call. Switching off also ends the tree's routines.
    void SetActive(bool active);

    // ---- The tree ----

    /// Empty at the top of the scene.
    Ref<SceneObject> Parent() const;
    /// Keeps the local transform. The object becomes the last child.
    void SetParent(const Ref<SceneObject>& parent);
    void SetParentKeepingPlace(const Ref<SceneObject>& parent);
    /// Also true for the object itself.
    bool IsInside(const Ref<SceneObject>& ancestor) const;
    /// Whether this object or one above it is being destroyed now: it is still in the scene while its components end.
    bool IsBeingDestroyed() const { return m_dying || (m_parent && m_parent->IsBeingDestroyed()); }

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Ref<SceneObject> Child(int index) const { return m_children.at(index).get(); }
    /// Snapshots, safe to walk while the tree changes. In the second, each child is followed by its own descendants.
    std::vector<Ref<SceneObject>> GetChildren() const;
    std::vector<Ref<SceneObject>> GetChildrenRecursive() const;
    /// A direct child, or a path such as "Body/Title". Active or not.
    Ref<SceneObject> Find(std::string_view path) const;
    /// Find here, and failing that the same search in each child in turn.
    Ref<SceneObject> FindRecursive(std::string_view path) const;

    /// For walks that run every frame and change nothing. Others take a snapshot.
    const std::vector<std::unique_ptr<SceneObject>>& LiveChildren() const { return m_children; }
    /// The children that are switched on, in order, for the same walks: those switched off then cost them nothing, not
    /// even a look. Holds until the children change.
    const std::vector<SceneObject*>& ActiveChildren() const;
    const std::vector<std::unique_ptr<Component>>& LiveComponents() const { return m_components; }

    // ---- The transform ----

    Vector3 LocalPosition() const { return m_position; }
    Quaternion LocalRotation() const { return m_rotation; }
    Vector3 LocalEulerAngles() const { return ToEuler(m_rotation); }
    Vector3 LocalScale() const { return m_scale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalScale(Vector3 scale);
    void SetLocalPosX(float x) { SetLocalPosition({x, m_position.y, m_position.z}); }
    void SetLocalPosY(float y) { SetLocalPosition({m_position.x, y, m_position.z}); }
    void SetLocalPosZ(float z) { SetLocalPosition({m_position.x, m_position.y, z}); }
    void SetLocalScaleX(float x) { SetLocalScale({x, m_scale.y, m_scale.z}); }
    void SetLocalScaleY(float y) { SetLocalScale({m_scale.x, y, m_scale.z}); }
    void SetLocalScaleZ(float z) { SetLocalScale({m_scale.x, m_scale.y, z}); }
    void ResetTransform();

    /// In the world.
    Vector3 Position() const { return Vector3(WorldMatrix()[3]); }
    Quaternion Rotation() const;
    /// The product of the scales up the tree.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    const Matrix4& WorldMatrix() const {
        if (m_moved) UpdateWorldMatrix();
        return m_world;
    }
    /// From this object's space to an ancestor's (or its own), without going through the world: exact even while an
    /// object above `ancestor` is scaled to nothing. Nothing when `ancestor` is neither.
    std::optional<Matrix4> MatrixTo(const SceneObject& ancestor) const;
    Vector3 TransformPoint(Vector3 local) const { return Vector3(WorldMatrix() * Vector4(local, 1)); }
    Vector3 TransformVector(Vector3 local) const { return Vector3(WorldMatrix() * Vector4(local, 0)); }
    /// An axis that is scaled to zero gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // ---- Components. A search also finds derived types, goes in tree order and includes this object. ----

    /// The component wakes inside this call if the object is active.
    template <class T>
    Ref<T> AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    Ref<T> GetComponent() const {
        return static_cast<T*>(FindComponent(TypeDescription<Ref<T>>::kLink));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return Refs<T>(Collect(TypeDescription<Ref<T>>::kLink, std::nullopt));
    }
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return static_cast<T*>(FindBelow(TypeDescription<Ref<T>>::kLink, search));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        return Refs<T>(Collect(TypeDescription<Ref<T>>::kLink, search));
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return static_cast<T*>(FindAbove(TypeDescription<Ref<T>>::kLink));
    }
    /// This object if the link takes objects, or else the first of its components that it takes.
    Entity* FindComponent(const LinkInfo& link) const;

    // ---- Messages. They reach disabled components but not inactive objects, and need no receiver. ----

    void SendMessage(std::string_view name, const MessageArgument& argument = {});
    /// To this object and its active descendants.
    void BroadcastMessage(std::string_view name, const MessageArgument& argument = {});

    // ---- For the scene loader and the world ----

    /// An object outside the scene. Nothing in its tree wakes until it is adopted.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    std::unique_ptr<SceneObject> CloneDetached() const;
    static Ref<SceneObject> Adopt(std::unique_ptr<SceneObject> tree, const Ref<SceneObject>& parent);
    /// The unnamed parent of everything at the top of the scene.
    static SceneObject& Top();

private:
    friend class Component;
    struct Cloner;

    explicit SceneObject(std::string name);

    std::unique_ptr<SceneObject> Detach();
    void RefreshActivity();
    void SpreadActivity(bool parentActive, std::vector<Component*>& changed);
    void SeverTree();
    void MarkMoved();
    void ChildrenChanged() {
        m_activeChildrenStale = true;
        ++s_treeChanges;
    }
    void UpdateWorldMatrix() const;
    Entity* FindBelow(const LinkInfo& link, Search search) const;
    Entity* FindAbove(const LinkInfo& link) const;
    /// Without a search, only this object's own components.
    std::vector<Entity*> Collect(const LinkInfo& link, std::optional<Search> search) const;
    void Collect(const LinkInfo& link, std::optional<Search> search, std::vector<Entity*>& found) const;

    template <class T>
    static std::vector<Ref<T>> Refs(const std::vector<Entity*>& entities) {
        std::vector<Ref<T>> refs(entities.size());
        for (size_t i = 0; i < entities.size(); ++i) refs[i].Aim(entities[i]);
        return refs;
    }

    std::string m_name;
    static inline uint64_t s_treeChanges = 0;
    int m_layer = 0;
    bool m_active = true;
    bool m_activeInTree = false;
    bool m_dying = false;
    mutable bool m_moved = true;
    mutable bool m_activeChildrenStale = true;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::vector<SceneObject*> m_activeChildren;
    Vector3 m_position;
    Quaternion m_rotation;
    Vector3 m_scale{1};
    mutable Matrix4 m_world;
};

/// The first `T` on the object that `holder` is or sits on, or an empty Ref when `holder` is empty or dead: for a
/// part of a layout that may be missing, where the caller goes on without it.
template <class T, class Holder>
Ref<T> ComponentOf(const Ref<Holder>& holder) {
    return holder ? holder->template GetComponent<T>() : Ref<T>();
}
template <class T>
Ref<T> ComponentOf(const SceneObject* object) {
    return object ? object->GetComponent<T>() : Ref<T>();
}
/// The object that `component` sits on, or an empty Ref when `component` is empty or dead: the other way from
/// ComponentOf, for a part that a caller hands on as an object.
template <class T>
Ref<SceneObject> ObjectOf(const Ref<T>& component) {
    return component ? Ref<SceneObject>(component->Object()) : Ref<SceneObject>();
}

}  // namespace tw
