#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/internal/ClipBytesCheck.h"
#include "engine/audio/internal/ClipConversion.h"
#include "engine/audio/internal/ClipDecoder.h"
#include "engine/audio/internal/MixerLibrary.h"
#include "engine/audio/WavStructure.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A clip is held decoded in memory: about 25 minutes of the device's stereo at 44.1 kHz.
constexpr double MAX_DECODED_BYTES = 256.0 * 1024 * 1024;
// WAV clips at least this long convert on a worker. A sound effect converts in well under a
// millisecond and is heard on the frame it is asked for; music is often asked for as its scene
// loads, where waiting for it held up the first frame by tens of milliseconds.
constexpr double BACKGROUND_SECONDS = 1;

// A chunk the mixer frees as its own (SDL_free of the samples and the chunk).
Mix_Chunk* ChunkOf(internal::ClipConversion::Samples samples) {
    if (!samples.data) return nullptr;
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(samples.data);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = samples.data;
    chunk->alen = samples.bytes;
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

}  // namespace

AudioClip::AudioClip(Mix_Chunk* chunk, double length, std::string name)
    : _chunk(chunk), _length(length), _name(std::move(name)) {}

AudioClip::AudioClip(std::shared_ptr<internal::ClipConversion> conversion, bool convertOnWorker, std::string name)
    : _conversion(std::move(conversion)), _convertOnWorker(convertOnWorker), _name(std::move(name)) {
    _length = _conversion->Seconds();
}

AudioClip::~AudioClip() {
    // Freeing halts any channel still playing it, so a clip never outlives its samples. A
    // conversion still running finishes on its own and frees what it made.
    if (!_chunk) return;
    if (const auto& mixer = internal::MixerLibrary::Process(); mixer.Loaded()) {
        mixer.freeChunk(_chunk);
    } else {
        // Only its conversion made it, as the mixer would free it.
        SDL_free(_chunk->abuf);
        SDL_free(_chunk);
    }
}

bool AudioClip::SamplesReady() const {
    if (!_conversion) return true;
    if (!_conversion->Started()) {
        const std::string what = "AudioClip: cannot decode '" + _name + "': ";
        if (_convertOnWorker) {
            internal::ClipConversion::RunOnWorker(_conversion, what);
        } else {
            _conversion->Run(what);
        }
    }
    if (!_conversion->IsDone()) return false;
    _chunk = ChunkOf(_conversion->Take());
    _conversion.reset();
    return true;
}

bool AudioClip::IsConverting() const {
    return _conversion && _conversion->Started() && !_conversion->IsDone();
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string_view name) {
    const std::string what = "AudioClip: cannot decode '" + std::string(name) + "': ";
    if (const auto problem = internal::ClipBytesProblem(bytes)) {
        Log::Error(what + *problem);
        return nullptr;
    }
    // WAV and OGG only, as the web build reads: the mixer's other decoders (FLAC, MP3, MIDI, ...)
    // are not ours to ship, and its FLAC reader leaks what it allocated for a broken file.
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!ogg && !WavStructure::IsWav(bytes)) {
        Log::Error(what + "not a WAV or OGG sound");
        return nullptr;
    }
    AudioDevice::Open();
    const int frequency = internal::CLIP_FREQUENCY;
    const Uint16 format = internal::CLIP_FORMAT;
    const int channels = internal::CLIP_CHANNELS;
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    std::vector<std::uint8_t> told;  // a copy whose cut-short data chunk claims only what is there
    double decoded = 0;              // at most, in the device's format
    if (!ogg) {
        std::string problem;
        const std::optional<WavStructure::Layout> wav = WavStructure::Read(bytes, problem);
        if (!wav) {
            Log::Error(what + problem);
            return nullptr;
        }
        if (wav->channels == 0 || wav->sampleRate == 0) {
            Log::Error(what + "unsupported layout: " + std::to_string(wav->channels) + " channel(s) at " +
                       std::to_string(wav->sampleRate) + " Hz");
            return nullptr;
        }
        decoded = WavStructure::DecodedBytesAtMost(*wav, frequency, frameBytes);
        if (decoded > MAX_DECODED_BYTES) {
            Log::Error(what + "it would take " + std::to_string(static_cast<long long>(decoded / (1024 * 1024))) +
                       " MB decoded, more than the " +
                       std::to_string(static_cast<int>(MAX_DECODED_BYTES / (1024 * 1024))) + " MB a clip may");
            return nullptr;
        }
        // SDL's reader would allocate all that the chunk claims; it plays what is there, as the web
        // build does.
        if (wav->dataCutShort) {
            told.assign(bytes.begin(), bytes.end());
            for (int i = 0; i < 4; ++i)
                told[wav->dataOffset - 4 + static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(wav->dataBytes >> (8 * i));
            bytes = told;
        }
    }
    const double bytesPerSecond = static_cast<double>(frameBytes) * frequency;
    if (!ogg) {
        std::string problem;
        auto conversion = internal::ClipConversion::Read(bytes, {frequency, format, channels}, problem);
        if (!conversion) {
            Log::Error(what + problem);
            return nullptr;
        }
        auto clip = std::shared_ptr<AudioClip>(new AudioClip(
            std::move(conversion), decoded >= BACKGROUND_SECONDS * bytesPerSecond, std::string(name)));
        if (!AudioDevice::IsSilent()) clip->SamplesReady();
        return clip;
    }
    if (std::string problem; !internal::OpenClipDecoder(problem)) {
        Log::Error(what + "no decoder for OGG clips: " + problem);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // We close the stream ourselves: SDL_mixer 2.6 leaks it when a broken OGG fails to open.
    Mix_Chunk* chunk = rw ? internal::MixerLibrary::Process().loadWavRw(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        Log::Error(what + SDL_GetError());
        return nullptr;
    }
    double length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, length, std::string(name)));
}

}  // namespace engine
