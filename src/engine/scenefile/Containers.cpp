#include "engine/scenefile/Containers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "base/Number.h"
#include "base/Text.h"
#include "engine/Math.h"
#include "engine/scenefile/NearestName.h"

namespace tw {
namespace {

/// What a container reads itself.
const std::array<std::string, 7> kLayoutAttributes = {"align", "cell", "columns", "padding", "size", "spacing", "at"};
/// Any of these makes the container an object, which then takes the attributes of an object too.
const std::array<std::string, 6> kObjectAttributes = {"name", "bind", "script", "layer", "active", "rotation"};

bool IsOneOf(std::span<const std::string> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

enum class Align { Start, Center, End };

/// Two numbers, the second the first when only one is given.
Vector2 Pair(const SceneNode& node, std::string_view name) {
    const Vector4 numbers = ParseNumbers(node.Value(name), 2, {0, NAN, 0, 0});
    return {numbers.x, std::isnan(numbers.y) ? numbers.x : numbers.y};
}

Align ReadAlign(const SceneNode& node) {
    const std::string align = node.Value("align");
    if (align.empty() || align == "Start" || align == "Top" || align == "Left") return Align::Start;
    if (align == "Center") return Align::Center;
    if (align == "End" || align == "Bottom" || align == "Right") return Align::End;
    throw std::invalid_argument(
        fmt::format("align is Start, Center or End (or Top, Left, Bottom, Right), not {}", align));
}

/// A child measures as its size="w h"; one without, or with a single number (a label's font size), is a point.
Vector2 Measure(const SceneNode& child) {
    const std::string size = child.Value("size");
    const Vector4 numbers = ParseNumbers(size, 3, {NAN, NAN, 0, 0});
    return std::isnan(numbers.y) ? Vector2(0) : Vector2(numbers.x, numbers.y);
}

/// Where a run of `length` begins inside a box of `box`, whose middle is 0.
float RunStart(Align align, float box, float padding, float length) {
    switch (align) {
        case Align::Start: return -box / 2 + padding;
        case Align::Center: return -length / 2;
        case Align::End: return box / 2 - padding - length;
    }
    return 0;
}

std::string Print(Vector3 at, bool withDepth) {
    const auto number = [](float value) { return FormatGeneral(value == 0 ? 0.0 : value, 10); };
    return withDepth ? fmt::format("{} {} {}", number(at.x), number(at.y), number(at.z))
                     : fmt::format("{} {}", number(at.x), number(at.y));
}

/// Adds an offset to the child's own `at`.
void Move(SceneNode& child, Vector2 offset, const std::string& where) {
    const SceneNode::Attribute* own = child.Find("at");
    const Vector3 at = (own ? TextForm<Vector3>::Parse(own->value) : Vector3(0)) + Vector3(offset.x, offset.y, 0);
    const bool withDepth = own && Text::Split(Text::Trim(own->value), " ").size() > 2;
    child.Set({"at", Print(at, withDepth), own ? own->where : where});
}

bool IsObjectChild(const SceneNode& child) {
    return child.tag != "Add" && child.tag != "Set";
}

/// What a container says of where its children stand.
struct ContainerLayout {
    Align align;
    Vector2 spacing;
    Vector2 padding;
    Vector2 box;  ///< The container's own size, from whose edges the padding counts.
    bool hasCell;
    Vector2 cell;  ///< With `hasCell`, the room of every child, whatever its own size.
};

/// A Table's children fill its columns row by row, each in a cell as large as the largest child unless the table gives
/// its cell; the size of what they cover.
Vector2 PlaceTable(const SceneNode& table, std::span<SceneNode* const> children, const ContainerLayout& layout) {
    const std::optional<int> columns = ParseInt(table.Value("columns"));
    if (!columns || *columns < 1) throw std::invalid_argument("a Table needs columns=\"N\", at least 1");
    const int count = static_cast<int>(children.size());
    const Vector2 spacing = layout.spacing;
    Vector2 each = layout.cell;
    if (!layout.hasCell) {
        for (const SceneNode* child : children) {
            const Vector2 size = Measure(*child);
            each = {std::max(each.x, size.x), std::max(each.y, size.y)};
        }
    }
    const int across = std::min(count, *columns);
    const int down = (count + *columns - 1) / *columns;
    const Vector2 run(across * each.x + std::max(0, across - 1) * spacing.x,
                      down * each.y + std::max(0, down - 1) * spacing.y);
    const Vector2 start(RunStart(layout.align, layout.box.x, layout.padding.x, run.x),
                        RunStart(layout.align, layout.box.y, layout.padding.y, run.y));
    for (int i = 0; i < count; ++i) {
        const int column = i % *columns, row = i / *columns;
        Move(*children[i],
             {start.x + column * (each.x + spacing.x) + each.x / 2,
              -(start.y + row * (each.y + spacing.y) + each.y / 2)},
             table.where);
    }
    return run;
}

/// A Row's children run to the right and a Column's downwards, each as long as its own size unless the container
/// gives their cell; the size of what they cover.
Vector2 PlaceRun(const SceneNode& container, std::span<SceneNode* const> children, const ContainerLayout& layout) {
    const bool isRow = container.tag == "Row";
    const auto along = [&](Vector2 v) { return isRow ? v.x : v.y; };
    const auto across = [&](Vector2 v) { return isRow ? v.y : v.x; };
    const int count = static_cast<int>(children.size());
    float length = 0, thickness = 0;
    std::vector<float> extents;
    for (const SceneNode* child : children) {
        const Vector2 size = layout.hasCell ? layout.cell : Measure(*child);
        extents.push_back(along(size));
        length += along(size);
        thickness = std::max(thickness, across(size));
    }
    length += std::max(0, count - 1) * along(layout.spacing);
    float at = RunStart(layout.align, along(layout.box), along(layout.padding), length);
    for (int i = 0; i < count; ++i) {
        const float middle = at + extents[i] / 2;
        Move(*children[i], isRow ? Vector2(middle, 0) : Vector2(0, -middle), container.where);
        at += extents[i] + along(layout.spacing);
    }
    return isRow ? Vector2(length, thickness) : Vector2(thickness, length);
}

/// Places the children around the container's own origin; the size of what they cover.
Vector2 Place(SceneNode& container) {
    std::vector<SceneNode*> children;
    for (SceneNode& child : container.children) {
        if (IsObjectChild(child)) children.push_back(&child);
    }
    const ContainerLayout layout{.align = ReadAlign(container),
                                 .spacing = Pair(container, "spacing"),
                                 .padding = Pair(container, "padding"),
                                 .box = Pair(container, "size"),
                                 .hasCell = container.Find("cell") != nullptr,
                                 .cell = Pair(container, "cell")};
    return container.tag == "Table" ? PlaceTable(container, children, layout) : PlaceRun(container, children, layout);
}

bool MakesObject(const SceneNode& container) {
    return std::ranges::any_of(container.attributes, [](const SceneNode::Attribute& attribute) {
        return IsOneOf(kObjectAttributes, attribute.name);
    });
}

/// Without a script, a container knows all that it may be given.
void CheckAttributes(const SceneNode& container, Problems& problems) {
    if (container.Find("script")) return;
    std::vector<std::string> known(kLayoutAttributes.begin(), kLayoutAttributes.end());
    known.insert(known.end(), kObjectAttributes.begin(), kObjectAttributes.end());
    for (const auto& [name, value, where, givenTo] : container.attributes) {
        if (IsOneOf(known, name)) continue;
        problems.push_back(
            fmt::format("{}: a {} has no attribute {}{}", where, container.tag, name, DidYouMean(name, known)));
    }
}

/// Lays out every container below and in the nodes, the innermost first, so that a container measures as the size
/// that its children cover unless it gives its own.
void PlaceAll(std::vector<SceneNode>& nodes, Problems& problems) {
    for (SceneNode& node : nodes) {
        PlaceAll(node.children, problems);
        if (!IsContainer(node)) continue;
        CheckAttributes(node, problems);
        try {
            const Vector2 covered = Place(node);
            if (!node.Find("size")) node.Set({"size", fmt::format("{} {}", covered.x, covered.y), node.where});
        } catch (const std::invalid_argument& error) {
            problems.push_back(fmt::format("{}: {}", node.where, error.what()));
        }
    }
}

/// A container with a name or any other attribute of an object becomes a plain object at its place; one without
/// gives its children to its parent, moved by its own `at`.
void Dissolve(std::vector<SceneNode>& nodes, Problems& problems) {
    std::vector<SceneNode> result;
    for (SceneNode& node : nodes) {
        Dissolve(node.children, problems);
        if (!IsContainer(node)) {
            result.push_back(std::move(node));
            continue;
        }
        for (const SceneNode& child : node.children) {
            if (!IsObjectChild(child) && !MakesObject(node)) {
                problems.push_back(fmt::format("{}: {} belongs to an object, and this {} makes none; give it a name",
                                               child.where, child.tag, node.tag));
            }
        }
        if (MakesObject(node)) {
            std::erase_if(node.attributes, [](const SceneNode::Attribute& attribute) {
                return attribute.name != "at" && IsOneOf(kLayoutAttributes, attribute.name);
            });
            if (!node.Find("name")) node.Set({"name", node.tag, node.where});
            node.tag = "Object";
            result.push_back(std::move(node));
            continue;
        }
        const Vector3 at = node.Find("at") ? TextForm<Vector3>::Parse(node.Value("at")) : Vector3(0);
        for (SceneNode& child : node.children) {
            if (!IsObjectChild(child)) continue;
            Move(child, {at.x, at.y}, node.where);
            result.push_back(std::move(child));
        }
    }
    nodes = std::move(result);
}

}  // namespace

bool IsContainer(const SceneNode& node) {
    return node.tag == "Row" || node.tag == "Column" || node.tag == "Table";
}

void LayOutContainers(std::vector<SceneNode>& nodes, Problems& problems) {
    PlaceAll(nodes, problems);
    Dissolve(nodes, problems);
}

}  // namespace tw
