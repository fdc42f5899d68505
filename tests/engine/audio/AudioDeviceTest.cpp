/*
 * Checks how sounds are loaded and how voices start, advance, pause and end. Most tests run on a
 * silent device, where a voice's position moves only by the seconds passed to Update, so times can
 * be checked exactly and without hardware. The fixture writes small sounds into a temporary
 * resource root, opens that device and loads two clips, in that order, because loading looks under
 * the root. Damaged sound files are built from good ones by changing bytes at known offsets of the
 * WAV header. The last tests close the silent device and open others through SDL's environment
 * variables, which are put back when each scope ends.
 */
#include <gtest/gtest.h>

#include "support/TestWav.h"
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioDevice;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using engine::VoiceHandle;

namespace {



// Replaces a file of the same name and makes the folders above it. The stream is a temporary, so
// the file is flushed and closed by the time the function returns.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value, 1);
    }
    // A variable that was not set before is removed rather than left empty, as a program can tell
    // the two apart. Nested scopes unwind in reverse order, so each puts back what it found.
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            ::unsetenv(_name.c_str());
        }
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

}  // namespace

// The device, its pause, its master volume and the resource root are shared by the whole process,
// so SetUp and TearDown put each of them into a known state around every test.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("pavlette_audio_" + std::to_string(::getpid()));
        // Length is frames over rate: 11025 / 22050 is 0.5 s, and 4410 / 44100 below is 0.1 s. The
        // two differ in rate and channels as well, so a length worked out from the wrong one
        // shows.
        WriteFile(_root / "Sounds" / "half.wav", test::MakeWav(22050, 1, 11025));
        WriteFile(_root / "Sounds" / "tenth.wav", test::MakeWav(44100, 2, 4410));
        // The OGG sound is kept beside this source file, so the test needs the source tree in
        // place when it runs.
        fs::copy_file(fs::path(__FILE__).parent_path() / "data" / "quarter_second.ogg",
                      _root / "Sounds" / "quarter.ogg", fs::copy_options::overwrite_existing);
        Resources::SetRoot(_root);
        AudioDevice::OpenSilent();
        _half = AudioClip::LoadResource("Sounds/half");
        _tenth = AudioClip::LoadResource("Sounds/tenth");
        ASSERT_TRUE(_half && _tenth);
    }
    void TearDown() override {
        // The device closes while the clips are still held, so they are freed after it. The
        // resource root goes back to the assets before the temporary folder is deleted.
        AudioDevice::Close();
        AudioDevice::SetPaused(false);
        AudioDevice::SetMasterVolume(1);
        _half.reset();
        _tenth.reset();
        Resources::SetRoot(Resources::AssetsDir() / "Resources");
        fs::remove_all(_root);
    }

    fs::path _root;
    std::shared_ptr<AudioClip> _half;   // 0.5 s
    std::shared_ptr<AudioClip> _tenth;  // 0.1 s
};

TEST_F(AudioDeviceTest, ClipsKnowTheirLengthWhateverTheSourceFormat) {
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_NEAR(_half->Length(), 0.5, 1e-3);
    EXPECT_NEAR(_tenth->Length(), 0.1, 1e-3);
    // Resources are named without an extension: the same call that loaded the WAV files finds
    // quarter.ogg.
    auto ogg = AudioClip::LoadResource("Sounds/quarter");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->Length(), 0.25, 1e-3);
    EXPECT_EQ(ogg->Name(), "Sounds/quarter");
}

