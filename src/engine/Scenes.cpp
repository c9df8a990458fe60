/*
 * Finds scene and template files by name, builds them into trees outside the scene, and then moves
 * or copies those trees in. A scene's objects leave their temporary holder for the top of the
 * scene, where they wake, and only then is the load announced. A template keeps a sleeping
 * prototype that Instantiate clones. Asynchronous loads take the same path, split over two posted
 * actions.
 */
#include "engine/Scenes.h"

#include <map>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/World.h"
#include "engine/assets/Resources.h"
#include "engine/scenefile/TreeBuilder.h"

namespace tw {
namespace {

constexpr float kBuiltProgress = 0.9f;

/// Files may be sorted into folders, and are known by their own name all the same.
std::optional<std::string> ReadByName(const std::string& folder, std::string_view name) {
    // The leading slash makes the search match whole file names: "Shop" finds "menus/Shop.xml" but
    // not "BigShop.xml". The first match in the list wins.
    const std::string ending = fmt::format("/{}.xml", name);
    if (auto text = Resources::Read(folder + ending)) return text;
    for (const std::string& path : Resources::List(folder)) {
        if (path.ends_with(ending) && !Text::Contains(path, "/pieces/")) return Resources::Read(path);
    }
    return std::nullopt;
}

std::unique_ptr<SceneObject> BuildAndLog(std::string_view name, std::string_view text) {
    Problems problems;
    auto holder = BuildTree(fmt::format("{}.xml", name), text, problems);
    for (const std::string& problem : problems) Log::Error("{}", problem);
    return holder;
}

void FillUnsetLayers(SceneObject& object, int layer) {
    // Layer 0 counts as unset. With layer 5 given, a chain of layers 0, 3, 0 becomes 5, 3, 5: the
    // last takes the given layer, not the one above it.
    if (object.Layer() == 0) object.SetLayer(layer);
    for (const auto& child : object.LiveChildren()) FillUnsetLayers(*child, layer);
}

// Each call first drops the entries whose objects have died, so callers see living ones only.
// Iterators from an earlier call do not outlast such a removal.
std::vector<Ref<SceneObject>>& Kept() {
    static auto& kept = *new std::vector<Ref<SceneObject>>;
    std::erase_if(kept, [](const Ref<SceneObject>& object) { return !object; });
    return kept;
}

std::unique_ptr<SceneObject> BuildByName(std::string_view name) {
    if (const auto text = ReadByName("Scenes", name)) return BuildAndLog(name, *text);
    Log::Error("There is no scene {}. Add content/scenes/{}.xml and build again.", name, name);
    return nullptr;
}

/// Moves the objects of a built file into the scene, which wakes each tree in turn, and returns them.
std::vector<Ref<SceneObject>> AddToScene(std::string_view name, const SceneObject& holder) {
    // A snapshot is needed because SetParent takes each child out of the holder during the walk.
    // An object that wakes may destroy a later one, hence the check on each Ref.
    std::vector<Ref<SceneObject>> roots = holder.GetChildren();
    for (const Ref<SceneObject>& root : roots) {
        if (root) root->SetParent({});
    }
    World::NotifySceneLoaded(std::string(name));
    return roots;
}

Ref<SceneObject> First(const std::vector<Ref<SceneObject>>& roots) {
    return roots.empty() ? nullptr : roots[0];
}

}  // namespace

Ref<SceneObject> Scenes::Load(std::string_view name) {
    const auto holder = BuildByName(name);
    return holder ? First(AddToScene(name, *holder)) : nullptr;
}

Ref<SceneObject> Scenes::LoadText(std::string_view name, std::string_view text) {
    // The temporary holder lives until the end of this statement, which is long enough for its
    // children to be moved out.
    return First(AddToScene(name, *BuildAndLog(name, text)));
}

std::shared_ptr<const SceneLoad> Scenes::LoadAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    // The name is copied because the caller's view may be gone when the action runs. The shared
    // load stays valid even if the caller lets go of it.
    World::Post([load, name = std::string(name)] {
        std::shared_ptr<SceneObject> holder = BuildByName(name);
        if (!holder) {
            *load = {.progress = 1, .isDone = true};
            return;
        }
        load->progress = kBuiltProgress;
        // RunPosted has already taken out the list it is running, so this inner action waits for
        // the next frame. The holder is shared because std::function needs a callable that can be
        // copied.
        World::Post([load, name, holder] {
            std::vector<Ref<SceneObject>> roots = AddToScene(name, *holder);
            *load = {.progress = 1, .isDone = true, .root = First(roots), .roots = std::move(roots)};
        });
    });
    return load;
}

Ref<SceneObject> Scenes::LoadSingle(std::string_view name) {
    // The old objects are doomed before the load, so the new ones are not among them. Both are in
    // the tree while the new ones wake.
    for (const Ref<SceneObject>& object : SceneObject::Top().GetChildren()) {
        if (std::ranges::find(Kept(), object) == Kept().end()) object->Destroy();
    }
    return Load(name);
}

void Scenes::KeepAcrossLoads(const Ref<SceneObject>& object) {
    // LoadSingle looks only at the top of the scene, so an object left below another would be
    // destroyed along with it.
    if (object->Parent()) object->SetParentKeepingPlace({});
    if (std::ranges::find(Kept(), object) == Kept().end()) Kept().push_back(object);
}

bool Scenes::Exists(std::string_view name) {
    return ReadByName("Scenes", name).has_value();
}

std::vector<std::string> Scenes::Check(std::string_view file, std::string_view text) {
    Problems problems;
    // The built tree is dropped at once; only the list of problems is wanted, and nothing is
    // logged here.
    BuildTree(file, text, problems);
    return problems;
}

std::shared_ptr<Template> Template::Load(std::string_view name) {
    // Never freed, like the scene itself.
    static auto& loaded = *new std::map<std::string, std::shared_ptr<Template>, std::less<>>;
    // The entry exists, still null, before the file is read. A name that fails stays null, so
    // later calls neither read nor log it again.
    const auto [entry, isNew] = loaded.try_emplace(std::string(name));
    if (isNew) {
        if (const auto text = ReadByName("Templates", name)) entry->second = FromBytes(name, *text);
    }
    return entry->second;
}

std::shared_ptr<Template> Template::FromBytes(std::string_view name, std::string_view text) {
    const auto holder = BuildAndLog(name, text);
    if (holder->ChildCount() != 1) {
        Log::Error("The template {} must have exactly one object at its top.", name);
        return nullptr;
    }
    auto result = std::make_shared<Template>();
    // The clone stands on its own, so the holder and its child can be freed on return.
    result->m_prototype = holder->Child(0)->CloneDetached();
    return result;
}

Ref<SceneObject> Template::Instantiate(const Ref<SceneObject>& parent) const {
    auto copy = m_prototype->CloneDetached();
    // Layers are filled in before Adopt, because the copy wakes there and its components should
    // already see the final ones.
    if (parent) FillUnsetLayers(*copy, parent->Layer());
    return SceneObject::Adopt(std::move(copy), parent);
}

std::shared_ptr<Template> TextForm<std::shared_ptr<Template>>::Parse(std::string_view name) {
    auto result = Template::Load(name);
    if (!result) throw std::invalid_argument(fmt::format("there is no template {}", name));
    return result;
}

}  // namespace tw
