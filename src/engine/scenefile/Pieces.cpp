/*
 * Turns parsed scene elements into plain ones by expanding pieces, repeats, groups, slots,
 * conditions and expressions. ExpandAll and Expand call each other down the tree and append to an
 * output list, while a Scope carries the names that hold at that place. A piece is expanded from
 * its stored definition after the attributes and children of its use have been evaluated where
 * they are written. The file's own definitions are gathered before anything is expanded, so a
 * piece may be used above its definition, and they are looked up before the shared ones.
 * Containers are laid out last, when they hold their final children.
 */
#include <fmt/format.h>

#include <map>

#include "base/Number.h"
#include "base/Text.h"
#include "engine/assets/Resources.h"
#include "engine/scenefile/Containers.h"
#include "engine/scenefile/Expression.h"
#include "engine/scenefile/NearestName.h"
#include "engine/scenefile/SceneNode.h"

namespace tw {
namespace {

// Each call of ExpandAll counts one level, for plain child elements as well as for pieces, so this
// bounds the depth of the whole expansion and ends a piece that contains itself.
constexpr int kMaxNesting = 200;

/// The pieces and constants that one file, or the whole folder of shared pieces, defines.
struct Definitions {
    void Add(const std::vector<SceneNode>& nodes, Problems& problems) {
        for (const SceneNode& node : nodes) {
            if (node.tag == "Constants") {
                // A later constant replaces an earlier one, whereas the first definition of a
                // piece stays and a second is reported.
                for (const auto& attribute : node.attributes) constants[attribute.name] = attribute.value;
            } else if (node.tag == "Piece" && !pieces.emplace(node.Value("piece"), node).second) {
                problems.push_back(fmt::format("{}: the piece {} is also defined at {}", node.where,
                                               node.Value("piece"), pieces[node.Value("piece")].where));
            }
        }
    }

    std::map<std::string, SceneNode, std::less<>> pieces;
    std::map<std::string, std::string, std::less<>> constants;
};

const Definitions& SharedDefinitions(Problems& problems) {
    // Read once, on the first call; what is wrong with the shared files goes into the list of
    // whichever caller came first.
    static const Definitions shared = [&] {
        Definitions definitions;
        for (const std::string& path : Resources::List("Scenes/pieces")) {
            // Makes messages name the file under content/scenes instead of the resource path.
            const std::string source = Text::Replace(path, "Scenes/", "content/scenes/");
            definitions.Add(ParseSceneFile(source, Resources::Read(path).value_or(""), problems), problems);
        }
        return definitions;
    }();
    return shared;
}

/// The names that hold at one place of a file.
struct Scope {
    std::map<std::string, SceneNode::Attribute, std::less<>> names;
    /// Inside a piece: the expanded children of the element that uses it.
    const std::vector<SceneNode>* slotted = nullptr;
    /// The piece being expanded. Inside it, its own tag means the component of that name.
    std::string_view piece;
};

class Expander {
public:
    Expander(const std::vector<SceneNode>& file, Problems& problems)
        : m_shared(SharedDefinitions(problems)), m_problems(problems) {
        m_own.Add(file, problems);
    }

    void ExpandAll(const std::vector<SceneNode>& nodes, const Scope& scope, std::vector<SceneNode>& out) {
        if (++m_nesting <= kMaxNesting) {
            for (const SceneNode& node : nodes) Expand(node, scope, out);
        } else if (!nodes.empty()) {
            Report(nodes[0].where, "a piece uses itself");
        }
        --m_nesting;
    }

private:
    void Expand(const SceneNode& source, const Scope& scope, std::vector<SceneNode>& out) {
        if (source.tag == "Piece" || source.tag == "Constants") return;
        // Tested before the other attributes, so those of an element that is left out are never
        // evaluated and report nothing. A condition that cannot be evaluated comes back empty and
        // leaves the element out too.
        if (const auto* condition = source.Find("if"); condition && !IsTrue(Evaluate(*condition, scope).value)) return;

        SceneNode node{source.tag, {}, {}, source.where};
        for (const auto& attribute : source.attributes) {
            if (attribute.name != "if") node.attributes.push_back(Evaluate(attribute, scope));
        }
        if (node.tag == "Group") return ExpandAll(source.children, scope, out);
        if (node.tag == "Repeat") return ExpandRepeat(node, source.children, scope, out);
        if (node.tag == "Slot") return FillSlot(node.Value("name"), scope, out);

        // The children are expanded in the scope of the use, before the piece is, so their
        // expressions see the names around the use and not the piece's parameters.
        ExpandAll(source.children, scope, node.children);
        if (const SceneNode* piece = node.tag == scope.piece ? nullptr : FindPiece(node.tag)) {
            return ExpandPiece(*piece, node, out);
        }
        out.push_back(std::move(node));
    }

    // The scope is a copy, so the counter ends with the repeat. each="a, b" runs the body with i =
    // 0 and item = a, then with i = 1 and item = b. When both are given, each decides and count is
    // ignored. A count of 0 or less adds nothing.
    void ExpandRepeat(const SceneNode& repeat, const std::vector<SceneNode>& body, Scope scope,
                      std::vector<SceneNode>& out) {
        const std::vector<std::string> items = Text::Split(repeat.Value("each"), ",");
        const std::optional<int> count = repeat.Find("each") ? std::ssize(items) : ParseInt(repeat.Value("count"));
        if (!count) return Report(repeat.where, "Repeat needs count=\"3\" or each=\"a, b, c\"");
        const std::string counter = repeat.Find("as") ? repeat.Value("as") : "i";
        for (int i = 0; i < *count; ++i) {
            scope.names[counter] = {counter, std::to_string(i), repeat.where};
            if (repeat.Find("each")) scope.names["item"] = {"item", std::string(Text::Trim(items[i])), repeat.where};
            ExpandAll(body, scope, out);
        }
    }

