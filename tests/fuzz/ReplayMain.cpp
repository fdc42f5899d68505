// Runs a fuzz target over saved inputs without libFuzzer, so the ordinary sanitizer build replays
// every corpus: `SceneFileFuzz corpus/SceneFileFuzz [more files or folders]`.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Targets without a set-up function leave this symbol undefined. The weak attribute turns that
// into a null address instead of a link error, which is why main tests it before the call.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(argv[i], ec))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(argv[i], ec)) {
            inputs.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr, "replay: %s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    // An empty corpus ends with code 2, so a replay that ran nothing can't pass for a success.
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs (usage: %s CORPUS_DIR_OR_FILE...)\n", argc > 0 ? argv[0] : "replay");
        return 2;
    }
    // Directory iteration gives no fixed order; sorting makes replays of the same corpus run
    // alike.
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failed open sets failbit without eofbit, and the buffer iterators then yield no bytes.
        // Without this test an unreadable file would run as an empty input.
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.string().c_str());
            return 2;
        }
        // A crash or sanitizer report names the input that caused it.
        std::fprintf(stderr, "replay: %s\n", input.string().c_str());
        // A target reports a broken property by aborting the process, so the closing count is
        // printed only when no input did.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "replay: %zu input(s) ran\n", inputs.size());
    return 0;
}
