/*
 * Implements a set of developer tools that are largely independent of each other. The text box
 * splits its work between frame steps: SetText only records a line and raises a flag, UpdateMain
 * rebuilds the joined text and handles dragging, and OnGUI draws the result. The memory checker
 * gathers peaks in one set of fields and publishes them in another when a window closes. The
 * stopwatches keep their table behind a mutex, because an optional thread removes old entries
 * while callers measure.
 */
#include "game/devtools/DebugTools.h"

#include <imgui.h>
#include <malloc.h>

#include <cfloat>

#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/effects/runtime/FlipbookAnimation.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"

namespace tw {
namespace {

constexpr int kMiddleButton = 2;
constexpr float kTextSize = 14;
constexpr int64_t kBytesPerMiB = 1'048'576;
constexpr std::chrono::milliseconds kMonitorInterval{1000};

}  // namespace

// ---- The text box ----

DEFINE_COMPONENT(DebugTextController) {
    SETTINGS(m_isUpdateDraw, m_itemPosition);
}

void DebugTextController::Awake() {
    m_Instance = this;
    m_registList.clear();
    m_printString.clear();
    m_isCreatePrint = false;
}

// Lines appear in the order their ids were first set, not by number: ids 1, 3, 2 stay in that
// order. Setting an id again keeps its place.
void DebugTextController::SetText(std::string text, int id) {
    const auto entry = std::ranges::find(m_registList, id, &TextInfo::m_id);
    if (entry != m_registList.end()) {
        entry->m_text = std::move(text);
    } else {
        m_registList.push_back({.m_text = std::move(text), .m_id = id});
    }
    m_isCreatePrint = true;
}

// The box disappears until the next SetText, which raises the flag again and brings back all the
// kept entries.
void DebugTextController::Initialize() {
    m_printString.clear();
    m_isCreatePrint = false;
}

void DebugTextController::ClearAll() {
    // The list stays, empty, so that a later SetText finds one.
    m_registList.clear();
    m_printString.clear();
}

// Rebuilds the joined text and the rectangle from the entries. Without a GUI font the text is
// still joined, but the size stays 0.
void DebugTextController::CreatePrint() {
    m_printString.clear();
    m_itemSize = Vector2(0);
    // Measured with the GUI's font itself, which also serves outside the GUI's frame.
    ImFont* font =
        ImGui::GetCurrentContext() && !ImGui::GetIO().Fonts->Fonts.empty() ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
    for (size_t i = 0; i < m_registList.size(); ++i) {
        TextInfo& entry = m_registList[i];
        if (font) {
            const ImVec2 size = font->CalcTextSizeA(kTextSize, FLT_MAX, 0, entry.m_text.c_str());
            m_itemSize.x = std::max(m_itemSize.x, size.x);
            // The last entry's height is the box's, as the box has always measured it.
            m_itemSize.y = size.y;
        }
        // Break between entries only, so the text neither starts nor ends with one.
        if (i > 0) m_printString += '\n';
        m_printString += entry.m_text;
        entry.m_isAddPrint = true;
    }
    m_rect = {m_itemPosition.x, m_itemPosition.y, m_itemSize.x, m_itemSize.y};
}

void DebugTextController::UpdateMain() {
    // While this is off a pending rebuild stays pending, and OnGUI goes on drawing the last joined
    // text.
    if (!m_isUpdateDraw) return;
    if (m_isCreatePrint) {
        CreatePrint();
        m_isCreatePrint = false;
    }
    if (!Input::IsMouseButtonHeld(kMiddleButton)) {
        m_click = false;
        return;
    }
    // The GUI counts from the top; the pointer from the bottom.
    const Vector2 pointer = Input::PointerPosition();
    // On a screen 720 high, a pointer at y 700 gives 20 from the top.
    const Vector2 mouse(pointer.x, static_cast<float>(Screen::Height()) - pointer.y);
    // The offset is taken once, on the first frame of a press, so the box does not jump to the
    // pointer. A box at (10, 10) grabbed at (30, 20) keeps the offset (20, 10); with the pointer
    // at (50, 60) it moves to (30, 50).
    if (!m_click) m_vectorLength = mouse - m_itemPosition;
    m_itemPosition = mouse - m_vectorLength;
    // The box follows the pointer in this very frame.
    m_rect.x = m_itemPosition.x;
    m_rect.y = m_itemPosition.y;
    m_click = true;
}

void DebugTextController::OnGUI() {
    if (m_printString.empty()) return;
    // Brings the current font to the size CreatePrint measured with: a font of 28 gets the scale
    // 0.5.
    const float scale = kTextSize / ImGui::GetFontSize();
    ImGui::SetNextWindowPos({m_rect.x, m_rect.y});
    ImGui::SetNextWindowBgAlpha(0.5F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("DebugText", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(scale);
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    ImGui::TextUnformatted(m_printString.c_str());
    ImGui::PopStyleColor();
    ImGui::End();
    // Must match the two style variables pushed above, or they would leak into later windows.
    ImGui::PopStyleVar(2);
}

// ---- The touch blockers ----

DEFINE_COMPONENT(TouchBlockerChecker) {
    SETTINGS(m_TouchBlockerArray);
}

void TouchBlockerChecker::OnGUI() {
    ImGui::SetNextWindowPos({800, 40});
    ImGui::SetNextWindowSize({400, 400});
    ImGui::Begin("TouchBlockers", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
    for (const Ref<SceneObject>& blocker : m_TouchBlockerArray) {
        // An empty reference is passed over, so the other blockers are still listed.
        if (!blocker) continue;
        ImGui::Text("%s=%s", blocker->Name().c_str(), blocker->IsActive() ? "True" : "False");
    }
    ImGui::End();
}

// ---- The game master's label ----

DebugUILabel::DebugUILabel() {
    // The game master's scene puts its panel at the top of the scene; of several, the last counts.
    for (const Ref<SceneObject>& root : SceneObject::Top().GetChildren()) {
        if (root->Name() == "Panel") m_parent = root;
    }
    // Without a panel both references stay empty, and the methods below test for that, so the
    // object can be used in any scene.
    if (!m_parent) return;
    Scenes::KeepAcrossLoads(m_parent);
    if (m_parent->ChildCount() > 0) m_uiLabel = m_parent->Child(0)->GetComponent<Label>();
    if (m_uiLabel) m_uiLabel->SetText("テストテストテスト");
    m_parent->SetLayer(19);
}

void DebugUILabel::SetText(const std::string& text) {
    if (m_uiLabel) m_uiLabel->SetText(text);
}

void DebugUILabel::SetActive(bool active) {
    if (m_parent) m_parent->SetActive(active);
}

// False also when there is no panel.
bool DebugUILabel::GetActive() const {
    return m_parent && m_parent->IsActive();
}

// ---- Memory ----

void DebugMemoryChecker::GetMemorySize(int& mem1, int& mem2, int& mem3, int& mem4) {
    mem4 = Device::MemoryMegabytes();
    const struct mallinfo2 heap = mallinfo2();
    // Blocks mapped directly from the system are counted apart from the heap's arena, so they are
    // added to both the reserved and the allocated figure.
    Sample(static_cast<int64_t>(heap.arena + heap.hblkhd), static_cast<int64_t>(heap.uordblks + heap.hblkhd),
           static_cast<int64_t>(heap.fordblks));
    // Copied after Sample, so the call that closes a window already returns that window's peaks.
    mem1 = m_TotalMemory2;
    mem2 = m_UsedSizeMax2;
    mem3 = m_FreeSizeMax2;
}

// Running peaks collect in the fields ending in 1, and the last full window stays in those ending
// in 2, so readers see steady figures in between. Division rounds down: 3,670,016 bytes count as
// 3.
void DebugMemoryChecker::Sample(int64_t reserved, int64_t allocated, int64_t freeReserved) {
    // In 64 bits, so that 2 GiB and more read right.
    const auto mebibytes = [](int64_t bytes) { return static_cast<int>(bytes / kBytesPerMiB); };
    m_TotalMemory1 = std::max(m_TotalMemory1, mebibytes(reserved));
    m_UsedSizeMax1 = std::max(m_UsedSizeMax1, mebibytes(allocated));
    m_FreeSizeMax1 = std::max(m_FreeSizeMax1, mebibytes(freeReserved));
    // The window closes on the call after the thirtieth.
    if (++m_Frame <= CHK_FRAME) return;
    m_TotalMemory2 = m_TotalMemory1;
    m_UsedSizeMax2 = m_UsedSizeMax1;
    m_FreeSizeMax2 = m_FreeSizeMax1;
    // The counter restarts together with the peaks, so the next window owes nothing to this one.
    m_Frame = m_TotalMemory1 = m_UsedSizeMax1 = m_FreeSizeMax1 = 0;
}

// ---- Stopwatches ----

DebugMeasureProcessTime::DebugMeasureProcessTime(bool autoRemoveUnmeasure)
    : m_AutoRemoveUnmeasure(autoRemoveUnmeasure) {
    if (!m_AutoRemoveUnmeasure) return;
    // Started in the body, when the mutex, the table and the stop flag the thread uses are already
    // constructed.
    m_UnmeasureTimer = std::thread([this] {
        while (!m_stopping) {
            std::this_thread::sleep_for(kMonitorInterval);
            // Asked again after the sleep, since the destructor may have begun in the meantime.
            if (!m_stopping) RemoveUnmeasured(Now());
        }
    });
}

DebugMeasureProcessTime::~DebugMeasureProcessTime() {
    // The flag must be set before the join, or the loop would not end. The sleep is not cut short,
    // so destruction can wait for about a second.
    m_stopping = true;
    if (m_UnmeasureTimer.joinable()) m_UnmeasureTimer.join();
}

int64_t DebugMeasureProcessTime::Now() {
    return Clock::UtcNow().Ticks();
}

// A new tag starts from a total of 0, a known one keeps its total. Beginning again without an
// EndMeasure restarts the interval, and the time since the earlier start is not counted.
void DebugMeasureProcessTime::BeginMeasure(const std::string& tag) {
    const std::lock_guard lock(m_mutex);
    Measure& measure = m_ProcessTicksDic[tag];
    measure.m_startTime = Now();
    measure.m_EndMeasure = false;
}

int64_t DebugMeasureProcessTime::EndMeasure(const std::string& tag) {
    const std::lock_guard lock(m_mutex);
    const auto entry = m_ProcessTicksDic.find(tag);
    if (entry == m_ProcessTicksDic.end() || entry->second.m_EndMeasure) return 0;
    entry->second.m_EndMeasure = true;
    // Intervals add up: one of 300 ticks and then one of 200 return 300 and then 500.
    entry->second.m_tick += Now() - entry->second.m_startTime;
    return entry->second.m_tick;
}

// Leaves out an interval still running; its time is added by EndMeasure.
int64_t DebugMeasureProcessTime::GetMeasure(const std::string& tag) const {
    const std::lock_guard lock(m_mutex);
    const auto entry = m_ProcessTicksDic.find(tag);
    return entry == m_ProcessTicksDic.end() ? 0 : entry->second.m_tick;
}

TimeSpan DebugMeasureProcessTime::GetMeasureTimeSpan(const std::string& tag) const {
    const std::lock_guard lock(m_mutex);
    const auto entry = m_ProcessTicksDic.find(tag);
    // A known tag that has measured nothing gives zero, so the smallest value tells an unknown tag
    // apart from it.
    return entry == m_ProcessTicksDic.end() ? TimeSpan::FromTicks(std::numeric_limits<int64_t>::min())
                                            : TimeSpan::FromTicks(entry->second.m_tick);
}

// Also stops a running interval, so an EndMeasure that follows returns 0. The start time stays, so
// a reset does not delay removal by age.
void DebugMeasureProcessTime::ResetMeasure(const std::string& tag) {
    const std::lock_guard lock(m_mutex);
    if (const auto entry = m_ProcessTicksDic.find(tag); entry != m_ProcessTicksDic.end()) entry->second.Reset();
}

void DebugMeasureProcessTime::ResetAllMeasure() {
    const std::lock_guard lock(m_mutex);
    for (auto& [tag, measure] : m_ProcessTicksDic) measure.Reset();
}

// Age counts from the last BeginMeasure, whether or not the measurement has ended, and the total
// goes with the entry. Whole seconds are compared: with a threshold of 30, an entry 29.9 seconds
// old stays and one of 30.0 goes.
void DebugMeasureProcessTime::RemoveUnmeasured(int64_t nowTicks) {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_ProcessTicksDic, [&](const auto& entry) {
        const int64_t seconds = (nowTicks - entry.second.m_startTime) / TimeSpan::kTicksPerSecond;
        return seconds >= m_UnmeasureSecondThreshold;
    });
}

size_t DebugMeasureProcessTime::Count() const {
    const std::lock_guard lock(m_mutex);
    return m_ProcessTicksDic.size();
}

// ---- The debug window's toggle ----

void DebugMenu::OnGUIPlayerController([[maybe_unused]] int windowID) {
    const char* caption = "各建物の時短データ追加";
    const float width = ImGui::CalcTextSize(caption).x + ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
    ImGui::PushItemWidth(width);
    // The checkbox writes straight into the field, so the choice lasts as long as this object.
    ImGui::Checkbox(caption, &m_PlayerController.m_isAddSaveBuildingReduceTimeData);
    ImGui::PopItemWidth();
}

// ---- The animation sample ----

DEFINE_COMPONENT(FlipbookAnimationSampleMain) {
    SETTINGS(m_AtlasPath, m_PlayAnimName);
    BINDS(m_Animation);
}

// Tries again each frame until the atlas is there, then starts the animation once; the state
// change keeps later frames from restarting it.
void FlipbookAnimationSampleMain::Update() {
    if (m_State != eState::eLoadTexture || !m_Animation) return;
    const std::shared_ptr<Atlas> atlas = Atlas::Load(m_AtlasPath);
    if (!atlas) return;
    // The atlas is handed over before Play, which is to show frames from it.
    m_Animation->SetAtlas(atlas);
    m_Animation->Play(m_PlayAnimName, true, 1);
    m_State = eState::eMain;
}

}  // namespace tw
