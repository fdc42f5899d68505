#pragma once
// A picture in memory: 8-bit RGBA, rows top to bottom, no padding. Decoding, PNG writing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color32.h"

namespace engine {

class Image {
public:
    // Larger sides are refused before decoding, so a hostile header cannot claim gigabytes.
    static constexpr int MAX_SIDE = 8192;

    Image() = default;
    Image(int width, int height, Color32 fill = {});

    // PNG or JPEG from encoded bytes; `sourceName` only names the data in error lines.
    // Bad data (empty, unknown format, oversized, truncated, corrupt) logs an error and gives nothing.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string_view sourceName);
    // Width and height from the header alone, without decoding; refuses (with the error line
    // Decode would give) what Decode refuses before inflating, and PNG data cut off before its
    // end chunk.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> ReadSize(std::span<const std::uint8_t> bytes, std::string_view sourceName);
    // The same from a file, reading only the head and the tail of a PNG.
    static std::optional<Size> ReadFileSize(const std::filesystem::path& path, std::string_view sourceName);
    static std::optional<Image> FromFile(const std::filesystem::path& path);
    // As FromFile, refusing anything but PNG.
    static std::optional<Image> LoadPng(const std::filesystem::path& path);
    // False (and an error line) when the image is empty or the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    // Coordinates must lie inside the image.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    void Fill(Color32 c);
    // Clipped to the image.
    void FillRect(int x, int y, int w, int h, Color32 c);

    // width * height * 4 bytes, RGBA.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::vector<std::uint8_t>& Pixels() { return _pixels; }

    bool operator==(const Image&) const = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