TEST_F(AudioDeviceTest, OneShotEndsAfterItsLength) {
    VoiceHandle voice = AudioDevice::PlayOneShot(_half, 0.8f);
    ASSERT_FALSE(voice.IsNull());
    EXPECT_TRUE(AudioDevice::IsPlaying(voice));
    AudioDevice::Update(0.3);
    EXPECT_TRUE(AudioDevice::IsPlaying(voice));
    EXPECT_NEAR(AudioDevice::Time(voice), 0.3, 1e-9);
    // Now at 0.49 s, just short of the clip's 0.5 s; the next update brings it to 0.51 and ends
    // the voice.
    AudioDevice::Update(0.19);
    EXPECT_TRUE(AudioDevice::IsPlaying(voice));
    AudioDevice::Update(0.02);
    EXPECT_FALSE(AudioDevice::IsPlaying(voice));
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioDeviceTest, LoopKeepsPlayingAndWraps) {
    VoiceHandle loop = AudioDevice::Play(_tenth, true);
    VoiceHandle once = AudioDevice::Play(_tenth, false);
    // 25 steps of 0.017 s make 0.425 s: the loop has wrapped four times and stands near 0.025 s.
    // The step does not divide the 0.1 s length, so a wrap that went back to 0 and dropped the
    // remainder would show in the time.
    for (int i = 0; i < 25; ++i) AudioDevice::Update(0.017);
    EXPECT_TRUE(AudioDevice::IsPlaying(loop));
    EXPECT_FALSE(AudioDevice::IsPlaying(once));
    EXPECT_NEAR(AudioDevice::Time(loop), std::fmod(25 * 0.017, _tenth->Length()), 1e-6);
}

TEST_F(AudioDeviceTest, StopEndsOnlyThatVoice) {
    // Two voices share one clip, so stopping has to go by the handle and not by the clip.
    VoiceHandle a = AudioDevice::Play(_half, true);
    VoiceHandle b = AudioDevice::Play(_half, true);
    AudioDevice::Stop(a);
    EXPECT_FALSE(AudioDevice::IsPlaying(a));
    EXPECT_TRUE(AudioDevice::IsPlaying(b));
    AudioDevice::Stop(a);  // again, and a null handle: nothing happens
    AudioDevice::Stop(VoiceHandle{});
    EXPECT_EQ(AudioDevice::PlayingCount(), 1);
    // Asked for after `a` has ended, when its place may be used again. An old handle must not come
    // to mean the new voice.
    VoiceHandle c = AudioDevice::Play(_half, false);
    EXPECT_NE(c, a) << "handles are never reused";
    AudioDevice::StopAll();
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioDeviceTest, GlobalPauseFreezesEveryVoiceIncludingNewOnes) {
    VoiceHandle before = AudioDevice::PlayOneShot(_half);
    AudioDevice::Update(0.2);
    AudioDevice::SetPaused(true);
    EXPECT_TRUE(AudioDevice::IsPaused());
    VoiceHandle during = AudioDevice::PlayOneShot(_tenth);
    // Far longer than both clips, so a voice that moved at all during the pause would have ended.
    AudioDevice::Update(10);
    EXPECT_TRUE(AudioDevice::IsPlaying(before));
    EXPECT_TRUE(AudioDevice::IsPlaying(during));
    EXPECT_NEAR(AudioDevice::Time(before), 0.2, 1e-9);
    EXPECT_EQ(AudioDevice::Time(during), 0);

    AudioDevice::SetPaused(false);
    // Each voice goes on from where it stood: `during` passes its 0.1 s, while `before` goes from
    // 0.2 to 0.31 s and ends with the next update, at 0.51.
    AudioDevice::Update(0.11);
    EXPECT_TRUE(AudioDevice::IsPlaying(before));
    EXPECT_FALSE(AudioDevice::IsPlaying(during));
    AudioDevice::Update(0.2);
    EXPECT_FALSE(AudioDevice::IsPlaying(before));
}

TEST_F(AudioDeviceTest, VolumesAreClampedAndMasterVolumeIsKept) {
    VoiceHandle v = AudioDevice::Play(_half, true, 0.5f);
    EXPECT_EQ(AudioDevice::Volume(v), 0.5f);
    AudioDevice::SetVolume(v, 3);
    EXPECT_EQ(AudioDevice::Volume(v), 1);
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through. The device turns it into 0.
    AudioDevice::SetVolume(v, std::nanf(""));
    EXPECT_EQ(AudioDevice::Volume(v), 0);
    AudioDevice::SetMasterVolume(0);
    EXPECT_EQ(AudioDevice::MasterVolume(), 0);
    EXPECT_TRUE(AudioDevice::IsPlaying(v)) << "muting does not stop sounds";
    AudioDevice::SetMasterVolume(-2);
    EXPECT_EQ(AudioDevice::MasterVolume(), 0);
}

