/*
 * Builds a tree of scene objects and components from a scene file, setting fields through the type
 * information of their components. Builder works in passes: MakeObject creates everything and
 * queues the work that may refer to other objects, the queued steps then set fields and links,
 * components finish loading, and last comes the check for required fields and declared buttons. A
 * path resolves to a ValueRef, an address with its type, through which the value is written.
 * Helpers report a fault by throwing, and Try turns it into a problem with file and line, so one
 * bad attribute does not stop the others.
 */
#include "engine/scenefile/TreeBuilder.h"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <set>
#include <tuple>

#include "base/Text.h"
#include "engine/Component.h"
#include "engine/scenefile/NearestName.h"

namespace tw {
namespace {

using Kind = TypeInfo::Kind;
using Attribute = SceneNode::Attribute;

// Has to be reached from within a step that Try runs, or the exception would end the whole build.
template <class... Arguments>
[[noreturn]] void Fail(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    throw std::invalid_argument(fmt::format(format, std::forward<Arguments>(arguments)...));
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words = Text::Split(text, " ");
    // Doubled or trailing spaces leave empty words, as in the "a " that a piece makes when its
    // root has no script to join.
    std::erase(words, "");
    return words;
}

std::string_view FirstName(std::string_view path) {
    return path.substr(0, path.find_first_of(".["));
}

/// "pivot" also finds m_pivot and m_Pivot.
const Field* FindField(const FieldTable& fields, std::string_view name) {
    if (const Field* field = fields.Find(name)) return field;
    if (const Field* field = fields.Find(fmt::format("m_{}", name))) return field;
    return name.empty() ? nullptr
                        : fields.Find(fmt::format("m_{}{}", Text::ToUpper(name.substr(0, 1)), name.substr(1)));
}

// Looks only at the first name of the path: rows[9].label passes when there is a field rows, and
// the rest is judged by Resolve.
bool HasField(const Component& component, std::string_view path) {
    return FindField(component.Type().Fields(), FirstName(path));
}

// Steps into a nullable and creates its content when it holds none, so that a path can continue
// through it. This changes the component, so it belongs on the way to setting something and not in
// a mere test.
ValueRef Filled(ValueRef value) {
    if (value.type->kind != Kind::Nullable) return value;
    void* held = value.type->get(value.address);
    return {held ? held : value.type->create(value.address), value.type->element()};
}

/// The element at an index, or a new one at the end for the empty index.
ValueRef Element(ValueRef list, std::string_view index) {
    if (list.type->kind != Kind::List) Fail("an index is given for a field that is no list");
    // An empty index means the place just past the end: with 3 elements, [] becomes 3 and grow
    // makes it. An index that is no number gives an empty optional, which compares below 0 and so
    // fails like a negative one.
    const std::optional<int> place = index.empty() ? list.type->size(list.address) : ParseInt(index);
    void* element = place >= 0 ? list.type->grow(list.address, *place) : nullptr;
    if (!element) Fail("the list has no place [{}]", index);
    return {element, list.type->element()};
}

/// Follows a path such as "m_Rows[2].label", and makes the elements and records on the way.
ValueRef Resolve(const FieldTable& fields, const void* record, std::string_view path) {
    const Field* field = FindField(fields, FirstName(path));
    if (!field) Fail("there is no field {}", FirstName(path));
    ValueRef value = field->Of(record);
    // For m_Rows[2].label the field is m_Rows and the rest is [2].label; the loop takes element 2
    // and leaves .label, and the call at the end looks up label among the element's own fields.
    // Several indices in a row go through nested lists.
    for (path.remove_prefix(FirstName(path).size()); path.starts_with('[');) {
        const size_t close = path.find(']');
        if (close == std::string_view::npos) Fail("a ] is missing");
        value = Element(Filled(value), path.substr(1, close - 1));
        path.remove_prefix(close + 1);
    }
    // A nullable at the end of a path is returned as it is; only those that the path goes through
    // are filled.
    if (path.empty()) return value;
    value = Filled(value);
    if (value.type->kind != Kind::Record) Fail("{} has no field {}", field->name, path.substr(1));
    return Resolve(value.type->fields(value.address), value.address, path.substr(1));
}

ValueRef Resolve(const Component& component, std::string_view path) {
    return Resolve(component.Type().Fields(), &component, path);
}

bool IsListOfLinks(ValueRef value) {
    return value.type->kind == Kind::List && value.type->element().kind == Kind::Link;
}

/// A list of links takes the object as one more element.
void Link(ValueRef field, const SceneObject& object) {
    if (IsListOfLinks(field)) field = Element(field, "");
    if (field.type->kind != Kind::Link) Fail("that field cannot hold an object");
    const auto& link = *static_cast<const LinkInfo*>(field.type->link);
    // The link's own type picks the component on the object, so the file needs to name only the
    // object.
    const Entity* target = object.FindComponent(link);
    if (!target) Fail("{} has no {}", object.Name(), ReadableName(link.type));
    field.As<RefBase>().Aim(target);
}

bool IsUnbound(ValueRef value) {
    // A list counts as unbound when it is empty or one of its elements is unbound, a record when
    // one of its direct link fields is null. Plain values cannot show whether they were set, so
    // they pass here, and Check relies on m_claimed for them.
    switch (value.type->kind) {
        case Kind::Link: return !value.As<RefBase>();
        case Kind::List:
            for (size_t i = 0; i < value.type->size(value.address); ++i) {
                if (IsUnbound({value.type->grow(value.address, i), value.type->element()})) return true;
            }
            return value.type->size(value.address) == 0;
        case Kind::Record:
            return std::ranges::any_of(value.type->fields(value.address), [&](const Field& field) {
                return field.type->kind == Kind::Link && IsUnbound(field.Of(value.address));
            });
        default: return false;
    }
}

/// The nearest component that passes the test, on this object or above it.
Component* Nearest(const SceneObject* object, const std::function<bool(const Component&)>& suits) {
    for (; object; object = object->Parent().Get()) {
        for (const auto& component : object->LiveComponents()) {
            if (suits(*component)) return component.get();
        }
    }
    return nullptr;
}

/// "." is the object itself and ".." its parent. A name is looked for below it, then below each ancestor in turn.
const SceneObject& FindObject(const SceneObject& from, std::string_view name) {
    if (name == ".") return from;
    // With "../Door" the search for Door starts at the parent.
    if (name == ".." || name.starts_with("../")) return FindObject(*from.Parent(), name == ".." ? "." : name.substr(3));
    for (const SceneObject* object = &from; object; object = object->Parent().Get()) {
        if (const auto found = object->FindRecursive(name)) return *found;
        if (object->Name() == name) return *object;
    }
    Fail("no object is named {}", name);
}

// Sets what the object has itself and returns false for any other name, which tells ApplyToObject
// to leave the attribute to a component.
bool SetOnObject(SceneObject& object, const Attribute& attribute) {
    const auto& [name, value, where, givenTo] = attribute;
    if (name == "at") {
        object.SetLocalPosition(TextForm<Vector3>::Parse(value));
    } else if (name == "rotation") {
        // A single number turns about z alone: 90 means 0 0 90.
        object.SetLocalEulerAngles(ParseFloat(value) ? Vector3(0, 0, *ParseFloat(value))
                                                     : TextForm<Vector3>::Parse(value));
    } else if (name == "scale" || name == "size") {
        const float first = ParseNumbers(value, 3).x;
        // The first number stands in for those that are not given: scale="2" becomes 2 2 2, but
        // size="2" becomes 2 2 1, since a size leaves z at 1.
        const bool isUniform = name == "scale" && ParseFloat(value);
        object.SetLocalScale(Vector3(ParseNumbers(value, 3, {first, first, isUniform ? first : 1, 0})));
    } else if (name == "layer") {
        int layer = 0;
        ParseValue(layer, value);
        object.SetLayer(layer);
    } else if (name == "active") {
        bool active = true;
        ParseValue(active, value);
        object.SetActive(active);
    } else {
        return false;
    }
    return true;
}

class Builder {
public:
    explicit Builder(Problems& problems) : m_problems(problems) {}

