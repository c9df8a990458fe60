#pragma once

namespace tw {

/// The services that every mode shares, made once in a fixed order, and the sequences of pause, resume and quit.
class clsCommonSystem {
public:
    /// Null before CreateInstance.
    static clsCommonSystem* Instance() { return mInstance; }
    /// Makes the services once; later calls do nothing.
    static void CreateInstance();

    void CommonSystemStart() {}
    void CommonSystemDebug() {}
    void CommonSystemOnApplicationFocusChange(bool) {}
    /// First in the frame: the touch tracker and the phone services' answers.
    void CommonSystemUpdate();
    /// After every manager: the request queue, then the animation frame counter.
    void CommonSystemLateUpdate();
    /// Schedules the notices and, in the castle, saves; a resume cancels the notices.
    void CommonSystemOnApplicationPause(bool pause);
    void CommonSystemOnApplicationQuit();

private:
    clsCommonSystem() = default;
    static void CommonSystemInit();

    static inline clsCommonSystem* mInstance = nullptr;
};

}  // namespace tw
