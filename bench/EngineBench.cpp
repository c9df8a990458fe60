// The frame's own cost: drawing through the engine against drawing the same quads by hand, and what switched-off
// objects add to a frame. Both run offscreen, in whatever GL the machine has.
#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "Budget.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace tw {
namespace {

// The grid has 1,000 places. A sprite is 16 units wide and swings at most 2 from its place, so it
// stays within 20 units while places are 25 or more apart. Sprites therefore never overlap, and
// drawing them grouped by atlas instead of in index order gives the same picture.
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kSprites = kColumns * kRows;
constexpr int kAtlases = 3;
constexpr Vector2 kPitch{28, 25};
constexpr float kSide = 16;
/// How far a sprite swings inside its place, in UI units.
constexpr float kSwing = 2;
constexpr int kUiHeight = 640;

/// Where sprite `i` is in frame `frame`, in UI units from the centre of the screen.
Vector2 PlaceOf(int i, int frame) {
    // A step of 0.2 radians takes a sprite round its circle in about 31 frames, and adding the
    // index gives neighbours different phases. Every sprite moves every frame, so no position can
    // be carried over from the frame before.
    const float phase = static_cast<float>(frame) * 0.2f + static_cast<float>(i);
    const Vector2 cell(static_cast<float>(i % kColumns) - kColumns / 2.0f,
                       static_cast<float>(i / kColumns) - kRows / 2.0f);
    return cell * kPitch + kSwing * Vector2(std::sin(phase), std::cos(phase));
}

/// Neighbours come from different atlases, as the icons of a list do.
int AtlasOf(int i) {
    // Sprites 0, 1 and 2 get atlases 0, 1 and 2, and sprite 40, the first of the next row, gets
    // (40 + 1) % 3 = 2. No two consecutive indices share an atlas, even across the end of a row.
    return (i + i / kColumns) % kAtlases;
}

std::vector<std::shared_ptr<Texture>> MakeAtlases() {
    std::vector<std::shared_ptr<Texture>> atlases;
    for (int k = 0; k < kAtlases; ++k) {
        Image image(256, 256, {uint8_t(80 * k), 200, uint8_t(255 - 80 * k), 255});
        atlases.push_back(std::make_shared<Texture>(fmt::format("Atlas{}", k), std::move(image)));
    }
    return atlases;
}

// The engine's side of the motion: each sprite asks PlaceOf for its place, as BareLoop::Frame does
// for its quads, so both sides pay for the same sines and cosines.
class Swinger : public Component {
    COMPONENT(Swinger, Component);

public:
    int index = 0;

protected:
    void Update() override {
        const Vector2 place = PlaceOf(index, static_cast<int>(Time::FrameCount()));
        Object()->SetLocalPosition({place, 0});
    }
};

DEFINE_COMPONENT(Swinger) {}

/// A UI camera and a root that makes UI units of world units, as the game's own screens have.
Ref<SceneObject> MakeUiRoot() {
    Screen::SetSize(1136, kUiHeight);
    SceneObject::Create("Camera")->AddComponent<Camera>()->Object()->SetLocalPosition({0, 0, -10});
    const Ref<SceneObject> root = SceneObject::Create("UIRoot");
    // 640 UI units become 2 world units, so a height of 320 lands at 1, the top edge under the
    // matrix that BareLoop builds.
    root->SetLocalScale(Vector3(2.0f / kUiHeight));
    return root;
}

void AddSprites(const Ref<SceneObject>& root, const std::vector<std::shared_ptr<Texture>>& atlases) {
    // One material per atlas, shared by all of its sprites, so the engine has three textures to
    // draw with, just as the hand loop has.
    std::vector<std::shared_ptr<Material>> materials;
    for (const auto& atlas : atlases) {
        materials.push_back(std::make_shared<Material>());
        materials.back()->texture = atlas;
    }
    for (int i = 0; i < kSprites; ++i) {
        const Ref<SceneObject> sprite = SceneObject::Create(fmt::format("Sprite{}", i), root);
        sprite->SetLocalScale({kSide, kSide, 1});
        sprite->AddComponent<MeshRenderer>()->SetMaterial(materials[AtlasOf(i)]);
        sprite->AddComponent<Swinger>()->index = i;
    }
}

// ---- The same quads by hand ----

constexpr const char* kBareVertexShader = R"(#version 300 es
uniform mat4 worldToClip;
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uvIn;
layout(location = 2) in vec4 colorIn;
out vec2 uv;
out vec4 color;
void main() {
    uv = uvIn;
    color = colorIn;
    gl_Position = worldToClip * vec4(position, 1.0);
})";

