/*
 * Reads XML through pugixml into SceneNode trees that own their texts, so nothing refers to the
 * document after parsing. A Reader first indexes the line ends of the source, then walks the
 * elements depth first and turns their offsets into "file:line". Text that is not well formed
 * gives one problem and no nodes.
 */
#include "engine/scenefile/SceneNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "base/Text.h"

namespace tw {
namespace {

class Reader {
public:
    Reader(std::string_view file, std::string_view text) : m_file(file) {
        for (size_t at = 0; (at = text.find('\n', at)) != std::string_view::npos; ++at) m_lineEnds.push_back(at);
    }

    std::string Where(ptrdiff_t offset) const {
        const auto line = std::ranges::lower_bound(m_lineEnds, static_cast<size_t>(offset)) - m_lineEnds.begin() + 1;
        return fmt::format("{}:{}", m_file, line);
    }

    std::vector<SceneNode> ReadChildren(pugi::xml_node parent) const {
        std::vector<SceneNode> nodes;
        for (pugi::xml_node child : parent.children()) {
            if (child.type() == pugi::node_element) nodes.push_back(Read(child));
        }
        return nodes;
    }

private:
    SceneNode Read(pugi::xml_node element) const {
        SceneNode node{element.name(), {}, ReadChildren(element), Where(element.offset_debug())};
        for (pugi::xml_attribute attribute : element.attributes()) {
            // The names lie in one buffer, so their distance from the tag gives each attribute its own line.
            const ptrdiff_t offset = element.offset_debug() + (attribute.name() - element.name());
            node.Set({attribute.name(), attribute.value(), Where(offset)});
        }
        // Set after the attributes, so the element's text replaces an attribute called text.
        if (const std::string_view text = Text::Trim(element.child_value()); !text.empty()) {
            node.Set({"text", std::string(text), node.where});
        }
        return node;
    }

    std::string_view m_file;
    std::vector<size_t> m_lineEnds;
};

}  // namespace

// The pointer leads into `attributes`, and adding an attribute may invalidate it.
const SceneNode::Attribute* SceneNode::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

std::string SceneNode::Value(std::string_view name) const {
    const Attribute* attribute = Find(name);
    return attribute ? attribute->value : "";
}

// A replaced attribute keeps its position, and a new one goes to the end.
void SceneNode::Set(Attribute attribute) {
    const auto found = std::ranges::find(attributes, attribute.name, &Attribute::name);
    (found == attributes.end() ? attributes.emplace_back() : *found) = std::move(attribute);
}

std::vector<SceneNode> ParseSceneFile(std::string_view file, std::string_view text, Problems& problems) {
    const Reader reader(file, text);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        problems.push_back(fmt::format("{}: {}", reader.Where(result.offset), result.description()));
        return {};
    }
    // When there is a Scene element, only its children are read, not what stands beside it.
    const pugi::xml_node wrapper = document.child("Scene");
    return reader.ReadChildren(wrapper ? wrapper : document.root());
}

}  // namespace tw
