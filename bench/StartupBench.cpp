// Start-up of the game executable to its first rendered frame, headless: one process per run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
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

// Peak resident memory of a headless session that plays the demo session for 20 seconds.
void PeakMemoryOfHeadlessSession(benchmark::State& state) {
    const std::string app = PAVLETTE_APP;
    const std::string dataDir = (std::filesystem::temp_directory_path() / "pavlette_memory_bench").string();
    std::vector<std::string> args = {app, "--headless", "--seconds", "20", "--data-dir", dataDir};
    const std::string session = std::string(PAVLETTE_ASSETS_DIR) + "/Sessions/demo.json";
    if (std::filesystem::exists(session)) {
        args.push_back("--input");
        args.push_back(session);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game executable");
            break;
        }
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_MiB"] = static_cast<double>(peakKb) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(PeakMemoryOfHeadlessSession)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
