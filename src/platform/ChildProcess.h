#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// Another program, run without a shell. It is killed when this object goes, or the thread that started it.
class ChildProcess {
public:
    /// The first argument is the program: a path, or a name that is looked up in PATH. Its standard output comes
    /// here and must be read; its standard error is ours. Throws std::system_error when it cannot be started.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// The next line of its output, without the line feed. Nothing at the end of the output, or after `limit`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(30));

    bool IsRunning();
    /// Waits for the end. Gives the exit status, or 128 plus the number of the signal that ended it.
    int Wait();
    /// Asks it to end, and waits as Wait does.
    int Terminate();
    /// Ends it at once.
    void Kill();
    /// The system's id of the process, by which /proc tells what it holds.
    int Id() const { return m_id; }

private:
    int SignalAndWait(int signal);
    void Reap(int options);

    int m_id = -1;
    int m_output = -1;
    std::string m_unread;
    std::optional<int> m_status;
};

}  // namespace tw
