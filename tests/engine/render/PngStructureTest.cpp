/*
 * Builds PNG byte sequences by hand and checks that PngStructure::Problem accepts sound chunk
 * layouts and names the fault in broken ones. Chunk and Png assemble well-formed input, and the
 * tests then patch single bytes at known offsets to make a chunk lie about its length. The last
 * test sends such data through Image::Decode to show that the structural check takes effect there
 * as well.
 */
#include "engine/render/PngStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Image.h"

using engine::PngStructure;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends 12 bytes plus actualData bytes of filler. The length field is written most significant
// byte first, and type must have at least four characters.
void Chunk(Bytes& out, const char* type, std::uint32_t length, std::size_t actualData) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), actualData, 0x42);
    out.insert(out.end(), 4, 0x00);  // the checksum is the decoder's business
}

Bytes Png(const std::vector<std::pair<const char*, std::uint32_t>>& chunks) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const auto& [type, length] : chunks) Chunk(out, type, length, length);
    return out;
}

TEST(PngStructureTest, ChunksMustFitTheDataInOrder) {
    Bytes pastEnd = Png({{"IHDR", 13}, {"IDAT", 10}});
    // The signature takes 8 bytes and IHDR 25 (length, type, 13 data bytes, checksum), so the IDAT
    // length starts at byte 33. Its lowest byte is 3 further on.
    pastEnd[8 + 25 + 3] = 200;  // IDAT now claims 200 bytes
    Bytes cutHeader = Png({{"IHDR", 13}, {"IDAT", 10}});
    // The sound part ends at 8 + 25 + 22 = 55, the position named in the expected message. Three
    // bytes cannot hold a chunk's 8-byte length and type.
    cutHeader.insert(cutHeader.end(), {0, 0, 0});
    Bytes hugeLength = Png({{"IHDR", 13}, {"IDAT", 10}});
    // Setting the top byte makes the length 0x8000000A, just above 2^31-1.
    hugeLength[8 + 25] = 0x80;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* problem;  // empty: sound
    };
    const std::vector<Case> cases = {
        {"header, data, end", Png({{"IHDR", 13}, {"IDAT", 10}, {"IEND", 0}}), ""},
        {"no end chunk", Png({{"IHDR", 13}, {"tEXt", 3}, {"IDAT", 10}}), ""},
        {"bytes after the end chunk", [] {
             Bytes b = Png({{"IHDR", 13}, {"IDAT", 1}, {"IEND", 0}});
             b.push_back(7);
             return b;
         }(),
         ""},
        {"a chunk past the end", pastEnd, "PNG chunk 'IDAT' of 200 bytes runs past the end of the data"},
        {"a cut chunk header", cutHeader, "PNG chunk header cut short at byte 55"},
        {"a length over the limit", hugeLength, "PNG chunk 'IDAT' with a length over 2^31-1"},
        {"data before the header", Png({{"IDAT", 10}, {"IHDR", 13}}), "PNG data that does not start with its header chunk"},
        {"a short header chunk", Png({{"IHDR", 12}, {"IDAT", 10}}), "PNG data that does not start with its header chunk"},
        {"signature only", Png({}), "PNG data without a header chunk"},
        {"no image data", Png({{"IHDR", 13}, {"IEND", 0}}), "PNG data without image data"},
    };
    for (const Case& c : cases) EXPECT_EQ(PngStructure::Problem(c.bytes), c.problem) << c.name;
}

// The picture that made decoding spin: a sound header, then a chunk that claims more bytes than
// the data holds. It is refused before it reaches the decoder.
TEST(PngStructureTest, DecodingRefusesAPictureWhoseChunkRunsPastTheEnd) {
    Bytes png = Png({{"IHDR", 13}, {"IDAT", 60}, {"IEND", 0}});
    // Bytes 16..28 are the data of IHDR. Clearing the filler leaves the compression, filter and
    // interlace fields at 0, and the next line sets the others.
    std::fill(png.begin() + 16, png.begin() + 29, std::uint8_t{0});
    png[16 + 3] = 4, png[20 + 3] = 4, png[24] = 8, png[25] = 6;  // 4x4, 8-bit RGBA
    // This is the second-lowest length byte, so the claim becomes 0x10 * 256 + 60 = 4156.
    png[8 + 25 + 2] = 0x10;  // IDAT claims 4156 bytes
    // 8 + 25 + 72 + 12 bytes. If the layout changes, this fails before the fixed offsets above can
    // mislead.
    ASSERT_EQ(png.size(), 117u);
    engine::LogCapture log;
    EXPECT_FALSE(engine::Image::Decode(png, "spin.png").has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Cannot decode image 'spin.png': PNG chunk 'IDAT' of 4156 bytes runs past the end of "
                             "the data"));
}

}  // namespace