    /// All objects and components are made first, so that a field can name anything in the file.
    void Build(const std::vector<SceneNode>& nodes, SceneObject& holder) {
        for (const SceneNode& node : nodes) MakeObject(node, holder);
        // A step must not queue further steps, as this loop runs over the list itself. Steps hold
        // references to the nodes, which therefore have to live until Build returns.
        for (const auto& [where, step] : m_steps) Try(where, step);
        for (const auto& [where, step] : m_finishingSteps) Try(where, step);
        // Last, because it needs m_claimed and m_sent to be complete.
        for (const auto& [component, where] : m_components) Check(*component, where);
    }

private:
    void MakeObject(const SceneNode& node, SceneObject& parent) {
        const std::string name = node.Value("name");
        SceneObject& object = *SceneObject::Create(name.empty() ? node.tag : name, &parent);
        const SceneNode::Attribute* named = node.Find("name");
        m_namedAt.emplace(&object, named ? named->where : node.where);
        // The component of the tag is added before the scripts, and so is the first on the object;
        // ApplyToObject and Bind take the first one as the element's own.
        if (node.tag != "Object") AddComponent(object, node.tag, node.where);
        for (const std::string& script : Words(node.Value("script"))) AddComponent(object, script, node.where);

        for (const Attribute& attribute : node.attributes) {
            // Empty means not given: the field keeps its default, which lets a piece pass on a
            // parameter that its use did not set.
            if (attribute.value.empty() || attribute.name == "name" || attribute.name == "script") continue;
            Try(attribute.where, [&] { ApplyToObject(object, attribute); });
        }
        for (const SceneNode& child : node.children) {
            if (child.tag == "Add") {
                MakeExtraComponent(child, object);
            } else if (child.tag == "Set") {
                Later(child.where, [this, &child, &object] { SetOnOwner(object, child.Value("field"), child); });
            } else {
                MakeObject(child, object);
            }
        }
        // Queued after the children were made, so their components finish loading before those of
        // this object. Components from Add elements are included.
        for (const auto& component : object.LiveComponents()) {
            m_finishingSteps.emplace_back(node.where, [&loaded = *component] { loaded.FinishLoading(); });
        }
    }

