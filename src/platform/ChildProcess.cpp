/*
 * Starts a program with fork and exec, reads its output through one pipe and learns through a
 * second whether the start failed. IsRunning, Wait, Terminate and Kill all go through Reap, which
 * stores the status once. After that no signal is sent, since the system may have given the id to
 * another process.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace tw {
namespace {

constexpr int kSignalStatusBase = 128;

[[noreturn]] void Fail(const std::string& program, int cause) {
    throw std::system_error(cause, std::generic_category(), "Cannot start " + program);
}

struct Pipe {
    explicit Pipe(const std::string& program) {
        // O_CLOEXEC makes a successful exec close the child's ends, which the parent sees as the
        // end of the failure pipe.
        if (pipe2(ends, O_CLOEXEC) != 0) Fail(program, errno);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        for (const int end : ends) {
            if (end >= 0) close(end);
        }
    }

    int ReadEnd() const { return ends[0]; }
    int WriteEnd() const { return ends[1]; }
    void CloseWriteEnd() { close(std::exchange(ends[1], -1)); }
    int ReleaseReadEnd() { return std::exchange(ends[0], -1); }

    int ends[2] = {-1, -1};
};

/// Runs in the child, where nothing may allocate: another thread could have held the heap's lock at the fork.
[[noreturn]] void Become(char* const* arguments, pid_t parent, int output, int failure) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl would never trigger the death signal; getppid() then differs
    // and the program is not run.
    if (getppid() == parent && dup2(output, STDOUT_FILENO) >= 0) execvp(arguments[0], arguments);
    const int cause = errno;
    [[maybe_unused]] const ssize_t written = write(failure, &cause, sizeof cause);
    _exit(EXIT_FAILURE);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    const std::string& program = arguments.at(0);
    // Built before the fork because the child may not allocate; execvp needs the closing null.
    std::vector<char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    Pipe output(program);
    Pipe failure(program);
    const pid_t parent = getpid();
    m_id = fork();
    if (m_id < 0) Fail(program, errno);
    if (m_id == 0) Become(pointers.data(), parent, output.WriteEnd(), failure.WriteEnd());

    // A successful start closes the second pipe with nothing in it.
    failure.CloseWriteEnd();
    if (int cause = 0; TEMP_FAILURE_RETRY(read(failure.ReadEnd(), &cause, sizeof cause)) > 0) {
        // The destructor does not run when a constructor throws, so the failed child is reaped
        // here.
        Wait();
        Fail(program, cause);
    }
    m_output = output.ReleaseReadEnd();
}

ChildProcess::~ChildProcess() {
    Kill();
    close(m_output);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + limit;
    while (m_unread.find('\n') == std::string::npos) {
        // Rounding up keeps a remainder below a millisecond from becoming 0. Past the deadline it
        // is 0, which still accepts output that is ready.
        const auto left = std::max(ceil<milliseconds>(deadline - steady_clock::now()), 0ms);
        pollfd watched{.fd = m_output, .events = POLLIN};
        // On a timeout, a partial line stays in m_unread for the next call.
        if (TEMP_FAILURE_RETRY(poll(&watched, 1, static_cast<int>(left.count()))) <= 0) return std::nullopt;

        char block[4096];
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_output, block, sizeof block));
        // At the end of the output, a last line without a line feed is still returned.
        if (count <= 0) return m_unread.empty() ? std::nullopt : std::optional(std::exchange(m_unread, {}));
        m_unread.append(block, count);
    }
    std::string line = m_unread.substr(0, m_unread.find('\n'));
    m_unread.erase(0, line.size() + 1);
    return line;
}

bool ChildProcess::IsRunning() {
    Reap(WNOHANG);
    return !m_status;
}

int ChildProcess::Wait() {
    Reap(0);
    return *m_status;
}

int ChildProcess::Terminate() {
    return SignalAndWait(SIGTERM);
}

void ChildProcess::Kill() {
    SignalAndWait(SIGKILL);
}

int ChildProcess::SignalAndWait(int signal) {
    if (IsRunning()) kill(m_id, signal);
    return Wait();
}

void ChildProcess::Reap(int options) {
    if (m_status) return;
    int status = 0;
    if (TEMP_FAILURE_RETRY(waitpid(m_id, &status, options)) == 0) return;
    // An exit with status 3 gives 3; an end by SIGKILL, signal 9, gives 137.
    m_status = WIFSIGNALED(status) ? kSignalStatusBase + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace tw
