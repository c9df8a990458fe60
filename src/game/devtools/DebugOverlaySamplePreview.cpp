/*
 * Feeds the text box from a memory checker and a stopwatch once a frame, which shows these tools
 * working together.
 */
#include "game/devtools/DebugOverlaySamplePreview.h"

namespace tw {
namespace {

// Ids of the box's lines; their order on screen comes from the first SetText calls.
enum Line { kTitle = 1, kFrames, kMemory, kStep };

}  // namespace

DEFINE_COMPONENT(DebugOverlaySamplePreview) {}

void DebugOverlaySamplePreview::Update() {
    m_watch.BeginMeasure("step");
    int reserved = 0, allocated = 0, free = 0, machine = 0;
    m_memory.GetMemorySize(reserved, allocated, free, machine);
    const Ref<DebugTextController> text = DebugTextController::Instance();
    if (!text) return;
    ++m_frames;
    text->SetText("開発用の表示", kTitle);
    text->SetText(fmt::format("フレーム {}", m_frames), kFrames);
    text->SetText(fmt::format("メモリ 予約 {} / 使用 {} / 空き {} / 本体 {} MiB", reserved, allocated, free, machine),
                  kMemory);
    // Read before its own line is written; 25,000 accumulated ticks show as 2.500 ms.
    const int64_t ticks = m_watch.EndMeasure("step");
    text->SetText(fmt::format("この処理の累計 {:.3f} ms", static_cast<double>(ticks) / 10'000), kStep);
}

}  // namespace tw