    void ApplyToObject(SceneObject& object, const Attribute& attribute) {
        const auto& components = object.LiveComponents();
        Component* const first = components.empty() ? nullptr : components[0].get();
        // A component that has a size of its own, as a collider has, takes that attribute in place of the scale.
        const bool isOwnSize = attribute.name == "size" && first && HasField(*first, "size");
        if (isOwnSize || !SetOnObject(object, attribute)) {
            Later(attribute.where, [this, &object, &attribute, first] { Apply(object, first, attribute); });
        }
    }

    void MakeExtraComponent(const SceneNode& node, SceneObject& object) {
        Component* const component = AddComponent(object, node.Value("component"), node.where);
        // AddComponent has already reported the reason, and without a component there is nothing
        // to set.
        if (!component) return;
        for (const Attribute& attribute : node.attributes) {
            if (attribute.value.empty() || attribute.name == "component") continue;
            Later(attribute.where, [this, &object, component, &attribute] { Apply(object, component, attribute); });
        }
        for (const SceneNode& child : node.children) {
            // The children set fields of this very component, whereas a Set directly in an element
            // looks for the owner among all components of the object.
            Later(child.where, [this, component, &child] { SetWhole(*component, child.Value("field"), child); });
        }
    }

    Component* AddComponent(SceneObject& object, const std::string& typeName, const std::string& where) {
        Component* component = nullptr;
        Try(where, [&] {
            const ComponentType* type = ComponentType::Find(typeName);
            if (!type) Fail("there is no component or piece named {}", typeName);
            component = object.AddComponent(type->Create());
            m_components.emplace_back(component, where);
        });
        return component;
    }

    /// An attribute is for the element's own component, or else for any other on the same object.
    void Apply(SceneObject& object, Component* own, const Attribute& attribute) {
        const auto& [name, value, where, givenTo] = attribute;
        if (name == "bind") {
            for (const std::string& path : Words(value)) Bind(object, own, path);
        } else if (name == "enabled" && own) {
            bool enabled = true;
            ParseValue(enabled, value);
            own->SetEnabled(enabled);
        } else {
            Component& owner = own && HasField(*own, name) ? *own : OwnerOf(object, name, attribute.givenTo.get());
            SetValue(Claim(owner, name), value, object);
        }
    }