constexpr const char* kBareFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() {
    result = texture(picture, uv) * color;
})";

// The color must stay four bytes, since attribute 2 reads it as four unsigned bytes.
struct BareVertex {
    Vector3 position;
    Vector2 uv;
    Pixel color;
};

// The baseline. The constructor builds the program and what stays fixed, the quad order and the
// indices; Frame recomputes and uploads the vertices, then draws once per atlas. Both need a
// current GL context.
class BareLoop {
public:
    explicit BareLoop(std::vector<std::shared_ptr<Texture>> atlases) : m_atlases(std::move(atlases)) {
        m_program = glCreateProgram();
        for (const auto& [kind, text] :
             {std::pair(GL_VERTEX_SHADER, kBareVertexShader), std::pair(GL_FRAGMENT_SHADER, kBareFragmentShader)}) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(m_program, shader);
        }
        glLinkProgram(m_program);
        glGenBuffers(2, m_buffers);
        // Each atlas's quads in a run of their own, so that one call draws each.
        for (int k = 0; k < kAtlases; ++k) {
            for (int i = 0; i < kSprites; ++i) {
                if (AtlasOf(i) == k) m_order.push_back(i);
            }
            // With these constants the runs end at quads 334, 667 and 1000.
            m_runEnds.push_back(static_cast<int>(m_order.size()));
        }
        for (int quad = 0; quad < kSprites; ++quad) {
            // Two triangles per quad: quad 1 gives 4, 5, 6 and 4, 6, 7. The numbers rely on Frame
            // adding four corners per quad, in order around its edge.
            for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) m_indices.push_back(quad * 4 + corner);
        }
    }

    void Frame(int frame) {
        constexpr float kToWorld = 2.0f / kUiHeight;
        // Clearing keeps the capacity, so after the first frame the 4,000 vertices are rewritten
        // without allocating.
        m_vertices.clear();
        for (const int i : m_order) {
            const Vector2 center = PlaceOf(i, frame);
            for (const Vector2& corner :
                 {Vector2(-0.5f, -0.5f), Vector2(-0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0.5f, -0.5f)}) {
                const Vector2 at = (center + corner * kSide) * kToWorld;
                // Corners run from -0.5 to 0.5, so adding 0.5 turns them into texture coordinates
                // from 0 to 1.
                m_vertices.push_back({{at, 0}, corner + 0.5f, {255, 255, 255, 255}});
            }
        }
        glViewport(0, 0, Screen::Width(), Screen::Height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m_program);
        const float aspect = Screen::Size().x / Screen::Size().y;
        // At 1136 by 640 the aspect is 1.775, so the right edge, 568 UI units or 1.775 world
        // units, comes to 1 in clip space.
        const Matrix4 worldToClip = glm::scale(Matrix4(1), Vector3(1 / aspect, 1, 1));
        glUniformMatrix4fv(glGetUniformLocation(m_program, "worldToClip"), 1, GL_FALSE, &worldToClip[0][0]);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, m_vertices.size() * sizeof(BareVertex), m_vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_indices.size() * sizeof(uint32_t), m_indices.data(), GL_STREAM_DRAW);
        const auto attribute = [](GLuint index, GLint size, GLenum type, size_t offset) {
            glEnableVertexAttribArray(index);
            // Only the byte colors are normalized, so 255 reaches the shader as 1.0. The offset
            // counts from the start of the buffer bound to GL_ARRAY_BUFFER, which is why the
            // vertex buffer is bound before these calls.
            glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(BareVertex),
                                  reinterpret_cast<void*>(offset));
        };
        attribute(0, 3, GL_FLOAT, offsetof(BareVertex, position));
        attribute(1, 2, GL_FLOAT, offsetof(BareVertex, uv));
        attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(BareVertex, color));
        int first = 0;
        for (int k = 0; k < kAtlases; ++k) {
            m_atlases[k]->Bind();
            // For the second atlas, first is 334: the call draws (667 - 334) * 6 = 1998 indices
            // from byte 334 * 6 * 4 = 8016.
            glDrawElements(GL_TRIANGLES, (m_runEnds[k] - first) * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
            first = m_runEnds[k];
        }
    }

