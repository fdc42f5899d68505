/*
 * Feeds WAV files built in memory, and one packaged clip, to WavDecoder::Decode and checks the
 * samples or the exact reason for refusal. Wav lays out a whole file through Put, so each case
 * varies only the format fields or the sample bytes. Decode returns a result that tests false on
 * refusal and puts the reason in the error string passed to it.
 */
#include "engine/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/resources/Resources.h"

using engine::WavDecoder;

namespace {

// Appends the lowest bytes of v, least significant first, as RIFF stores numbers. Put(out, 8000,
// 4) adds 0x40, 0x1F, 0, 0. The count may be at most 4, as a shift by 32 or more is undefined for
// a 32-bit value.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A WAV file of the given layout around `data` (sample bytes as stored).
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                              bool withFormat = true) {
    std::vector<std::uint8_t> out;
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    Put(out, 0, 4);  // patched below
    for (char c : std::string("WAVE")) out.push_back(static_cast<std::uint8_t>(c));
    // An odd-sized chunk of another kind first: its padding byte must be skipped.
    for (char c : std::string("LIST")) out.push_back(static_cast<std::uint8_t>(c));
    // The size says 3 while four bytes follow: chunks start at even offsets, and the padding byte
    // is not counted in the size. A decoder that ignored this would look for the next chunk one
    // byte early.
    Put(out, 3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});
    if (withFormat) {
        for (char c : std::string("fmt ")) out.push_back(static_cast<std::uint8_t>(c));
        // The six fields that follow take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
        Put(out, 16, 4);
        Put(out, static_cast<std::uint32_t>(format), 2);
        Put(out, static_cast<std::uint32_t>(channels), 2);
        Put(out, static_cast<std::uint32_t>(rate), 4);
        // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
        Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
        Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
        Put(out, static_cast<std::uint32_t>(bits), 2);
    }
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out its own eight leading bytes, and is known only now. With a format
    // chunk and two data bytes the file has 12 + 12 + 24 + 10 = 58 bytes, so 50 is stored.
    std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

TEST(WavDecoderTest, DecodesEachSampleFormat) {
    struct Case {
        const char* name;
        int format, channels, bits;
        std::vector<std::uint8_t> data;
        std::vector<float> samples;
    };
    const float half = 0.5f;
    // The bit pattern of 0.5f, taken with memcpy because reading a float through an integer
    // pointer is undefined. The float case splits it into bytes.
    std::uint32_t halfBits;
    std::memcpy(&halfBits, &half, 4);
    // Integer samples are divided by half their range. 8-bit ones are unsigned around 128, so 255
    // gives (255 - 128) / 128. The wider ones are signed and little-endian: 00 00 C0 is -4194304,
    // and over 8388608 that is -0.5. Format 3 holds floats, which pass through as they are.
    const Case cases[] = {
        {"8-bit", 1, 1, 8, {0, 128, 255}, {-1.0f, 0.0f, 127 / 128.0f}},
        {"16-bit stereo", 1, 2, 16, {0x00, 0x80, 0xFF, 0x7F}, {-1.0f, 32767 / 32768.0f}},
        {"24-bit", 1, 1, 24, {0x00, 0x00, 0xC0}, {-0.5f}},
        {"32-bit", 1, 1, 32, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
        {"float", 3, 1, 32,
         {static_cast<std::uint8_t>(halfBits), static_cast<std::uint8_t>(halfBits >> 8),
          static_cast<std::uint8_t>(halfBits >> 16), static_cast<std::uint8_t>(halfBits >> 24)},
         {0.5f}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto sound = WavDecoder::Decode(Wav(c.format, c.channels, 8000, c.bits, c.data), error);
        ASSERT_TRUE(sound) << c.name << ": " << error;
        EXPECT_EQ(sound->channels, c.channels) << c.name;
        EXPECT_EQ(sound->sampleRate, 8000) << c.name;
        // Samples are counted over all channels, so one stereo frame gives two. The sizes must
        // agree before the loop indexes both vectors.
        ASSERT_EQ(sound->samples.size(), c.samples.size()) << c.name;
        for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(sound->samples[i], c.samples[i]) << c.name;
    }
}

TEST(WavDecoderTest, ReadsThePackagedClips) {
    std::ifstream in(engine::Resources::AssetsDir() / "Resources/Audio/click.wav", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. An unreadable
    // file leaves the vector empty, which Decode refuses, so the assertion below catches it.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto sound = WavDecoder::Decode(bytes, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_GT(sound->Seconds(), 0.01);
    EXPECT_LT(sound->Seconds(), 1.0);
}

TEST(WavDecoderTest, RefusesWhatItCannotPlay) {
    const std::vector<std::uint8_t> two{0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Each case breaks one thing and leaves the rest valid, so the message shows which check
    // refused it. The 64 filler bytes are long enough for a header, so that case is refused for
    // its content rather than its length.
    const Case cases[] = {
        {"empty", {}, "not a WAV file"},
        {"not RIFF", std::vector<std::uint8_t>(64, 'x'), "not a WAV file"},
        {"no format chunk", Wav(1, 1, 8000, 16, two, false), "no format chunk"},
        {"compressed", Wav(2, 1, 8000, 4, two), "unsupported sample format 2 with 4 bits"},
        {"12-bit", Wav(1, 1, 8000, 12, two), "unsupported sample format 1 with 12 bits"},
        {"no channels", Wav(1, 0, 8000, 16, two), "unsupported layout: 0 channel(s) at 8000 Hz"},
        {"nine channels", Wav(1, 9, 8000, 16, two), "unsupported layout: 9 channel(s) at 8000 Hz"},
        {"no rate", Wav(1, 1, 0, 16, two), "unsupported layout: 1 channel(s) at 0 Hz"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavDecoder::Decode(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(WavDecoderTest, ACutOffFileKeepsItsWholeFrames) {
    std::vector<std::uint8_t> bytes = Wav(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    // Eight data bytes are two stereo frames of four bytes. Five remain, while the chunk still
    // claims eight, so one whole frame is kept and the odd byte is dropped.
    bytes.erase(bytes.end() - 3, bytes.end());  // half a frame and a byte gone
    std::string error;
    auto sound = WavDecoder::Decode(bytes, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->Frames(), 1u);
}

}  // namespace
