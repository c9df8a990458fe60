// Small tools for developers: an on-screen text box of lines set by id, a list of which touch blockers are up, a
// label on the game master's panel, the process's memory peaks over windows of frames, named stopwatches, one toggle
// of a debug window, the frame of collected error data, and a sample that plays one sprite-frame animation.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "game/devtools/DevGui.h"

namespace tw {

class FlipbookAnimationManagerNotEditor;
class Label;

/// A box of text lines, each set by an id, drawn half-transparent over the game; the middle mouse button drags it.
class DebugTextController : public DevGuiComponent {
    COMPONENT(DebugTextController, DevGuiComponent);

public:
    struct TextInfo {
        std::string m_text;
        int m_id = 0;
        bool m_isAddPrint = false;
    };

    /// The instance that woke last.
    static inline Ref<DebugTextController> m_Instance;
    static Ref<DebugTextController> Instance() { return m_Instance; }

    /// Changes the entry of that id, or adds one at the end; the box is rebuilt in the next frame.
    void SetText(std::string text, int id);
    /// Drop the joined text and any pending rebuild; the entries stay.
    void Initialize();
    void Reset() { Initialize(); }
    /// Empties the entries.
    void ClearAll();
    void CreatePrint();
    void UpdateMain();

    const std::string& PrintString() const { return m_printString; }
    /// x, y, width and height in GUI pixels from the top left.
    Vector4 Rect() const { return m_rect; }
    Vector2 ItemPosition() const { return m_itemPosition; }

    bool m_isUpdateDraw = true;

    void OnGUI() override;

protected:
    void Awake() override;
    void Update() override { UpdateMain(); }
    void OnDestroy() override { ClearAll(); }

private:
    Vector2 m_itemPosition{0};
    Vector2 m_itemSize{0};
    std::vector<TextInfo> m_registList;
    std::string m_printString;
    Vector4 m_rect{0};
    bool m_isCreatePrint = false;
    Vector2 m_vectorLength{0};
    bool m_click = false;
};

/// Lists whether each of its touch blockers is up.
class TouchBlockerChecker : public DevGuiComponent {
    COMPONENT(TouchBlockerChecker, DevGuiComponent);

public:
    void OnGUI() override;

    std::vector<Ref<SceneObject>> m_TouchBlockerArray;
};

/// Writes texts into the label of the first child of the "Panel" at the root of the scene "GameMaster".
class DebugUILabel {
public:
    DebugUILabel();
    /// Does nothing without the panel's label.
    void SetText(const std::string& text);
    void SetActive(bool active);
    bool GetActive() const;

private:
    Ref<SceneObject> m_parent;
    Ref<Label> m_uiLabel;
};

/// The process's memory peaks in MiB over windows of 31 calls, one call a frame.
class DebugMemoryChecker {
public:
    static constexpr int CHK_FRAME = 30;

    /// The last completed window's reserved, allocated and free reserved peaks (0 until one has completed), and the
    /// machine's memory.
    void GetMemorySize(int& mem1, int& mem2, int& mem3, int& mem4);
    /// The same step with the figures in bytes given.
    void Sample(int64_t reserved, int64_t allocated, int64_t freeReserved);

private:
    int m_Frame = 0;
    int m_TotalMemory1 = 0;
    int m_TotalMemory2 = 0;
    int m_UsedSizeMax1 = 0;
    int m_UsedSizeMax2 = 0;
    int m_FreeSizeMax1 = 0;
    int m_FreeSizeMax2 = 0;
};

/// Named stopwatches in ticks of 100 ns. With auto-removal, a timer thread drops once a second every entry started
/// 30 or more seconds ago; the thread is stopped before the table goes.
class DebugMeasureProcessTime {
public:
    struct Measure {
        int64_t m_startTime = 0;
        int64_t m_tick = 0;
        bool m_EndMeasure = true;
        void Reset() {
            m_EndMeasure = true;
            m_tick = 0;
        }
    };

    explicit DebugMeasureProcessTime(bool autoRemoveUnmeasure);
    ~DebugMeasureProcessTime();
    DebugMeasureProcessTime(const DebugMeasureProcessTime&) = delete;
    DebugMeasureProcessTime& operator=(const DebugMeasureProcessTime&) = delete;

    void BeginMeasure(const std::string& tag);
    /// The total so far; 0, changing nothing, for a tag that is not measuring.
    int64_t EndMeasure(const std::string& tag);
    int64_t GetMeasure(const std::string& tag) const;
    /// The smallest duration for an unknown tag.
    TimeSpan GetMeasureTimeSpan(const std::string& tag) const;
    void ResetMeasure(const std::string& tag);
    void ResetAllMeasure();
    /// What the timer does each second: drops the entries started the threshold or more ago.
    void RemoveUnmeasured(int64_t nowTicks);
    size_t Count() const;

    int m_UnmeasureSecondThreshold = 30;

private:
    static int64_t Now();

    mutable std::mutex m_mutex;
    std::map<std::string, Measure> m_ProcessTicksDic;
    bool m_AutoRemoveUnmeasure = false;
    std::atomic<bool> m_stopping = false;
    std::thread m_UnmeasureTimer;
};

/// One toggle of a debug window.
class DebugMenu {
public:
    struct DebugPlayerController {
        bool m_isAddSaveBuildingReduceTimeData = false;
        int m_LimitBreakItemNum = 100;
    };

    static inline std::string ImportStr;
    static inline std::string ExportStr;

    void WindowParam() {}
    /// Draws the toggle "各建物の時短データ追加".
    void OnGUIPlayerController(int windowID);

    DebugPlayerController m_PlayerController;
};

/// The frame of collected error data.
class DebugErrorChecker {
public:
    struct ErrorParam {
        int col = 0;
        int param = 0;
    };
    struct ErrorLine {
        int id = 0;
        std::shared_ptr<std::vector<ErrorParam>> errorParam;
    };
    struct ErrorData {
        std::shared_ptr<std::vector<ErrorLine>> errorLine;
    };

    void Clear() { m_ErrorDataList.clear(); }
    ErrorData CreateErrorData() const { return {}; }
    ErrorLine CreateErrorLine(int id) const { return {.id = id}; }
    void checkMission() {}

    std::vector<ErrorData> m_ErrorDataList;
};

/// Loads one atlas and plays one sprite-frame animation of its object with it.
class FlipbookAnimationSampleMain : public Component {
    COMPONENT(FlipbookAnimationSampleMain, Component);

public:
    enum class eState { eLoadTexture, eMain };
    eState State() const { return m_State; }

protected:
    void Update() override;

private:
    Ref<FlipbookAnimationManagerNotEditor> m_Animation;
    std::string m_AtlasPath;
    std::string m_PlayAnimName;
    eState m_State = eState::eLoadTexture;
};

}  // namespace tw
