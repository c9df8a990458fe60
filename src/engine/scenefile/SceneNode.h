#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// One element of a scene file. `where` is "file:line".
struct SceneNode {
    /// The piece that an attribute was given to, for a message that names it.
    struct PieceUse {
        std::string piece;
        std::vector<std::string> parameters;
    };

    struct Attribute {
        std::string name;
        std::string value;
        std::string where;
        /// Set where a piece passed on an attribute that is none of its parameters.
        std::shared_ptr<const PieceUse> givenTo = {};
    };

    const Attribute* Find(std::string_view name) const;
    /// The empty text when there is no such attribute.
    std::string Value(std::string_view name) const;
    /// Replaces an attribute of the same name.
    void Set(Attribute attribute);

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<SceneNode> children;
    std::string where;
};

/// What is wrong with a file, each as "file:line: what".
using Problems = std::vector<std::string>;

/// The elements at the top of a file; a <Scene> round them is dropped. An element's text becomes its attribute "text".
std::vector<SceneNode> ParseSceneFile(std::string_view file, std::string_view text, Problems& problems);

/// Replaces pieces, repeats, conditions, {expressions} and the containers that lay out rows, columns and tables by the
/// plain elements that they stand for.
std::vector<SceneNode> ExpandSceneFile(const std::vector<SceneNode>& nodes, Problems& problems);

}  // namespace tw
