#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include <chrono>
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

/// `drawCall` draws each call of the pass.
template <class DrawEach>
void DrawPass(const Batcher::Pass& pass, const DrawEach& drawCall) {
    const auto calls = std::span(s_batcher.Calls()).subspan(pass.firstCall, pass.endCall - pass.firstCall);
    glViewport(GLint(pass.viewport.x), GLint(pass.viewport.y), GLint(pass.viewport.width), GLint(pass.viewport.height));
    if (std::ranges::any_of(calls, [](const Batcher::Call& call) { return call.state.depthTest; })) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    for (const Batcher::Call& call : calls) drawCall(call, pass);
}

template <class DrawEach>
void DrawPrepared(const DrawEach& drawCall) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    UploadGeometry();
    for (const Batcher::Pass& pass : s_batcher.Passes()) DrawPass(pass, drawCall);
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
    DrawPrepared(DrawCall);
}

std::vector<CallTime> DrawTimingEachCall() {
    Prepare();
    std::vector<CallTime> times;
    DrawPrepared([&](const Batcher::Call& call, const Batcher::Pass& pass) {
        // Software GL draws when it is told to finish: what came before the call is finished first, so that it does
        // not count against it.
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        DrawCall(call, pass);
        glFinish();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.push_back({call.state.texture->Name(), call.indexCount / 3, took.count()});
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
