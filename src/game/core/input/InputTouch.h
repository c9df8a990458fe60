#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace tw {

/// Follows up to three fingers, each in a slot of its own, and derives a left and a right hand by screen half and
/// double touches. It is updated first in every frame; the rest of the frame reads it. Positions are screen pixels.
class InputTouch {
public:
    enum class eTouchPhase { Began, Moved, Stationary, Ended, Canceled };
    enum eHandID { eRight, eLeft, eMax };

    static constexpr int INVALIDATE_IDX = -1;
    static constexpr int TOUCH_MAX = 3;
    static constexpr float THRESHOLD_SAMETOUCH_RATIO = 0.0003f;
    static constexpr float THRESHOLD_SAMEDBLTOUCH_RATIO = 0.0001f;
    static constexpr float THRESHOLD_FLICK_RATIO = 0.0005f;
    /// Seconds, despite the name.
    static constexpr float THRESHOLD_DBLTOUCH_FRAME = 10;
    static constexpr float THRESHOLD_SWITCH_HAND_COEFF = 0.25f;

    struct TOUCH_INFO {
        Vector2 m_StartPos{0};
        /// The start while the finger stays near it.
        Vector2 m_CurrentPos{0};
        Vector2 m_OldPos{0};
        /// The direction from the start and, in z, the distance; all 0 near the start.
        Vector3 m_DiffFromStart{0};
        Vector2 m_RawPos{0};
        eTouchPhase m_TouchPhase = eTouchPhase::Began;
        int m_FingerID = 0;
        bool m_bAvailable = false;
        /// The touch ended near its start: a tap. Slots never clear it.
        bool m_bTrigger = false;
    };

    struct DOUBLE_TOUCH_INFO {
        Vector2 m_StartPos{0};
        /// INVALIDATE_IDX for a free record.
        int m_FingerID = INVALIDATE_IDX;
        float m_Time = 0;
        int m_TouchCnt = 0;
    };

    /// One platform touch, as Update takes it.
    struct RawTouch {
        int fingerId;
        eTouchPhase phase;
        Vector2 position;
    };

    /// Null before Create.
    static InputTouch* Instance() { return m_Instance.get(); }
    /// Makes the tracker once, with thresholds from the screen's size now.
    static void Create();
    /// For tests: a tracker for a screen of this size, in place of any before it.
    static void Create(Vector2 screen);

    void Init();
    /// Takes this frame's touches from the engine.
    void Update();
    void Update(const std::vector<RawTouch>& touches, float deltaSeconds);

    /// A copy; a free slot keeps the values of its last touch.
    TOUCH_INFO GetInfo(int idx) const { return m_TouchInfo.at(idx); }
    TOUCH_INFO GetInfo(eHandID hand) const { return m_HandTouchInfo.at(hand); }
    bool IsAvailable(int idx) const { return m_TouchInfo.at(idx).m_bAvailable; }
    bool IsAvailable(eHandID hand) const { return m_HandIdToIdx.at(hand) != INVALIDATE_IDX; }
    bool IsThisTouchOnHand(Vector2 position, eHandID hand) const;
    /// Counts the slots that were released in this frame too.
    int GetAvailableTouchCnt() const { return m_AvailableTouchCnt; }

    /// A tap that ended in this frame, inside the screen.
    bool DetectTriggerOfSingleTouch(Vector2& pos, int idx) const;
    bool IsTriggerOfDoubleTouch(int idx) const;
    bool DectectTriggerOfDoubleTouch(Vector2& pos, int idx) const;
    /// The movement of this frame, when it is long enough; z holds its length.
    bool GetFlick(Vector3& dir, Vector3& start, Vector3& end, int idx) const;
    bool GetFlick(Vector3& dir, int idx) const;

private:
    explicit InputTouch(Vector2 screen);

    static int HalfWidth(float width) { return static_cast<int>(width) / 2; }
    int FindSlot(int fingerId) const;
    int FindDoubleTouch(int fingerId) const;
    void AgeDoubleTouches(float deltaSeconds);
    void Begin(const RawTouch& touch);
    void Move(int slot, Vector2 pos);
    void SwitchHand(int slot, Vector2 pos);
    void End(int slot, int doubleTouch, Vector2 pos);
    void AssignHand(eHandID hand, int slot, Vector2 pos);
    /// Moves a slot or a hand record; at an end, marks a tap.
    void UpdateRecord(TOUCH_INFO& record, Vector2 pos, bool isEnd) const;

    static inline std::unique_ptr<InputTouch> m_Instance;

    Vector2 m_screen;
    std::array<TOUCH_INFO, TOUCH_MAX> m_TouchInfo{};
    std::array<DOUBLE_TOUCH_INFO, TOUCH_MAX> m_DblTouchInfo{};
    std::array<TOUCH_INFO, eMax> m_HandTouchInfo{};
    std::array<int, eMax> m_HandIdToIdx{INVALIDATE_IDX, INVALIDATE_IDX};
    int m_AvailableTouchCnt = 0;
    float THRESHOLD_SAMETOUCH_PIX;
    float THRESHOLD_SAMEDBLTOUCH_PIX;
    float THRESHOLD_FLICK;
    float THRESHOLD_SWITCH_HAND;
};

}  // namespace tw
