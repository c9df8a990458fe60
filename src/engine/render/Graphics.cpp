#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cstring>
#include <map>

#include "base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace tw::Graphics {
namespace {

constexpr const char* kVertexShader = R"(
uniform mat4 worldToClip;
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uvIn;
layout(location = 2) in vec4 colorIn;
out vec2 uv;
out vec4 color;
// Software GL interpolates every output for every pixel, so the place is passed on only where a clip needs it.
#if CLIPPED
out vec2 world;
#endif
void main() {
    uv = uvIn;
    color = colorIn;
#if CLIPPED
    world = position.xy;
#endif
    gl_Position = worldToClip * vec4(position, 1.0);
})";

constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D picture;
uniform vec4 clipBounds;
uniform vec2 clipSharpness;
in vec2 uv;
in vec4 color;
#if CLIPPED
in vec2 world;
#endif
out vec4 result;
void main() {
    vec4 texel = texture(picture, uv);
#if MASK
    texel = vec4(texel.a);
#endif
#if ALPHA_CLIP
    if (texel.a < 0.5) discard;
#endif
    result = texel * color;
#if CLIPPED
    vec2 inside = clamp(min(world - clipBounds.xy, clipBounds.zw - world) * clipSharpness, 0.0, 1.0);
    result *= min(inside.x, inside.y);
#endif
})";

struct Program {
    GLuint id;
    GLint worldToClip, clipBounds, clipSharpness;
};

std::vector<void (*)(DrawList&)>& Sources() {
    static std::vector<void (*)(DrawList&)> sources;
    return sources;
}

DrawList s_list;
Batcher s_batcher;

void Attach(GLuint program, GLenum kind, const std::string& preamble, const char* body) {
    const GLuint shader = glCreateShader(kind);
    const char* const parts[] = {preamble.c_str(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

// Software GL pays for every branch of a shader, so each combination is a program of its own.
const Program& ProgramFor(Shader shader, bool clipped) {
    static std::map<std::pair<Shader, bool>, Program> programs;
    const auto [entry, isNew] = programs.try_emplace({shader, clipped});
    if (!isNew) return entry->second;

    const std::string preamble =
        fmt::format("#version 300 es\n#define MASK {:d}\n#define ALPHA_CLIP {:d}\n#define CLIPPED {:d}\n",
                    shader == Shader::Mask, shader == Shader::AlphaClip, clipped);
    const GLuint id = glCreateProgram();
    Attach(id, GL_VERTEX_SHADER, preamble, kVertexShader);
    Attach(id, GL_FRAGMENT_SHADER, preamble, kFragmentShader);
    glLinkProgram(id);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("The graphics driver cannot compile the game's shaders.");
    return entry->second = {id, glGetUniformLocation(id, "worldToClip"), glGetUniformLocation(id, "clipBounds"),
                            glGetUniformLocation(id, "clipSharpness")};
}

void UploadGeometry() {
    static GLuint buffers[2];
    if (!buffers[0]) glGenBuffers(2, buffers);
    using Packed = DrawList::PackedVertex;
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, s_batcher.Vertices().size() * sizeof(Packed), s_batcher.Vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, s_batcher.Indices().size() * sizeof(uint32_t), s_batcher.Indices().data(),
                 GL_STREAM_DRAW);
    const auto attribute = [](GLuint index, GLint size, GLenum type, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Packed), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(Packed, position));
    attribute(1, 2, GL_FLOAT, offsetof(Packed, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Packed, color));
}

void DrawCall(const Batcher::Call& call, const Batcher::Pass& pass) {
    const auto& [texture, shader, depthTest, clip] = call.state;
    const bool clipped = clip != ClipArea();
    const Program& program = ProgramFor(shader, clipped);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.worldToClip, 1, GL_FALSE, &pass.worldToClip[0][0]);
    if (clipped) {
        const Vector2 sharpness = 1.0f / glm::max(clip.softness, 1e-5f);
        glUniform4f(program.clipBounds, clip.min.x, clip.min.y, clip.max.x, clip.max.y);
        glUniform2f(program.clipSharpness, sharpness.x, sharpness.y);
    }
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (shader == Shader::AlphaClip) glDepthMask(GL_TRUE);
    texture->Bind();
    glDrawElements(GL_TRIANGLES, call.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(call.firstIndex * sizeof(uint32_t)));
    if (depthTest) glDisable(GL_DEPTH_TEST);
    if (shader == Shader::AlphaClip) glDepthMask(GL_FALSE);
}

