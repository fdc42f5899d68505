// The web build's AudioClip: WAV decoded by WavDecoder, OGG by Debian's stb_vorbis, the samples
// handed to the page as a WebAudio buffer.
#include <emscripten.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/internal/ClipBytesCheck.h"
#include "engine/audio/WavDecoder.h"
#include "engine/log/Log.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#undef L
#undef C
#undef R

// clang-format off
// A buffer of the decoded samples, or 0 when the page has no audio context.
EM_JS(int, pv_audio_buffer, (const float* samples, int frames, int channels, int rate), {
    var a = Module.pvAudio;
    if (!a || frames <= 0) return 0;
    var buffer;
    try {
        // The AudioBuffer constructor needs no context, so loading a clip does not force one open;
        // a page without that constructor goes through a.open(), which makes the context.
        buffer = typeof AudioBuffer === "function"
            ? new AudioBuffer({numberOfChannels: channels, length: frames, sampleRate: rate})
            : a.open().createBuffer(channels, frames, rate);
    } catch (e) {
        console.error("AudioClip: the page refused the samples: " + e);
        // Slot 0 of buffers is null, so pv_audio_start answers -1 for a clip that got this id.
        return 0;
    }
    var all = HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels);
    for (var c = 0; c < channels; ++c) {
        var out = buffer.getChannelData(c);
        // WebAudio keeps a separate array per channel while the decoded samples are interleaved:
        // in stereo, frame 3 of channel 1 is all[3 * 2 + 1], index 7.
        for (var i = 0; i < frames; ++i) out[i] = all[i * channels + c];
    }
    var id = a.buffers.length;
    a.buffers.push(buffer);
    return id;
});

// The slot is emptied, not removed, because ids are indexes into buffers and removing one would
// shift those after it.
EM_JS(void, pv_audio_buffer_free, (int id), {
    if (Module.pvAudio && Module.pvAudio.buffers[id]) Module.pvAudio.buffers[id] = null;
});
// clang-format on

namespace engine {
namespace {

// Decodes the whole stream at once. The decoder allocates its output with malloc, so both exits
// free it; on failure the pointer may still be null, which free accepts.
std::optional<PcmSound> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || decoded == nullptr || channels <= 0 || rate <= 0) {
        std::free(decoded);
        error = "not a playable OGG Vorbis stream";
        return std::nullopt;
    }
    PcmSound sound;
    sound.channels = channels;
    sound.sampleRate = rate;
    // frames counts per channel: 1000 stereo frames need 2000 samples.
    sound.samples.resize(static_cast<std::size_t>(frames) * channels);
    // Scales 16-bit values to WebAudio's float range: -32768 becomes -1.0 and 16384 becomes 0.5.
    for (std::size_t i = 0; i < sound.samples.size(); ++i) sound.samples[i] = decoded[i] / 32768.0f;
    std::free(decoded);
    return sound;
}

}  // namespace

AudioClip::AudioClip(int bufferId, double length, std::string name)
    : _bufferId(bufferId), _length(length), _name(std::move(name)) {}

AudioClip::~AudioClip() {
    if (_bufferId) pv_audio_buffer_free(_bufferId);
}

// Any failure to decode is logged with the clip's name and gives null. Bytes that do not look like
// WAV are all tried as OGG.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string_view name) {
    const std::string what = "AudioClip: cannot decode '" + std::string(name) + "': ";
    if (const auto problem = internal::ClipBytesProblem(bytes)) {
        Log::Error(what + *problem);
        return nullptr;
    }
    // Has to come before the samples are handed over: the WebAudio backend's constructor creates
    // Module.pvAudio, and without that pv_audio_buffer returns 0.
    AudioDevice::Open();
    std::string error;
    std::optional<PcmSound> sound =
        WavDecoder::LooksLikeWav(bytes) ? WavDecoder::Decode(bytes, error) : DecodeOgg(bytes, error);
    if (!sound) {
        Log::Error(what + error);
        return nullptr;
    }
    // Without the page's audio (the silent backend) the clip keeps only its length.
    int buffer = pv_audio_buffer(sound->samples.data(), static_cast<int>(sound->Frames()), sound->channels,
                                 sound->sampleRate);
    // Uses new because the constructor is private, out of make_shared's reach.
    return std::shared_ptr<AudioClip>(new AudioClip(buffer, sound->Seconds(), std::string(name)));
}

}  // namespace engine
