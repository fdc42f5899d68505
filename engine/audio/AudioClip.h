#pragma once
// A decoded sound (WAV or OGG), ready to play on the AudioDevice. Decoding goes through the mixer,
// so loading a clip opens the audio device (real or silent) if nobody has yet.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Null with an error line naming the path when the resource is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
    // `name` names the data in error lines and is the clip's Name().
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string_view name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Seconds of one play-through.
    double Length() const { return _length; }
    const std::string& Name() const { return _name; }
    // The resource path it was loaded by (its name), so clip fields are read from scene files.
    const std::string& ResourcePath() const { return _name; }
#ifdef __EMSCRIPTEN__
    // The page's decoded samples (a WebAudio buffer); owned by the clip. engine/audio/web.
    int BufferId() const { return _bufferId; }

private:
    AudioClip(int bufferId, double length, std::string name);

    int _bufferId = 0;
#else
    // Samples in the device's format; owned by the clip.
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    AudioClip(Mix_Chunk* chunk, double length, std::string name);

    Mix_Chunk* _chunk = nullptr;
#endif
    double _length = 0;
    std::string _name;
};

}  // namespace engine