/// Software GL pays for every pixel of every call, and a battle's board, drawn first, stays the same over many frames
/// while what moves over it is drawn anew. So the first calls of a frame that came out as in the frame before are
/// drawn once more, into a picture of their own over the clear colour, and later frames copy that picture for as long
/// as those calls stay the same: it holds what they would draw, pixel for pixel.
class KeptCalls {
public:
    /// How many of the frame's first calls the picture holds, drawn into it first, each by `timed(call, work)`, where
    /// they changed; none when nothing stayed the same. The frame goes to `target`, which is bound, and bound again
    /// afterwards.
    template <class Timed>
    size_t Prepare(GLuint target, const Timed& timed);
    /// Copies the picture into `target`, which holds nothing but the clear colour yet.
    void Copy(GLuint target) const;
    /// What copying the picture took, with what it holds.
    CallTime Timing(double milliseconds) const;

private:
    /// What a call draws with, besides its vertices and indices.
    struct Key {
        DrawList::State state;
        uint64_t revision;
        Matrix4 worldToClip;
        Rect viewport;
        uint32_t indexCount;
        uint32_t vertexCount;
        bool operator==(const Key&) const = default;
    };
    /// The first calls of a frame that a picture can hold: those before the first that writes depth, which the picture
    /// does not keep. A call before it that tests depth finds the depth as its pass cleared it, and so passes
    /// everywhere, as it does in a picture without depth.
    struct Calls {
        glm::ivec2 screen{0};
        std::vector<Key> keys;
        std::vector<DrawList::PackedVertex> vertices;
        std::vector<uint32_t> indices;

        void Take(const Batcher& batcher);
        /// The first `count` calls of `other`, and no more, since what a frame keeps lasts.
        void TakeFirst(const Calls& other, size_t count);
        /// How many of the first calls, up to `most`, draw the same as those of `other`.
        size_t SameAs(const Calls& other, size_t most) const;
    };

    /// A frame buffer of the screen's size, made once for each size.
    void MakeRoom(glm::ivec2 size);

    Calls m_now, m_last, m_kept;
    size_t m_keptCount = 0;
    /// The textures of the calls that it holds.
    std::vector<std::string> m_keptNames;
    GLuint m_frame = 0;
    GLuint m_colour = 0;
    glm::ivec2 m_size{0};
};

static_assert(sizeof(DrawList::PackedVertex) == sizeof(Vector3) + sizeof(Vector2) + sizeof(Pixel));

void KeptCalls::Calls::Take(const Batcher& batcher) {
    screen = {Screen::Width(), Screen::Height()};
    keys.clear();
    size_t vertexCount = 0, indexCount = 0;
    for (const Batcher::Pass& pass : batcher.Passes()) {
        for (const Batcher::Call& call :
             std::span(batcher.Calls()).subspan(pass.firstCall, pass.endCall - pass.firstCall)) {
            if (call.state.depthTest && call.state.shader == Shader::AlphaClip) break;
            keys.push_back({call.state, call.state.texture->Revision(), pass.worldToClip, pass.viewport,
                            call.indexCount, call.vertexCount});
            vertexCount += call.vertexCount;
            indexCount += call.indexCount;
        }
        if (keys.size() < pass.endCall) break;
    }
    // The calls' vertices and indices lie side by side from the start, in the calls' order.
    vertices.assign(batcher.Vertices().begin(), batcher.Vertices().begin() + ptrdiff_t(vertexCount));
    indices.assign(batcher.Indices().begin(), batcher.Indices().begin() + ptrdiff_t(indexCount));
}

void KeptCalls::Calls::TakeFirst(const Calls& other, size_t count) {
    screen = other.screen;
    keys.assign(other.keys.begin(), other.keys.begin() + ptrdiff_t(count));
    size_t vertexCount = 0, indexCount = 0;
    for (const Key& key : keys) {
        vertexCount += key.vertexCount;
        indexCount += key.indexCount;
    }
    vertices.assign(other.vertices.begin(), other.vertices.begin() + ptrdiff_t(vertexCount));
    indices.assign(other.indices.begin(), other.indices.begin() + ptrdiff_t(indexCount));
}

size_t KeptCalls::Calls::SameAs(const Calls& other, size_t most) const {
    if (screen != other.screen) return 0;
    const size_t count = std::min({most, keys.size(), other.keys.size()});
    size_t vertexAt = 0, indexAt = 0;
    for (size_t i = 0; i < count; ++i) {
        const Key& key = keys[i];
        // Vertices have no padding, and a bit that differs draws differently or not at all.
        if (!(key == other.keys[i]) ||
            std::memcmp(vertices.data() + vertexAt, other.vertices.data() + vertexAt,
                        key.vertexCount * sizeof(DrawList::PackedVertex)) != 0 ||
            std::memcmp(indices.data() + indexAt, other.indices.data() + indexAt, key.indexCount * sizeof(uint32_t)) !=
                0)
            return i;
        vertexAt += key.vertexCount;
        indexAt += key.indexCount;
    }
    return count;
}

