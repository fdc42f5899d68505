/*
 * Turns PNG and JPEG bytes into RGBA pixels, reads picture sizes without decoding, edits pixels
 * and writes PNGs. Encoded data first passes through ReadHeader, which picks the format by
 * signature and records either a size or a problem; size limits and PNG chunk checks follow, and
 * only then does Decode hand the data to the codec. The size readers share these header checks but
 * stop before the codec. Failures on the reading side are logged where they are found and come
 * back as an empty optional, so callers need not log them again.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/PngStructure.h"
#include "engine/render/internal/ImageCodec.h"

namespace engine {
namespace {

enum class Format { Unknown, Png, Jpeg };

// The format is set even when `problem` is, and ReadFileSize and LoadPng rely on that. Width and
// height mean something only while `problem` is empty.
struct Header {
    Format format = Format::Unknown;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Empty when the header looks sound.
    std::string problem;
};

// The caller must have checked that the bytes exist; at most 4 fit the result. The two bytes 0x02
// 0x80 give 2 * 256 + 128 = 640.
std::uint32_t ReadBigEndian(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

Header ReadPngHeader(std::span<const std::uint8_t> b) {
    Header h;
    h.format = Format::Png;
    // Signature, IHDR length and tag, then width and height.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        h.problem = "truncated or damaged PNG header";
        return h;
    }
    // Width starts at 16: 8 signature bytes, 4 of chunk length and 4 of tag. Height follows it and
    // ends at byte 24, the minimum checked above.
    h.width = ReadBigEndian(b, 16, 4);
    h.height = ReadBigEndian(b, 20, 4);
    return h;
}

// Walks the marker segments up to the first scan for the frame size. libjpeg pads a truncated
// scan with grey and calls it a success, so a stream without its end marker is refused here.
Header ReadJpegHeader(std::span<const std::uint8_t> b) {
    Header h;
    h.format = Format::Jpeg;
    // Skips the two-byte start-of-image marker that ReadHeader has already matched.
    std::size_t pos = 2;
    bool haveFrame = false;
    while (true) {
        std::size_t markerStart = pos;
        while (pos < b.size() && b[pos] == 0xFF) ++pos;  // fill bytes before a marker
        // If the position has not moved, there was no 0xFF where a marker is due, so the segment
        // chain is broken.
        if (pos >= b.size() || pos == markerStart) {
            h.problem = "truncated or damaged JPEG header";
            return h;
        }
        std::uint8_t marker = b[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
        // An end-of-image marker here comes before any scan, so there is no picture. The second
        // test makes sure the two length bytes can be read.
        if (marker == 0xD9 || pos + 2 > b.size()) {
            h.problem = "truncated or damaged JPEG header";
            return h;
        }
        std::uint32_t length = ReadBigEndian(b, pos, 2);
        // The length counts its own two bytes, so anything below 2 is invalid, and 0 would not
        // move the walk forward past the length field.
        if (length < 2 || pos + length > b.size()) {
            h.problem = "truncated JPEG data";
            return h;
        }
        // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            // Seven bytes cover the length (2), precision (1), height (2) and width (2). Height
            // comes first, at offset 3 from the length field.
            if (length < 7) {
                h.problem = "damaged JPEG frame header";
                return h;
            }
            h.height = ReadBigEndian(b, pos + 3, 2);
            h.width = ReadBigEndian(b, pos + 5, 2);
            haveFrame = true;
        }
        // This also steps over the scan's own header, so after the break the search for the end
        // marker begins at the entropy-coded data.
        pos += length;
        if (marker == 0xDA) break;  // start of scan: entropy-coded data follows
    }
    if (!haveFrame) {
        h.problem = "JPEG without a frame header";
        return h;
    }
    // Inside entropy-coded data 0xFF is always followed by 0x00 or a restart marker, so the
    // first FF D9 after the scan header is the end of the image.
    bool ended = false;
    for (std::size_t i = pos; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xD9) {
            ended = true;
            break;
        }
    }
    if (!ended) h.problem = "truncated JPEG data";
    return h;
}

Header ReadHeader(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), pngSignature, 8) == 0) return ReadPngHeader(b);
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ReadJpegHeader(b);
    return Header{Format::Unknown, 0, 0, "not a PNG or JPEG image"};
}

void LogDecodeError(std::string_view sourceName, std::string_view reason) {
    Log::Error("Cannot decode image '" + LogText::Quote(sourceName, 1024) + "': " + LogText::Quote(reason, 1024));
}

// An empty file gives an empty vector, not a failure; Decode and ReadSize then report it as "no
// data".
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read image file '" + path.string() + "'");
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Image::Image(int width, int height, Color32 fill) {
    assert(width >= 0 && height >= 0);
    _width = width;
    _height = height;
    // The cast makes the whole product std::size_t; in int, 30000 x 30000 x 4 would overflow. Both
    // sides must be stored before Fill, which reads them.
    _pixels.resize(static_cast<std::size_t>(width) * height * 4);
    Fill(fill);
}

Color32 Image::At(int x, int y) const {
    assert(Contains(x, y));
    // Rows follow each other without padding: in an image 10 wide, (2, 1) is pixel 12 and starts
    // at byte 48.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    assert(Contains(x, y));
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Color32 c) {
    FillRect(0, 0, _width, _height, c);
}

void Image::FillRect(int x, int y, int w, int h, Color32 c) {
    // The rect is cut to the image before the loops, which keeps Set's precondition. With x = -3
    // and w = 5 only columns 0 and 1 are filled; a negative or zero size fills nothing.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, _width), y1 = std::min(y + h, _height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) Set(px, py, c);
}

namespace {

// A whole PNG ends with its IEND chunk (no data, fixed CRC); a cut-off one does not.
bool EndsWithIend(std::span<const std::uint8_t> tail) {
    static constexpr std::uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return tail.size() >= 12 && std::memcmp(tail.data() + tail.size() - 12, iend, 12) == 0;
}

// An earlier problem is reported before the size is looked at. A side of 8192 passes and 8193 is
// refused; the limit also makes the casts to int lossless.
std::optional<Image::Size> CheckedSize(const Header& header, std::string_view sourceName) {
    if (!header.problem.empty()) {
        LogDecodeError(sourceName, header.problem);
        return std::nullopt;
    }
    if (header.width == 0 || header.height == 0 || header.width > Image::MAX_SIDE ||
        header.height > Image::MAX_SIDE) {
        LogDecodeError(sourceName, "unsupported size " + std::to_string(header.width) + "x" +
                                       std::to_string(header.height));
        return std::nullopt;
    }
    return Image::Size{static_cast<int>(header.width), static_cast<int>(header.height)};
}

}  // namespace

std::optional<Image::Size> Image::ReadSize(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
    if (bytes.empty()) {
        LogDecodeError(sourceName, "no data");
        return std::nullopt;
    }
    Header header = ReadHeader(bytes);
    // Decode makes no such check, so this is stricter than decoding. Each check runs only while no
    // problem is recorded, so the first one found is the one logged.
    if (header.problem.empty() && header.format == Format::Png && !EndsWithIend(bytes))
        header.problem = "truncated PNG data";
    // The same chunk check as decoding, so a picture whose size reads well also decodes.
    if (header.problem.empty() && header.format == Format::Png) header.problem = PngStructure::Problem(bytes);
    return CheckedSize(header, sourceName);
}

std::optional<Image::Size> Image::ReadFileSize(const std::filesystem::path& path, std::string_view sourceName) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error("Cannot read image file '" + path.string() + "'");
        return std::nullopt;
    }
    // The file was opened at its end, so the position is its size.
    const auto fileSize = static_cast<std::size_t>(in.tellg());
    // The head holds a PNG's size; its last twelve bytes tell whether it is whole. A JPEG's end
    // marker must be searched for past its scan header, so a JPEG is read in full.
    std::vector<std::uint8_t> head(std::min<std::size_t>(fileSize, 64));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    Header header = ReadHeader(head);
    // A JPEG cut at 64 bytes usually has a problem recorded, but its format is known, and the
    // header is read afresh from the full data. Files of up to 64 bytes also go this way, so the
    // tail read below never seeks before the start.
    if (header.format == Format::Jpeg || fileSize <= head.size()) {
        auto bytes = ReadFile(path);
        return bytes ? ReadSize(*bytes, sourceName) : std::nullopt;
    }
    if (header.problem.empty() && header.format == Format::Png) {
        std::uint8_t tail[12] = {};
        in.seekg(static_cast<std::streamoff>(fileSize - sizeof tail));
        in.read(reinterpret_cast<char*>(tail), sizeof tail);
        if (!in || !EndsWithIend(tail)) header.problem = "truncated PNG data";
    }
    return CheckedSize(header, sourceName);
}

std::optional<Image> Image::Decode(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
    if (bytes.empty()) {
        LogDecodeError(sourceName, "no data");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        LogDecodeError(sourceName, "file too large");
        return std::nullopt;
    }
    // The claimed size is checked before the codec runs, which caps the pixels at 8192 x 8192 x 4
    // bytes, 256 MiB.
    Header header = ReadHeader(bytes);
    if (!header.problem.empty()) {
        LogDecodeError(sourceName, header.problem);
        return std::nullopt;
    }
    if (header.width == 0 || header.height == 0 || header.width > MAX_SIDE || header.height > MAX_SIDE) {
        LogDecodeError(sourceName, "unsupported size " + std::to_string(header.width) + "x" +
                                       std::to_string(header.height));
        return std::nullopt;
    }
    // SDL_image ignores short reads: a chunk that runs past the data would make libpng spin.
    if (header.format == Format::Png) {
        if (std::string problem = PngStructure::Problem(bytes); !problem.empty()) {
            LogDecodeError(sourceName, problem);
            return std::nullopt;
        }
    }

    internal::DecodedPixels decoded;
    std::string error;
    if (!internal::DecodeImage(bytes, header.format == Format::Png, decoded, error)) {
        LogDecodeError(sourceName, error);
        return std::nullopt;
    }
    // The buffer is moved in, without the constructor's allocation and fill. At and Set rely on it
    // holding width * height * 4 bytes.
    Image image;
    image._width = decoded.width;
    image._height = decoded.height;
    image._pixels = std::move(decoded.rgba);
    return image;
}

std::optional<Image> Image::FromFile(const std::filesystem::path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, path.string());
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    // Only the format is tested: a damaged PNG still counts as PNG and goes on to Decode, which
    // logs the actual reason.
    if (ReadHeader(*bytes).format != Format::Png) {
        LogDecodeError(path.string(), "not a PNG image");
        return std::nullopt;
    }
    return Decode(*bytes, path.string());
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (IsEmpty()) {
        Log::Error("Cannot save PNG '" + path.string() + "': the image is empty");
        return false;
    }
    // The pixels are written to the path that Replace passes in, not to `path` itself; an empty
    // string means success. WritePng gets a bare pointer, so a caller that resized Pixels() must
    // have kept it matching the sides.
    std::string error = AtomicFile::Replace(path, [this](const std::filesystem::path& temp) {
        return internal::WritePng(temp, _pixels.data(), _width, _height);
    });
    if (!error.empty()) {
        Log::Error("Cannot save PNG '" + path.string() + "': " + error);
        return false;
    }
    return true;
}

}  // namespace engine