private:
    std::vector<std::shared_ptr<Texture>> m_atlases;
    GLuint m_program = 0;
    GLuint m_buffers[2] = {};
    // Sprite indices grouped by atlas; m_runEnds holds the position just past each group.
    std::vector<int> m_order;
    std::vector<int> m_runEnds;
    std::vector<BareVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

}  // namespace

// The engine's frame time over the hand loop's, for the same sprites and the same texture objects.
BUDGET(SpritesAgainstBareGl, "times", 1.3) {
    const Ref<SceneObject> root = MakeUiRoot();
    DrawOffscreen();
    const auto atlases = MakeAtlases();
    AddSprites(root, atlases);
    BareLoop bare(atlases);

    int frame = 0;
    const auto engineFrame = [&] {
        World::Step(Time::kFrameSeconds, Graphics::Draw);
        // Waits until GL has finished the drawing, so the time covers the work itself and not just
        // the queuing of commands. The hand loop ends the same way.
        glFinish();
    };
    const auto bareFrame = [&] {
        bare.Frame(++frame);
        glFinish();
    };
    const Turns turns = InTurns(engineFrame, bareFrame);
    fmt::print(stderr, "SpritesAgainstBareGl: {:.2f} ms in {} calls, by hand {:.2f} ms in {} calls\n", turns.first,
               Graphics::DrawCallCount(), turns.second, kAtlases);
    return turns.ratio;
}

BUDGET(InactiveObjectsInAFrame, "%", 1) {
    constexpr int kInactive = 10'000;
    const Ref<SceneObject> root = MakeUiRoot();
    const auto atlases = MakeAtlases();
    AddSprites(root, atlases);
    // Frames without the GL calls, whose time only blurs what the objects add; a few to each measure, to even out
    // the machine's moments.
    constexpr int kFramesEach = 4;
    const auto frame = [] {
        for (int i = 0; i < kFramesEach; ++i) World::Step(Time::kFrameSeconds, [] { Graphics::Prepare(); });
    };
    // They hang below one object, which is in the scene or out of it by turns.
    std::unique_ptr<SceneObject> outside = SceneObject::CreateDetached("Outside");
    const Ref<SceneObject> sleepers = SceneObject::Create("Sleepers", root);
    for (int i = 0; i < kInactive; ++i) {
        const Ref<SceneObject> object = SceneObject::Create(fmt::format("Asleep{}", i), sleepers);
        // Switched off before the components are added, so neither is ever attached to an active
        // object.
        object->SetActive(false);
        object->AddComponent<MeshRenderer>();
        object->AddComponent<Swinger>();
    }
    const Turns turns = InTurns(
        frame, frame, [&] { sleepers->SetParent(root); }, [&] { sleepers->SetParent(outside.get()); });
    fmt::print(stderr, "InactiveObjectsInAFrame: {:.3f} ms with them, {:.3f} ms without\n", turns.first, turns.second);
    // A ratio of 1.004 gives 0.4 percent; one just below 1, which noise can cause, counts as 0.
    return std::max(0.0, 100 * (turns.ratio - 1));
}

}  // namespace tw
