#pragma once
// Whole files in and out for tests: a missing file reads as empty text, a write makes its folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace testing