template <class Timed>
size_t KeptCalls::Prepare(GLuint target, const Timed& timed) {
    m_now.Take(s_batcher);
    const auto remember = [&](size_t count) {
        std::swap(m_now, m_last);
        return count;
    };
    if (m_keptCount > 0 && m_now.SameAs(m_kept, m_keptCount) == m_keptCount) return remember(m_keptCount);
    m_keptCount = 0;
    const size_t same = m_now.SameAs(m_last, m_now.keys.size());
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    // A copy cannot go into a frame buffer of several samples for each pixel.
    if (same == 0 || samples > 0) return remember(0);

    MakeRoom(m_now.screen);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
    glViewport(0, 0, m_size.x, m_size.y);
    glClear(GL_COLOR_BUFFER_BIT);
    m_keptNames.clear();
    for (const Batcher::Pass& pass : s_batcher.Passes()) {
        if (pass.firstCall >= same) break;
        glViewport(GLint(pass.viewport.x), GLint(pass.viewport.y), GLint(pass.viewport.width),
                   GLint(pass.viewport.height));
        for (const Batcher::Call& call :
             std::span(s_batcher.Calls()).subspan(pass.firstCall, std::min(pass.endCall, same) - pass.firstCall)) {
            timed(&call, [&] { DrawCall(call, pass); });
            m_keptNames.push_back(call.state.texture->Name());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    m_kept.TakeFirst(m_now, same);
    m_keptCount = same;
    return remember(same);
}

// Where the calls did not draw, the picture holds the clear colour, as the target does.
void KeptCalls::Copy(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame);
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
}

CallTime KeptCalls::Timing(double milliseconds) const {
    uint32_t indices = 0;
    for (size_t i = 0; i < m_keptCount; ++i) indices += m_kept.keys[i].indexCount;
    return {fmt::format("{}, kept", fmt::join(m_keptNames, ", ")), indices / 3, milliseconds};
}

void KeptCalls::MakeRoom(glm::ivec2 size) {
    if (size == m_size) return;
    if (!m_frame) {
        glGenFramebuffers(1, &m_frame);
        glGenRenderbuffers(1, &m_colour);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    m_size = size;
}

KeptCalls s_kept;

/// Draws the pass, each call by `timed(call, work)`, but for the frame's first `kept` calls.
template <class Timed>
void DrawPass(const Batcher::Pass& pass, size_t kept, const Timed& timed) {
    const auto calls = std::span(s_batcher.Calls()).subspan(pass.firstCall, pass.endCall - pass.firstCall);
    glViewport(GLint(pass.viewport.x), GLint(pass.viewport.y), GLint(pass.viewport.width), GLint(pass.viewport.height));
    if (std::ranges::any_of(calls, [](const Batcher::Call& call) { return call.state.depthTest; })) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const size_t skipped = std::clamp(kept, pass.firstCall, pass.endCall) - pass.firstCall;
    for (const Batcher::Call& call : calls.subspan(skipped)) timed(&call, [&] { DrawCall(call, pass); });
}

/// Draws the frame, each call by `timed(call, work)`, and the copy of the kept picture, which stands for the first
/// calls, without a call.
template <class Timed>
void DrawPrepared(const Timed& timed) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    UploadGeometry();
    const size_t kept = s_kept.Prepare(GLuint(target), timed);
    if (kept > 0) timed(nullptr, [&] { s_kept.Copy(GLuint(target)); });
    for (const Batcher::Pass& pass : s_batcher.Passes()) DrawPass(pass, kept, timed);
}

/// While it exists, drawing goes to a buffer of the screen's size.
class OffscreenTarget {
public:
    OffscreenTarget() {
        glGenFramebuffers(1, &m_frame);
        glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
        glGenRenderbuffers(2, m_buffers);
        Add(m_buffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
        Add(m_buffers[1], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }
    ~OffscreenTarget() {
        glDeleteFramebuffers(1, &m_frame);
        glDeleteRenderbuffers(2, m_buffers);
    }

private:
    static void Add(GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, Screen::Width(), Screen::Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    }

    GLuint m_frame = 0;
    GLuint m_buffers[2] = {};
};

}  // namespace

bool AddSource(void (*source)(DrawList&)) {
    Sources().push_back(source);
    return true;
}

const Batcher& Prepare() {
    FontFace::TrimGlyphs();
    s_list.Clear();
    Renderer::DrawAll(s_list);
    for (const auto source : Sources()) source(s_list);
    s_batcher.Clear();
    for (const Ref<Camera>& camera : Camera::All()) s_batcher.AddPass(*camera, s_list);
    return s_batcher;
}

void Draw() {
    Prepare();
    DrawPrepared([](const Batcher::Call*, const auto& work) { work(); });
}

std::vector<CallTime> DrawTimingEachCall() {
    Prepare();
    std::vector<CallTime> times;
    DrawPrepared([&](const Batcher::Call* call, const auto& work) {
        // Software GL draws when it is told to finish: what came before the call is finished first, so that it does
        // not count against it.
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        work();
        glFinish();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.push_back(call ? CallTime{call->state.texture->Name(), call->indexCount / 3, took.count()}
                             : s_kept.Timing(took.count()));
    });
    return times;
}

Image Capture() {
    Window::OpenOffscreen();
    const OffscreenTarget target;
    Draw();
    Image image(Screen::Width(), Screen::Height());
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    for (int row = 0; row < image.height / 2; ++row) {
        std::swap_ranges(&image.At(0, row), &image.At(0, row) + image.width, &image.At(0, image.height - 1 - row));
    }
    return image;
}

int DrawCallCount() {
    return static_cast<int>(s_batcher.Calls().size());
}

}  // namespace tw::Graphics