    void Bind(SceneObject& object, Component* own, const std::string& path) {
        const auto hasField = [&](const Component& component) { return HasField(component, path); };
        const auto isOther = [&](const Component& component) { return &component != own && hasField(component); };
        // An element binds itself to what encloses it; an added component may also be meant for its own object.
        const bool isAdded = own && own != object.LiveComponents()[0].get();
        Component* owner = Nearest(isAdded ? &object : object.Parent().Get(), isOther);
        // Nothing else has the field, so the search is repeated from the object itself, with the
        // element's own component now allowed.
        if (!owner) owner = Nearest(&object, hasField);
        if (!owner) Fail("no enclosing script has a field {}", FirstName(path));

        ValueRef field = Claim(*owner, path);
        if (IsListOfLinks(field)) field = Element(field, "");
        const auto* link = static_cast<const LinkInfo*>(field.type->link);
        // Aims at `own` directly, since the object may hold another component that the link
        // accepts and Link might find that one. Where `own` does not fit, Link looks for one on
        // the object that does. A list was already extended above, so Link sees a single link and
        // adds no second element.
        if (own && link && link->accepts(*own)) return field.As<RefBase>().Aim(own);
        Link(field, object);
    }

    /// The component that has the field. A piece that passed the attribute on is named in the message, and so is
    /// the nearest name among its parameters and the fields.
    static Component& OwnerOf(const SceneObject& object, std::string_view path,
                              const SceneNode::PieceUse* given = nullptr) {
        std::vector<std::string> types;
        // Parameters come first, and NearestName keeps the earlier of two equally near names, so a
        // parameter is suggested before a field.
        std::vector<std::string> known = given ? given->parameters : std::vector<std::string>();
        for (const auto& component : object.LiveComponents()) {
            if (HasField(*component, path)) return *component;
            types.emplace_back(component->Type().Name());
            for (const Field& field : component->Type().Fields()) known.emplace_back(field.name);
        }
        const std::string_view name = FirstName(path);
        if (given) {
            Fail("the piece {} has no parameter {}, nor has its {} ({}) such a field{}", given->piece, name,
                 object.Name(), Text::Join(types, ", "), DidYouMean(name, known));
        }
        Fail("{} ({}) has no field {}{}", object.Name(), Text::Join(types, ", "), name, DidYouMean(name, known));
    }

    void SetOnOwner(SceneObject& object, const std::string& path, const SceneNode& node) {
        SetWhole(OwnerOf(object, path), path, node);
    }

    /// <Set field="path" value="..."/>, or with the fields of a record as its other attributes.
    void SetWhole(Component& owner, const std::string& path, const SceneNode& node) {
        // Resolved once, outside the loop: a path that ends in [] appends an element, and all
        // attributes have to land in the same one. With field="rows[]" label="A" count="2", one
        // row is added and holds both.
        const ValueRef target = Claim(owner, path);
        for (const auto& [name, value, where, givenTo] : node.attributes) {
            if (name == "field") continue;
            const ValueRef record = Filled(target);
            const FieldTable* fields = record.type->fields ? &record.type->fields(record.address) : nullptr;
            // The attribute `value` stands for the whole field, unless the record has a field of
            // exactly that name.
            const bool isMember = fields && (name != "value" || fields->Find("value"));
            SetValue(isMember ? Resolve(*fields, record.address, name) : target, value, *owner.Object());
        }
    }

    void SetValue(ValueRef field, const std::string& text, const SceneObject& object) {
        if (field.type == &TypeOf<Handler>()) {
            // The search starts at the object itself, so a script there is taken before one above
            // it.
            const Component* receiver = Nearest(&object, [&](const Component& c) { return c.Type().Handles(text); });
            if (!receiver) Fail("no enclosing script has a handler {}; is it among the HANDLERS?", text);
            field.As<Handler>() = {receiver->Object(), text};
            CheckButton(*receiver, text, object);
        } else if (field.type->kind == Kind::Link || IsListOfLinks(field)) {
            for (std::string_view name : SplitNames(text)) Link(field, FindObject(object, name));
        } else {
            ParseValue(field, field.type->kind == Kind::Text ? Text::Replace(text, "\\n", "\n") : text);
        }
    }

