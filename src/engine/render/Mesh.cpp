#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/assets/Resources.h"

namespace tw {
namespace {

void ReadLine(std::string_view line, Mesh& mesh) {
    std::vector<std::string> words = Text::Split(Text::Trim(line), " ");
    std::erase(words, "");
    if (words.empty() || words[0].starts_with('#')) return;

    const auto number = [&](size_t index) { return ParseNumbers(words[index], 1).x; };
    if (words[0] == "v" && words.size() >= 6) {
        mesh.vertices.emplace_back(number(1), number(2), number(3));
        mesh.uv.emplace_back(number(4), number(5));
        mesh.colors.push_back(words.size() > 6 ? TextForm<Color>::Parse(words[6]) : Color());
    } else if (words[0] == "f" && words.size() >= 4) {
        for (size_t last = 3; last < words.size(); ++last) {
            for (const size_t corner : {size_t{1}, last - 1, last}) mesh.triangles.push_back(Truncate(number(corner)));
        }
    } else {
        throw std::invalid_argument(fmt::format("\"{}\" is neither a vertex nor a face", line));
    }
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vector3 low = vertices[0], high = vertices[0];
    for (const Vector3& vertex : vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    bounds = {(low + high) / 2.0f, high - low};
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto quad = std::make_shared<Mesh>(Mesh{{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
                                            {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                                            {},
                                            {0, 1, 2, 0, 2, 3}});
    quad->RecalculateBounds();
    return quad;
}

std::shared_ptr<Mesh> TextForm<std::shared_ptr<Mesh>>::Parse(std::string_view name) {
    if (name == "quad") return Mesh::Quad();
    const auto text = Resources::Read(fmt::format("Meshes/{}.mesh", name));
    if (!text) throw std::invalid_argument(fmt::format("there is no content/meshes/{}.mesh", name));
    auto mesh = std::make_shared<Mesh>();
    for (const std::string& line : Text::Split(*text, "\n")) ReadLine(line, *mesh);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace tw
