// Small steps that the flow, the playback builders and the big steps queue: waits, callbacks, fades, the view's scroll
// and zoom, and the opening, turn-start and closing calls of the battle. None of them imposes a command state.
#pragma once

#include <functional>
#include <string>

#include "game/battle/playback/ProcessBase.h"

namespace tw {

/// Waits some seconds of scaled frame time; it ends in the first frame in which the time waited exceeds them.
class PROC_WaitTime : public ProcessBase {
public:
    explicit PROC_WaitTime(float time) : m_time(time) {}
    bool isFinished() const override { return m_cnt > m_time; }

protected:
    void ExecLocal() override;

private:
    float m_time;
    float m_cnt = 0;
};

/// Runs a piece of flow code after the steps queued before it. The code reads what it captured when it runs.
class PROC_Callback : public ProcessBase {
public:
    /// `name` names the code in diagnostics.
    explicit PROC_Callback(std::function<void()> callback, std::string name = "Callback")
        : m_callback(std::move(callback)), m_name(std::move(name)) {}
    std::string ToString() const override { return m_name; }

protected:
    void Init() override {
        if (m_callback) m_callback();
    }

private:
    std::function<void()> m_callback;
    std::string m_name;
};

/// The same, for the background queue.
class PROC_CallbackBackground : public PROC_Callback {
public:
    using PROC_Callback::PROC_Callback;
};

}  // namespace tw