TEST_F(AudioDeviceTest, BusyVoicesRefuseMoreWithAWarning) {
    // Looped, so that none of them ends and frees a place.
    for (int i = 0; i < AudioDevice::MAX_VOICES; ++i) ASSERT_FALSE(AudioDevice::Play(_half, true).IsNull());
    // Started after the voices are taken, so it holds only what the refused call logs.
    LogCapture log;
    EXPECT_TRUE(AudioDevice::PlayOneShot(_tenth).IsNull());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "AudioDevice: all 32 voices are busy; 'Sounds/tenth' is not played"));
}

TEST_F(AudioDeviceTest, NullClipPlaysNothing) {
    LogCapture log;
    EXPECT_TRUE(AudioDevice::PlayOneShot(nullptr).IsNull());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioDevice: asked to play a missing clip"));
}

TEST_F(AudioDeviceTest, ClipsSurviveACloseAndPlayAfterReopening) {
    AudioDevice::Play(_half, true);
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
    VoiceHandle v = AudioDevice::PlayOneShot(_tenth);  // opens again by itself
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(AudioDevice::IsPlaying(v));
    // Closed first so that the clip is freed with no mixer there. TearDown then closes once more
    // and resets a pointer that is already null.
    AudioDevice::Close();
    _tenth.reset();  // freed after the mixer is gone
}

// One damaged file. `name` also becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BadClip {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason = "";  // part of the error line, when the case has a reason of its own
};

// `wav` with the 32-bit little-endian field at `at` replaced.
std::vector<std::uint8_t> WithField(std::vector<std::uint8_t> wav, std::size_t at, std::uint32_t value, int bytes = 4) {
    // Writes the lowest byte first: 0x9a3f00c8 becomes c8 00 3f 9a. With `bytes` at 2 it fills a
    // 16-bit field and leaves the one after it alone. Nothing is checked here, so `at` plus
    // `bytes` must lie within the vector. `wav` is a copy, and the caller's own stays as it was.
    for (int i = 0; i < bytes; ++i) wav[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return wav;
}

// GoogleTest finds this by the type of its argument and prints the case's name instead of its
// bytes, which run to thousands in some cases.
void PrintTo(const BadClip& c, std::ostream* os) {
    *os << c.name;
}

// Takes over the fixture, so each case runs with the temporary root and the silent device in
// place.
class BadClipTest : public AudioDeviceTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClipTest, GivesNullAndAnErrorNamingThePath) {
    // The cases share one file name: each writes its own bytes before loading, and the folder is
    // deleted after each test.
    WriteFile(_root / "Sounds" / "bad.wav", GetParam().bytes);
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadResource("Sounds/bad"), nullptr);
    auto errors = log.Texts(LogLevel::Error);
    // Stops here unless there is exactly one error, since the lines below read the first.
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // without scanning the rest of the line.
    EXPECT_EQ(errors[0].rfind("AudioClip: cannot decode 'Sounds/bad': ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
}

// The cases that patch a WAV count on the plain 44-byte header: the format tag is at byte 20, the
// channel count at 22 and the length of the sound data at 40. Tag and count are 16-bit fields,
// hence the 2 passed to WithField, as four bytes would also overwrite the neighbouring field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadClipTest,
    ::testing::Values(BadClip{"Garbage", std::vector<std::uint8_t>(4096, 0x5a)}, BadClip{"Empty", {}},
                      BadClip{"HeaderOnly",
                              [] {
                                  auto wav = test::MakeWav(22050, 1, 1000);
                                  // Ends inside the format chunk, which takes up bytes 12 to 35.
                                  wav.resize(30);
                                  return wav;
                              }()},
                      BadClip{"OggSignatureOnly", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0}},
                      // The mixer's FLAC reader leaked 43 KB on these 113 bytes.
                      BadClip{"Flac",
                              [] {
                                  // Sized once: growing a short vector trips GCC 12's bounds warning at -O2.
                                  std::vector<std::uint8_t> flac(113, 0);
                                  const std::uint8_t head[] = {'f', 'L', 'a', 'C', 0, 0, 0, 0x5c, 0, 0, 0, 0x5d, 0, 0};
                                  std::copy(std::begin(head), std::end(head), flac.begin());
                                  std::fill(flac.begin() + 14, flac.begin() + 100, '$');
                                  flac.back() = 0xac;
                                  return flac;
                              }(),
                              "not a WAV or OGG sound"},
                      // 2000 frames at 1 Hz: half an hour, 350 MB at the device's rate.
                      BadClip{"OneHertz", test::MakeWav(1, 1, 2000), "MB decoded, more than the 256 MB a clip may"},
                      BadClip{"NoChannels", WithField(test::MakeWav(22050, 1, 100), 22, 0, 2),
                              "unsupported layout: 0 channel(s) at 22050 Hz"},
                      // A long clip, which would convert on a worker, in a sample format SDL's
                      // reader does not know: refused as it loads all the same.
                      BadClip{"UnknownSampleFormat", WithField(test::MakeWav(22050, 1, 22050 * 3), 20, 0x7777, 2),
                              "Unknown WAVE format tag: 0x7777"},
                      BadClip{"DataBeforeFormat",
                              [] {
                                  auto wav = test::MakeWav(22050, 1, 100);
                                  // The 12-byte RIFF header stays. The 24 bytes removed are the
                                  // chunk's 8-byte heading and its 16 bytes of content, so the
                                  // data chunk follows the header directly.
                                  wav.erase(wav.begin() + 12, wav.begin() + 36);  // the format chunk
                                  return wav;
                              }(),
                              "no format chunk"}),
    [](const ::testing::TestParamInfo<BadClip>& info) { return std::string(info.param.name); });

