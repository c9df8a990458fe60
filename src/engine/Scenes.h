// Scenes and templates: object trees that are described in files. docs/content.md explains the format.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"

namespace tw {

/// A load that goes on over frames.
struct SceneLoad {
    /// 0.9 once the objects are built, and 1 once they are in the scene and awake.
    float progress = 0;
    bool isDone = false;
    /// The first object of the file, once it is done.
    Ref<SceneObject> root;
    /// Every object at the top of the file, in order, once it is done: a screen that goes takes all of them along.
    std::vector<Ref<SceneObject>> roots;
};

namespace Scenes {

/// Adds the objects of content/scenes/**/<name>.xml to the scene and wakes them. Returns the first of them. Each fault
/// in the file is logged with its line, and the rest still loads.
Ref<SceneObject> Load(std::string_view name);
/// The same from the text of a scene file, such as a bundle or a test holds.
Ref<SceneObject> LoadText(std::string_view name, std::string_view text);
/// Builds the objects at the start of the next frame, and adds and wakes them at the start of the one after. A name
/// without a file ends the load with an error logged and no root.
std::shared_ptr<const SceneLoad> LoadAsync(std::string_view name);
/// Destroys every object at the top of the scene that is not kept across loads, at the end of this frame, and loads
/// the scene additively.
Ref<SceneObject> LoadSingle(std::string_view name);
/// Moves the object to the top of the scene, keeping its place, and spares it when a scene replaces the others.
void KeepAcrossLoads(const Ref<SceneObject>& object);
bool Exists(std::string_view name);

/// Builds a file's objects without waking them, and returns every fault as "file:line: what is wrong".
std::vector<std::string> Check(std::string_view file, std::string_view text);

}  // namespace Scenes

/// A tree that is read once and copied many times. Its file has one object at the top.
class Template {
public:
    /// From content/templates/<name>.xml. Null when there is no such file.
    static std::shared_ptr<Template> Load(std::string_view name);
    static std::shared_ptr<Template> FromBytes(std::string_view name, std::string_view text);

    /// The copy wakes inside this call if it is active. It takes its parent's layer unless the file gives one.
    Ref<SceneObject> Instantiate(const Ref<SceneObject>& parent = {}) const;
    /// For reading fields. It is outside the scene and never wakes.
    const SceneObject& Prototype() const { return *m_prototype; }

private:
    std::unique_ptr<SceneObject> m_prototype;
};

template <>
struct TextForm<std::shared_ptr<Template>> {
    static std::shared_ptr<Template> Parse(std::string_view name);
};

}  // namespace tw
