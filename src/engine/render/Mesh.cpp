/*
 * Reads meshes from text, measures them and filters their triangles for drawing. Code may rewrite
 * a mesh's arrays without telling it, so Drawable compares them with what it saw at its last
 * check, and has Refresh filter again only when they differ. Bounds are not watched in this way:
 * they change only when RecalculateBounds is called, as the parser and the quad do once their
 * vertices are in place.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/assets/Resources.h"

namespace tw {
namespace {

void ReadLine(std::string_view line, Mesh& mesh) {
    std::vector<std::string> words = Text::Split(Text::Trim(line), " ");
    // Several spaces in a row leave empty words, which would shift the places of the numbers.
    std::erase(words, "");
    if (words.empty() || words[0].starts_with('#')) return;

    const auto number = [&](size_t index) { return ParseNumbers(words[index], 1).x; };
    if (words[0] == "v" && words.size() >= 6) {
        mesh.vertices.emplace_back(number(1), number(2), number(3));
        mesh.uv.emplace_back(number(4), number(5));
        mesh.colors.push_back(words.size() > 6 ? TextForm<Color>::Parse(words[6]) : Color());
    } else if (words[0] == "f" && words.size() >= 4) {
        for (size_t last = 3; last < words.size(); ++last) {
            // A face is a fan about its first corner: "f 0 1 2 3" gives the triangles 0 1 2 and 0
            // 2 3.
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
    // Starting from a vertex, not from zero, keeps the origin out of a box that lies away from it.
    Vector3 low = vertices[0], high = vertices[0];
    for (const Vector3& vertex : vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    bounds = {(low + high) / 2.0f, high - low};
}

const DrawableTriangles& Mesh::Drawable() const {
    // A vertex that only moves needs no refresh, since Refresh looks at the indices and the vertex
    // count alone.
    if (triangles != drawable.m_checkedTriangles || vertices.size() != drawable.m_checkedVertexCount) {
        drawable.Refresh(*this);
    }
    return drawable;
}

void DrawableTriangles::Refresh(const Mesh& mesh) {
    m_checkedTriangles = mesh.triangles;
    m_checkedVertexCount = mesh.vertices.size();
    m_indices.clear();
    m_usedVertices = 0;
    // One or two indices left over at the end make no triangle and are passed over.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        const auto [low, high] = std::minmax({a, b, c});
        if (low == high || low < 0 || high >= std::ssize(mesh.vertices)) continue;
        m_indices.insert(m_indices.end(), {a, b, c});
        // One past the greatest index kept: 0 1 2 and 0 2 3 give 4, so later vertices can be left
        // out of the draw.
        m_usedVertices = std::max(m_usedVertices, static_cast<size_t>(high) + 1);
    }
}

const std::shared_ptr<const Mesh>& Mesh::Quad() {
    static const std::shared_ptr<const Mesh> quad = [] {
        auto mesh =
            std::make_shared<Mesh>(Mesh{{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
                                        {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                                        {},
                                        {0, 1, 2, 0, 2, 3}});
        mesh->RecalculateBounds();
        return mesh;
    }();
    return quad;
}

std::shared_ptr<const Mesh> TextForm<std::shared_ptr<const Mesh>>::Parse(std::string_view name) {
    if (name == "quad") return Mesh::Quad();
    const auto text = Resources::Read(fmt::format("Meshes/{}.mesh", name));
    if (!text) throw std::invalid_argument(fmt::format("there is no content/meshes/{}.mesh", name));
    auto mesh = std::make_shared<Mesh>();
    for (const std::string& line : Text::Split(*text, "\n")) ReadLine(line, *mesh);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace tw