    static void FillSlot(const std::string& name, const Scope& scope, std::vector<SceneNode>& out) {
        if (!scope.slotted) return;
        for (const SceneNode& child : *scope.slotted) {
            // The unnamed slot takes the children without a slot attribute, except Add and Set,
            // which ExpandPiece hands to the root.
            if (child.Value("slot") != name || (name.empty() && ConcernsItsParent(child))) continue;
            // Copied, because several slots may take the same child. The slot attribute has done
            // its work and would otherwise be matched again by an inner piece that receives the
            // child.
            std::erase_if(out.emplace_back(child).attributes, [](const auto& a) { return a.name == "slot"; });
        }
    }

    // Attributes that are no parameters go to the piece's first element, and so do children that no slot takes.
    void ExpandPiece(const SceneNode& piece, const SceneNode& use, std::vector<SceneNode>& out) {
        Scope scope{{}, &use.children, use.tag};
        for (const auto& parameter : piece.attributes) {
            const auto* given = use.Find(parameter.name);
            // A default is evaluated with the parameters listed before it in scope, so it may be
            // computed from them.
            scope.names[parameter.name] = given ? *given : Evaluate(parameter, scope);
        }
        // An index and not a pointer, since the list may reallocate while the piece is expanded.
        const size_t first = out.size();
        ExpandAll(piece.children, scope, out);
        if (out.size() == first) return;

        SceneNode& root = out[first];
        root.where = use.where;
        auto given = std::make_shared<SceneNode::PieceUse>(SceneNode::PieceUse{use.tag, {}});
        for (const auto& parameter : piece.attributes) given->parameters.push_back(parameter.name);
        for (auto attribute : use.attributes) {
            if (piece.Find(attribute.name)) continue;
            if (!attribute.givenTo) attribute.givenTo = given;
            // These two hold lists of words, so the piece's own are kept: bind="a" on the use and
            // bind="b" on the root give "a b". For other names the value from the use replaces the
            // root's.
            if (attribute.name == "bind" || attribute.name == "script")
                attribute.value += " " + root.Value(attribute.name);
            root.Set(std::move(attribute));
        }
        for (const SceneNode& child : use.children) {
            const std::string slot = child.Value("slot");
            // HasSlot looks at the piece as it is written, so a child is not moved to the root
            // when a condition has dropped the slot that was meant for it.
            if (slot.empty() && (ConcernsItsParent(child) || !HasSlot(piece, ""))) root.children.push_back(child);
            if (!slot.empty() && !HasSlot(piece, slot)) Report(child.where, use.tag + " has no slot " + slot);
        }
    }

    static bool ConcernsItsParent(const SceneNode& node) { return node.tag == "Add" || node.tag == "Set"; }

    static bool HasSlot(const SceneNode& node, std::string_view name) {
        return (node.tag == "Slot" && node.Value("name") == name) ||
               std::ranges::any_of(node.children, [&](const SceneNode& child) { return HasSlot(child, name); });
    }

    SceneNode::Attribute Evaluate(SceneNode::Attribute attribute, const Scope& scope) {
        std::string unknown;
        const NameLookup lookup = [&](std::string_view name) -> std::optional<std::string> {
            if (const auto found = scope.names.find(name); found != scope.names.end()) {
                // A fault in the value is then reported where the parameter was given.
                attribute.where = found->second.where;
                return found->second.value;
            }
            for (const Definitions* definitions : {&std::as_const(m_own), &m_shared}) {
                const auto found = definitions->constants.find(name);
                if (found != definitions->constants.end()) return found->second;
            }
            unknown = name;
            return std::nullopt;
        };
        try {
            attribute.value = Substitute(attribute.value, lookup);
        } catch (const std::invalid_argument& error) {
            Report(attribute.where, error.what() + (unknown.empty() ? "" : DidYouMean(unknown, KnownNames(scope))));
            // An empty value is skipped when the objects are built, so the same attribute is not
            // reported a second time there.
            attribute.value.clear();
        }
        return attribute;
    }

    /// The parameters, counters and constants that an expression at this place may name.
    std::vector<std::string> KnownNames(const Scope& scope) const {
        std::vector<std::string> names;
        for (const auto& [name, value] : scope.names) names.push_back(name);
        for (const Definitions* definitions : {&m_own, &m_shared}) {
            for (const auto& [name, value] : definitions->constants) names.push_back(name);
        }
        return names;
    }

    const SceneNode* FindPiece(std::string_view name) const {
        for (const Definitions* definitions : {&m_own, &m_shared}) {
            if (const auto found = definitions->pieces.find(name); found != definitions->pieces.end()) {
                return &found->second;
            }
        }
        return nullptr;
    }

    void Report(const std::string& where, std::string_view what) {
        m_problems.push_back(fmt::format("{}: {}", where, what));
    }

    const Definitions& m_shared;
    Definitions m_own;
    Problems& m_problems;
    int m_nesting = 0;
};

}  // namespace

std::vector<SceneNode> ExpandSceneFile(const std::vector<SceneNode>& nodes, Problems& problems) {
    std::vector<SceneNode> expanded;
    Expander(nodes, problems).ExpandAll(nodes, {}, expanded);
    LayOutContainers(expanded, problems);
    return expanded;
}

}  // namespace tw
