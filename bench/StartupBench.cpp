// Start-up and memory of the game executable, headless, one process per run, each beside the
// bare SDL2 reference program (reference/BareSdlFrame.cpp) measured in the same run:
//   StartupToFirstDressUpFrame       wall time and peak memory to the first frame of "GameDressUp"
//                                    (headless, where a frame nobody captures is not drawn);
//   StartupToFirstDrawnDressUpFrame  the same with that frame drawn, as a window draws it;
//   PeakMemoryOfDemoSession          peak memory of the 45-second demo session.
// The ratios are the figures to read on a loaded machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long peakKb = 0;
};

// Runs the program to its end with stderr silenced; nothing when it cannot start or fails.
std::optional<Run> RunProgram(std::vector<std::string> args) {
    // The game never asks the studio's ad-configuration server from a benchmark: a refused
    // loopback port sends it to its built-in priorities at once.
    ::setenv("PAVLETTE_AD_CONFIG_SERVER", "http://127.0.0.1:9/", 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return Run{took.count(), usage.ru_maxrss};
}

// Runs `app` and the reference alternately, once each per iteration, and reports both.
void MeasureBesideReference(benchmark::State& state, const std::vector<std::string>& app) {
    double appSeconds = 0, referenceSeconds = 0;
    long appPeak = 0, referencePeak = 0;
    for (auto _ : state) {
        std::optional<Run> reference = RunProgram({BARE_SDL_REFERENCE});
        std::optional<Run> run = RunProgram(app);
        if (!reference || !run) {
            state.SkipWithError(!reference ? "the reference program failed" : "the game executable failed");
            return;
        }
        state.SetIterationTime(run->seconds);
        appSeconds += run->seconds;
        referenceSeconds += reference->seconds;
        appPeak = std::max(appPeak, run->peakKb);
        referencePeak = std::max(referencePeak, reference->peakKb);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["app_s"] = appSeconds / n;
    state.counters["reference_s"] = referenceSeconds / n;
    state.counters["time_ratio"] = appSeconds / referenceSeconds;
    state.counters["app_peak_MiB"] = static_cast<double>(appPeak) / 1024.0;
    state.counters["reference_peak_MiB"] = static_cast<double>(referencePeak) / 1024.0;
    state.counters["peak_ratio"] = static_cast<double>(appPeak) / static_cast<double>(referencePeak);
}

std::string DataDir(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

void StartupToFirstDressUpFrame(benchmark::State& state) {
    const std::string dataDir = DataDir("pavlette_startup_bench");
    MeasureBesideReference(state, {PAVLETTE_APP, "--headless", "--scene", "GameDressUp", "--frames", "1",
                                   "--data-dir", dataDir});
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(StartupToFirstDressUpFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void StartupToFirstDrawnDressUpFrame(benchmark::State& state) {
    const std::string dataDir = DataDir("pavlette_startup_drawn_bench");
    MeasureBesideReference(state, {PAVLETTE_APP, "--headless", "--draw-all", "--scene", "GameDressUp", "--frames",
                                   "1", "--data-dir", dataDir});
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(StartupToFirstDrawnDressUpFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void PeakMemoryOfDemoSession(benchmark::State& state) {
    const std::string dataDir = DataDir("pavlette_memory_bench");
    std::vector<std::string> args = {PAVLETTE_APP, "--headless", "--seconds", "45", "--data-dir", dataDir};
    const std::string session = std::string(PAVLETTE_ASSETS_DIR) + "/Sessions/demo.json";
    if (std::filesystem::exists(session)) {
        args.push_back("--input");
        args.push_back(session);
    }
    MeasureBesideReference(state, args);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(PeakMemoryOfDemoSession)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