TEST_F(AudioDeviceTest, ADataChunkCutShortPlaysWhatIsThere) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // Whole frames present in the bytes, whatever the header claims; the expected length comes
        // from these.
        int frames;  // there
    };
    auto cut = test::MakeWav(22050, 1, 2205);
    // The header and 1001 of the 4410 data bytes remain. At 2 bytes a frame that is 500 frames and
    // one odd byte, and the odd byte does not count.
    cut.resize(44 + 1001);  // half a frame at the end
    const Case cases[] = {
        // 244 bytes whose data chunk claims 2.5 GB: the mixer would allocate all of it.
        {"claims gigabytes", WithField(test::MakeWav(22050, 1, 100), 40, 0x9a3f00c8), 100},
        {"cut off", cut, 500},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto clip = AudioClip::FromBytes(c.bytes, c.name);
        // When loading fails, the first logged error goes into the message. The check for an empty
        // list is there because there may be none to show.
        ASSERT_TRUE(clip) << c.name << ": " << (log.Texts(LogLevel::Error).empty() ? "" : log.Texts(LogLevel::Error)[0]);
        EXPECT_NEAR(clip->Length(), c.frames / 22050.0, 1e-4) << c.name;
    }
}

TEST_F(AudioDeviceTest, ChunksAroundTheSoundAndTheirPadBytesAreWalkedOver) {
    // An odd-length chunk with its pad byte before the format, and sound data of odd length that
    // ends the file without one.
    auto wav = test::MakeWav(22050, 1, 2205);
    // Four bytes of name, four of length, five of content and one pad byte: 14 in all. The length
    // field says 5, since padding is not counted, and a reader that went on by 5 alone would look
    // for the next chunk one byte early.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'I', 'N', 'F', 'O', '!', 0};
    // Straight after the RIFF header, so each later chunk moves by 14 bytes.
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    wav.push_back(0);
    // The data length was at byte 40 and is now at 12 + 14 + 28 = 54. It is raised from 4410 to
    // 4411 to take in the byte added at the end.
    wav = WithField(wav, 12 + list.size() + 28, 2205 * 2 + 1);
    LogCapture log;
    auto clip = AudioClip::FromBytes(wav, "padded.wav");
    ASSERT_TRUE(clip) << (log.Texts(LogLevel::Error).empty() ? "" : log.Texts(LogLevel::Error)[0]);
    EXPECT_NEAR(clip->Length(), 0.1, 1e-3);
}

