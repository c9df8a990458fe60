/*
 * Turns what the tools' windows draw with Dear ImGui into triangles for the game's own renderer.
 * Enabled windows put themselves on a list in one shared state; at each late update the host feeds
 * the GUI its input, starts a GUI frame, runs the windows, and has the finished triangles copied
 * into that state as vertices and clipped batches. The paint source registered with the graphics
 * reads only that copy and the font texture. The host's Awake must come before its first late
 * update, since it makes the context and the font.
 */
#include "game/devtools/DevGui.h"

#include <imgui.h>

#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace tw {
namespace {

/// The Japanese font that the labels use, which holds every glyph of the tools' texts.
constexpr const char* kFont = "/usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf";

struct GuiState {
    ImGuiContext* context = nullptr;
    std::shared_ptr<Texture> font;
    std::vector<Ref<DevGuiComponent>> windows;
    /// What the last GUI frame drew, copied out of the GUI so that drawing may come after the next frame began.
    std::vector<Vertex> vertices;
    struct Batch {
        ClipArea clip;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    Vector2 screen{0};
};

GuiState& State() {
    static GuiState state;
    return state;
}

/// A pixel of the GUI, from the top left, in the plane that the tools' camera sees: 2 units high round the origin.
Vector3 ToWorld(ImVec2 pixel, Vector2 screen) {
    const float half = screen.y / 2;
    // Both axes are divided by half the height, so pixels stay square whatever the aspect. On a
    // 960 by 640 screen, half is 320: pixel (0, 0) gives (-1.5, 1) and (960, 640) gives (1.5, -1).
    return {(pixel.x - screen.x / 2) / half, (half - pixel.y) / half, 1};
}

void Paint(DrawList& list) {
    GuiState& state = State();
    if (!state.font || state.batches.empty()) return;
    Material material;
    material.texture = state.font;
    material.shader = Shader::Alpha;
    for (const GuiState::Batch& batch : state.batches) {
        list.AddTriangles(material, {.layer = DevGuiHost::kLayer, .clip = batch.clip}, state.vertices, batch.indices);
    }
}

[[maybe_unused]] const bool kPainting = Graphics::AddSource(&Paint);

void Collect(const ImDrawData& data, Vector2 screen) {
    GuiState& state = State();
    state.vertices.clear();
    state.batches.clear();
    state.screen = screen;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& commands = *data.CmdLists[n];
        // A command list counts its indices from its own first vertex, but all lists share one
        // vertex array here. If the lists before it left 100 vertices, its index 3 becomes 103.
        const int base = static_cast<int>(state.vertices.size());
        for (const ImDrawVert& vertex : commands.VtxBuffer) {
            const ImVec4 colour = ImGui::ColorConvertU32ToFloat4(vertex.col);
            // The GUI's texture coordinates count from the top; the game's from the bottom.
            state.vertices.push_back({ToWorld(vertex.pos, screen),
                                      {vertex.uv.x, 1 - vertex.uv.y},
                                      Color(colour.x, colour.y, colour.z, colour.w)});
        }
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0) continue;
            // The clip rectangle holds left, top, right and bottom, counted from the top, so its
            // bottom (w) gives the low corner once y is flipped. On 960 by 640, (0, 0, 480, 320)
            // becomes (-1.5, 0) to (0, 1).
            const Vector3 low = ToWorld({command.ClipRect.x, command.ClipRect.w}, screen);
            const Vector3 high = ToWorld({command.ClipRect.z, command.ClipRect.y}, screen);
            GuiState::Batch batch{.clip = {.min = {low.x, low.y}, .max = {high.x, high.y}}};
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                batch.indices.push_back(base + static_cast<int>(command.VtxOffset) +
                                        commands.IdxBuffer[static_cast<int>(command.IdxOffset + i)]);
            }
            state.batches.push_back(std::move(batch));
        }
    }
}

void BuildFont(ImGuiIO& io, float pixels) {
    io.Fonts->Clear();
    if (!io.Fonts->AddFontFromFileTTF(kFont, pixels, nullptr, io.Fonts->GetGlyphRangesJapanese())) {
        Log::Warning("DevGui : the font {} is missing; the tools write in the GUI's own font", kFont);
        io.Fonts->AddFontDefault();
    }
    unsigned char* pixelsOut = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixelsOut, &width, &height);
    Image image(width, height);
    std::copy_n(reinterpret_cast<const Pixel*>(pixelsOut), static_cast<size_t>(width) * height, image.pixels.begin());
    State().font = std::make_shared<Texture>("DevGuiFont", std::move(image));
    io.Fonts->SetTexID(State().font.get());
}

}  // namespace

DEFINE_COMPONENT(DevGuiComponent) {}

void DevGuiComponent::OnEnable() {
    State().windows.push_back(this);
}

void DevGuiComponent::OnDisable() {
    std::erase_if(State().windows, [this](const Ref<DevGuiComponent>& window) { return !window || window == this; });
}

DEFINE_COMPONENT(DevGuiHost) {}

void DevGuiHost::Awake() {
    Instance = this;
    GuiState& state = State();
    // The context and the font outlive the host: a later host finds them and skips this block.
    if (!state.context) {
        state.context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        BuildFont(io, kFontSize);
    }
}

void DevGuiHost::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    State().batches.clear();
}

void DevGuiHost::LateUpdate() {
    GuiState& state = State();
    // A newer host takes Instance in its Awake, and an older one then stops here, so the GUI frame
    // is not run twice.
    if (!state.context || Instance != this) return;
    ImGui::SetCurrentContext(state.context);
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 screen = Screen::Size();
    io.DisplaySize = {screen.x, screen.y};
    // The GUI needs a positive time step, so a frame with a delta of zero counts as 0.0001
    // seconds.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4F);
    // The pointer comes from the lower left; the GUI counts from the top.
    const Vector2 pointer = Input::PointerPosition();
    io.MousePos = {pointer.x, screen.y - pointer.y};
    bool down = false;
    for (const Touch& touch : Input::Touches()) {
        if (touch.finger == 0) down = touch.phase != Touch::Phase::Ended;
    }
    io.MouseDown[0] = down;
    io.MouseWheel = Input::Wheel();
    ImGui::NewFrame();
    // Looping over a copy lets OnGUI enable or disable components, which changes the list. One
    // switched off during the pass is skipped by the check; one added waits for the next frame.
    for (const Ref<DevGuiComponent>& window : std::vector(state.windows)) {
        if (window && window->IsEnabled()) window->OnGUI();
    }
    ImGui::Render();
    Collect(*ImGui::GetDrawData(), screen);
}

}  // namespace tw
