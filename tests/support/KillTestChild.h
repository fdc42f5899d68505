#pragma once
// Kill tests: the running test started again in a child process as the writer (one environment
// variable tells it so), reporting each finished write as an int on a pipe at a fixed descriptor,
// while the parent kills it at random moments.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testing {

// Where a child writes its reports.
constexpr int KILL_TEST_REPORT_FD = 3;

// In the child: reports `value` as finished; false once the parent stopped reading.
inline bool ReportToParent(int value) {
    return ::write(KILL_TEST_REPORT_FD, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// Starts this test binary again on the running test, with `env`=`value` added to its environment;
// its reports come on `reportFd`. -1 when it could not be started.
inline pid_t SpawnTestChild(const char* env, const std::string& value, int& reportFd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], KILL_TEST_REPORT_FD);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const auto* info = UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::string exe = "/proc/self/exe";
    std::vector<char*> argv = {exe.data(), filter.data(), nullptr};
    std::string childEnv = std::string(env) + "=" + value;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(childEnv.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    reportFd = fds[0];
    return pid;
}

// Waits for one report; nullopt on end of stream or after `timeoutMs`.
inline std::optional<int> ReadChildReport(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    int value = 0;
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return value;
}

}  // namespace testing
