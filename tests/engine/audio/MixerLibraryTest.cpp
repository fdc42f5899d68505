/*
 * Covers loading the mixer library at run time and what sound does when it cannot be loaded.
 * MixerLibrary is first tried directly, once with the system's file and once with a name that does
 * not exist. The last test then takes the failure through AudioDevice and AudioClip in a child
 * process, because the library file has to be chosen for the process before the device opens.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/internal/MixerLibrary.h"
#include "engine/log/Log.h"
#include "support/TestWav.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::internal::MixerLibrary;

TEST(MixerLibraryTest, OpensTheSystemsMixerWithEveryFunction) {
    MixerLibrary mixer(MixerLibrary::LIBRARY_FILE);
    // Stops here on failure, since the function pointers mean nothing without a loaded library.
    ASSERT_TRUE(mixer.Loaded()) << mixer.Error();
// Applied to each entry of the function list, so a function added to that list is checked without
// touching this test. The symbol appears in the message of a failure.
#define PAVLETTE_MIXER_CHECK(member, symbol) EXPECT_NE(mixer.member, nullptr) << #symbol;
    PAVLETTE_MIXER_FUNCTIONS(PAVLETTE_MIXER_CHECK)
#undef PAVLETTE_MIXER_CHECK
}

TEST(MixerLibraryTest, AMissingLibrarySaysWhichAndWhy) {
    MixerLibrary mixer("libpavlette-no-such-mixer.so.0");
    EXPECT_FALSE(mixer.Loaded());
    // rfind with position 0 tests for a prefix. What follows the colon is the loader's own reason,
    // which varies between systems and is not compared.
    EXPECT_EQ(mixer.Error().rfind("cannot load libpavlette-no-such-mixer.so.0: ", 0), 0u) << mixer.Error();
    EXPECT_EQ(mixer.openAudioDevice, nullptr);
}

// A machine without the mixer: sound is silent with one warning, WAV clips load and play, and an
// OGG clip is refused with a reason. Run in a child, since the process's mixer is loaded once.
TEST(MixerLibraryTest, WithoutTheMixerSoundIsSilentAndOnlyOggClipsAreRefused) {
    // The threadsafe style starts the test binary again for the child instead of merely forking,
    // so the child does not inherit a mixer that an earlier test loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed EXPECT inside the child would not reach the parent, so the child gathers its
    // findings in a string. It prints them to stderr and exits with 1, or prints the agreed line
    // and exits with 0. The parent checks both the exit code and that line. The order matters: the
    // library name and SDL's disk output are set before Open, so the missing mixer is what the
    // warning has to name. The 2 s WAV clip must be over after an update of 2.5 s, and errors are
    // counted before the OGG clip adds the one expected.
    EXPECT_EXIT(
        {
            MixerLibrary::SetFileForProcess("libpavlette-no-such-mixer.so.0");
            ::setenv("SDL_AUDIODRIVER", "disk", 1);
            ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
            engine::LogCapture log;
            std::string problems;
            AudioDevice::Open();
            if (!AudioDevice::IsSilent()) problems += "not silent\n";
            const auto warnings = log.Texts(engine::LogLevel::Warning);
            if (warnings.size() != 1 ||
                warnings[0].find("no audio device (cannot load libpavlette-no-such-mixer.so.0") == std::string::npos)
                problems += "warnings: " + std::to_string(warnings.size()) + "\n";
            auto wav = AudioClip::FromBytes(test::Wav(2), "music");
            if (!wav || AudioDevice::Play(wav, false).IsNull()) problems += "the WAV clip does not play\n";
            AudioDevice::Update(2.5);
            if (AudioDevice::PlayingCount() != 0) problems += "the WAV clip does not end\n";
            if (log.Count(engine::LogLevel::Error) != 0) problems += "an error before the OGG clip\n";
            const auto ogg = std::filesystem::path(__FILE__).parent_path() / "data" / "quarter_second.ogg";
            std::FILE* file = std::fopen(ogg.c_str(), "rb");
            std::vector<std::uint8_t> bytes(8192);
            bytes.resize(file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0);
            if (file) std::fclose(file);
            if (AudioClip::FromBytes(bytes, "quarter.ogg")) problems += "the OGG clip loaded\n";
            const auto errors = log.Texts(engine::LogLevel::Error);
            if (errors.size() != 1 ||
                errors[0].rfind("AudioClip: cannot decode 'quarter.ogg': no decoder for OGG clips: cannot load ", 0) != 0)
                problems += "errors: " + std::to_string(errors.size()) + (errors.empty() ? "" : " " + errors[0]) + "\n";
            AudioDevice::Close();
            std::fputs(problems.empty() ? "silent without the mixer\n" : problems.c_str(), stderr);
            std::exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "silent without the mixer");
}
