#pragma once
// A decoded sound (WAV or OGG), ready to play on the AudioDevice. Loading a clip opens the audio
// device (real or silent) if nobody has yet, since clips are held in its format. A long WAV clip
// is converted to that format on a worker while the main thread goes on (a few tens of
// milliseconds for a minute of music); a voice asked to play it meanwhile starts from its
// beginning when it is ready. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {
namespace internal {
class ClipConversion;
}

class AudioClip {
public:
    // Null with an error line naming the path when the resource is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
    // `name` names the data in error lines and is the clip's Name().
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string_view name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Seconds of one play-through; waits for a clip still converting (0 if that failed).
    double Length() const;
    const std::string& Name() const { return _name; }
    // The resource path it was loaded by (its name), so clip fields are read from scene files.
    const std::string& ResourcePath() const { return _name; }
#ifdef __EMSCRIPTEN__
    // The page's decoded samples (a WebAudio buffer); owned by the clip. engine/audio/web.
    int BufferId() const { return _bufferId; }
    // Web clips decode as they load.
    bool IsConverting() const { return false; }

private:
    AudioClip(int bufferId, double length, std::string name);

    int _bufferId = 0;
#else
    // Its samples are still being converted on a worker.
    bool IsConverting() const;
    // Samples in the device's format, owned by the clip; null while converting or after the
    // conversion failed (its error line is written then).
    Mix_Chunk* Chunk() const;

private:
    AudioClip(Mix_Chunk* chunk, double length, std::string name);
    AudioClip(std::shared_ptr<internal::ClipConversion> conversion, double bytesPerSecond, std::string name);
    // Takes the converted samples over once the worker is done, waiting for it if it is not.
    void TakeConverted() const;

    mutable Mix_Chunk* _chunk = nullptr;
    mutable std::shared_ptr<internal::ClipConversion> _conversion;  // until its samples are taken
    double _bytesPerSecond = 0;                                     // of the device's format
#endif
    mutable double _length = 0;
    std::string _name;
};

}  // namespace engine