    /// A handler that dispatches declared buttons takes only those, and each of them must be sent by the file.
    void CheckButton(const Component& receiver, const std::string& handler, const SceneObject& sender) {
        const std::vector<std::string_view> declared = receiver.Type().ButtonsOf(handler);
        if (declared.empty()) return;
        m_sent.emplace(&receiver, handler, sender.Name());
        if (std::ranges::find(declared, sender.Name()) != declared.end()) return;
        // Reported where the name was given, which is the use of a piece rather than the piece.
        const std::vector<std::string> known(declared.begin(), declared.end());
        m_problems.push_back(fmt::format("{}: {} is not among the buttons that {} declares for {}{}",
                                         m_namedAt.at(&sender), sender.Name(), receiver.Type().Name(), handler,
                                         DidYouMean(sender.Name(), known)));
    }

    /// Resolves a path, and notes that the file has set its field.
    ValueRef Claim(const Component& owner, std::string_view path) {
        // The whole top-level field counts as set: rows[0].label claims rows. Check compares the
        // pointer by address, so it has to come from the same field table that Check walks.
        m_claimed.emplace(&owner, FindField(owner.Type().Fields(), FirstName(path)));
        return Resolve(owner, path);
    }

    void Check(const Component& component, const std::string& where) {
        const ComponentType& type = component.Type();
        std::vector<std::string> found;
        for (const Field& field : type.Fields()) {
            if (!type.IsRequired(field)) continue;
            // Both tests are needed: that a plain value was set is known only from m_claimed, and
            // a claimed link may still be empty because its step failed.
            if (!m_claimed.contains({&component, &field}) || IsUnbound(field.Of(&component))) {
                found.push_back(fmt::format("{}::{} is left unbound", type.Name(), field.name));
            }
        }
        CheckButtonsSent(component, found);
        // Runs only when nothing was found so far, so that Validate does not meet required fields
        // already known to be unset.
        if (found.empty()) Try(where, [&] { component.Validate(found); });
        for (const std::string& problem : found) m_problems.push_back(fmt::format("{}: {}", where, problem));
    }

    void CheckButtonsSent(const Component& component, std::vector<std::string>& found) const {
        for (const std::string_view handler : component.Type().ButtonHandlers()) {
            for (const std::string_view button : component.Type().ButtonsOf(handler)) {
                if (m_sent.contains({&component, std::string(handler), std::string(button)})) continue;
                found.push_back(fmt::format("{} declares the button {} for {}, but nothing here of that name sends it",
                                            component.Type().Name(), button, handler));
            }
        }
    }

    void Later(const std::string& where, std::function<void()> step) { m_steps.emplace_back(where, std::move(step)); }

    // The border between exceptions and problems: a std::exception from the step is listed under
    // `where` and the build goes on. What the step did before it threw remains.
    void Try(const std::string& where, const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            m_problems.push_back(fmt::format("{}: {}", where, error.what()));
        }
    }

    Problems& m_problems;
    std::vector<std::pair<std::string, std::function<void()>>> m_steps;
    std::vector<std::pair<std::string, std::function<void()>>> m_finishingSteps;
    std::vector<std::pair<Component*, std::string>> m_components;
    std::set<std::pair<const Component*, const Field*>> m_claimed;
    /// The handler and the name of each object that sends a declared button's handler to a component.
    std::set<std::tuple<const Component*, std::string, std::string>> m_sent;
    /// Where each object's name was given.
    std::map<const SceneObject*, std::string> m_namedAt;
};

}  // namespace

// A file with faults still gives a tree, holding what could be built, so a caller learns of them
// only from `problems`.
std::unique_ptr<SceneObject> BuildTree(std::string_view file, std::string_view text, Problems& problems) {
    const std::vector<SceneNode> nodes = ExpandSceneFile(ParseSceneFile(file, text, problems), problems);
    auto holder = SceneObject::CreateDetached(std::string(file));
    Builder(problems).Build(nodes, *holder);
    return holder;
}

}  // namespace tw