TEST_F(AudioDeviceTest, MissingResourceGivesNullAndAnError) {
    LogCapture log;
    // A name with no file behind it has an error line of its own, apart from the one for a file
    // that cannot be decoded.
    EXPECT_EQ(AudioClip::LoadResource("Sounds/none"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip: no audio resource 'Sounds/none'"));
}

TEST_F(AudioDeviceTest, OpenFallsBackToSilenceWithoutADevice) {
    struct Case {
        const char* driver;
        bool warns;  // the dummy driver is chosen on purpose; a missing or failing one is a problem
    };
    // The disk driver initialises but cannot open a file in a missing folder: the device fails
    // after SDL's audio is up.
    ScopedEnv diskFile("SDL_DISKAUDIOFILE", "/nonexistent-folder/out.raw");
    for (Case c : {Case{"dummy", false}, Case{"no-such-driver", true}, Case{"disk", true}}) {
        SCOPED_TRACE(c.driver);
        // Closed before the driver is changed, so that Open starts afresh and chooses a device
        // again.
        AudioDevice::Close();
        ScopedEnv env("SDL_AUDIODRIVER", c.driver);
        LogCapture log;
        AudioDevice::Open();
        EXPECT_TRUE(AudioDevice::IsOpen());
        EXPECT_TRUE(AudioDevice::IsSilent());
        // Compared with the flag rather than just expected, so the driver chosen on purpose must
        // also stay free of the warning.
        EXPECT_EQ(log.ContainsSubstring(LogLevel::Warning, "AudioDevice: no audio device ("), c.warns);
        // Clips still decode and voices still end.
        auto clip = AudioClip::LoadResource("Sounds/tenth");
        ASSERT_TRUE(clip);
        VoiceHandle v = AudioDevice::PlayOneShot(clip);
        // Twice the length of the 0.1 s clip, so the voice must have ended.
        AudioDevice::Update(0.2);
        EXPECT_FALSE(AudioDevice::IsPlaying(v));
    }
}

TEST_F(AudioDeviceTest, AMissingSoundCardGivesOneWarningAndNoRawLibraryLines) {
    AudioDevice::Close();
    // The sound library's own search for a device that does not exist, on any machine.
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnv device("AUDIODEV", "pavlette_no_such_card");
    const fs::path errFile = _root / "stderr.txt";
    // The sound library prints past the engine's log, so the test redirects the file descriptor
    // itself. Flushing first sends text already buffered to the real stderr and not into the file.
    std::fflush(stderr);
    // A second descriptor for the real stderr, needed to put it back after Open.
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Checked before the redirection, so a failure here leaves stderr as it was and can still be
    // printed.
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    LogCapture log;
    AudioDevice::Open();
    // Flushed before stderr is put back, so that what was printed during Open lands in the file.
    // The checks come after that, so their failures appear on the real stderr.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    std::ifstream in(errFile);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "AudioDevice: no audio device ("));
    AudioDevice::Close();
}

// SDL's disk driver is a real output that writes to a file, so the mixer path runs without
// hardware. Its timing is real time, so only what cannot depend on it is checked.
TEST_F(AudioDeviceTest, MixerBackendPlaysStopsAndPauses) {
    // SetUp opened a silent device, which has to go before a driver with real output can be
    // chosen.
    AudioDevice::Close();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    // The temporary path lives until the end of this statement, which is long enough because
    // setenv copies the value.
    ScopedEnv file("SDL_DISKAUDIOFILE", (_root / "out.raw").c_str());
    AudioDevice::Open();
    ASSERT_FALSE(AudioDevice::IsSilent());
    VoiceHandle loop = AudioDevice::Play(_tenth, true, 0.5f);
    ASSERT_FALSE(loop.IsNull());
    AudioDevice::SetPaused(true);
    // Started during the pause, so real time cannot carry it forward. The update below is ten
    // times its length and must not end it either.
    VoiceHandle paused = AudioDevice::PlayOneShot(_half);
    AudioDevice::Update(5);
    EXPECT_TRUE(AudioDevice::IsPlaying(loop));
    EXPECT_TRUE(AudioDevice::IsPlaying(paused)) << "a paused voice cannot have reached its end";
    AudioDevice::Stop(loop);
    EXPECT_FALSE(AudioDevice::IsPlaying(loop));
    // Closed while the two variables are still set and before TearDown deletes the folder that
    // holds the output file.
    AudioDevice::Close();
}
