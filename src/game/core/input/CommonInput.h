#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace tw {

/// The drag vector of the first finger, a short log of the buttons pressed and held, and the back key. Sealed, its
/// queries report nothing, but the back key.
class CommonInput : public Component {
    COMPONENT(CommonInput, Component);

public:
    struct clsBtnLog {
        Ref<SceneObject> obj;
        /// Frames left.
        int life = 1;
    };

    static inline Ref<CommonInput> Instance;

    void InputSeal(bool seal) { mSealFlag = seal; }
    /// In pixels. After a release it runs down by one pixel a frame on each axis.
    Vector2 GetFrameVector() const { return mFrameVector; }
    /// Escape stands for the back key.
    bool GetBackButton() const;
    // Buttons log themselves by message.
    void ButtonOn(Ref<SceneObject> obj) { mButtonPushLog.push_back({std::move(obj)}); }
    void ButtonPushLong(Ref<SceneObject> obj) { mButtonRepeatLog.push_back({std::move(obj)}); }
    bool IsButtonOn(std::string_view name) const { return !mSealFlag && Holds(mButtonPushLog, name); }
    bool IsButtonOn(const Ref<SceneObject>& obj) const { return !mSealFlag && Holds(mButtonPushLog, obj); }
    bool IsLongButtonOn(std::string_view name) const { return !mSealFlag && Holds(mButtonRepeatLog, name); }
    bool IsLongButtonOn(const Ref<SceneObject>& obj) const { return !mSealFlag && Holds(mButtonRepeatLog, obj); }
    /// The first finger went down this frame, inside the screen.
    bool IsScreenTouch() const;

protected:
    void Awake() override;
    void Update() override;

private:
    static bool Holds(const std::vector<clsBtnLog>& log, std::string_view name);
    static bool Holds(const std::vector<clsBtnLog>& log, const Ref<SceneObject>& obj);
    static void Age(std::vector<clsBtnLog>& log);
    void UpdateFrameVector();

    bool mSealFlag = false;
    Vector2 mOldPos{0};
    Vector2 mFrameVector{0};
    std::vector<clsBtnLog> mButtonPushLog;
    std::vector<clsBtnLog> mButtonRepeatLog;
};

}  // namespace tw
