// Start-up of the game executable to its first rendered frame, headless: one process per run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void StartupToFirstFrame(benchmark::State& state) {
    const std::string app = PAVLETTE_APP;
    const std::string dataDir = (std::filesystem::temp_directory_path() / "pavlette_startup_bench").string();
    std::vector<std::string> args = {app, "--headless", "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game executable");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game executable failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
