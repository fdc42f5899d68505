/*
 * Turns WAV data into samples of a target format in two stages. Read parses the data and keeps the
 * samples as they were stored, then Run converts them on the calling thread or RunOnWorker on a
 * pool thread. Either is meant to happen once, since converting uses up the source buffer. The
 * result passes to the taker under a mutex, and a global count of queued jobs lets WaitForWorkers
 * block until none is left.
 */
#include "engine/audio/internal/ClipConversion.h"

#include <utility>

#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"

namespace engine::internal {
namespace {

// Conversions queued on or running on a worker.
struct Workers {
    std::mutex mutex;
    std::condition_variable idle;
    int busy = 0;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

// Counts one conversion from when it is queued until its job is gone, run or dropped.
class BusyToken {
public:
    BusyToken() {
        std::lock_guard lock(TheWorkers().mutex);
        ++TheWorkers().busy;
    }
    ~BusyToken() {
        Workers& w = TheWorkers();
        {
            std::lock_guard lock(w.mutex);
            --w.busy;
        }
        w.idle.notify_all();
    }
    BusyToken(const BusyToken&) = delete;
    BusyToken& operator=(const BusyToken&) = delete;
};

}  // namespace

std::shared_ptr<ClipConversion> ClipConversion::Read(std::span<const std::uint8_t> wav, const Target& target,
                                                     std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 makes SDL close the stream, also when loading fails.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &data, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto conversion = std::make_shared<ClipConversion>();
    SDL_AudioCVT& cvt = conversion->_cvt;
    conversion->_source = {wavFormat.freq, wavFormat.format, wavFormat.channels};
    conversion->_target = target;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, target.format,
                          static_cast<Uint8>(target.channels), target.frequency) < 0) {
        error = SDL_GetError();
        SDL_free(data);
        return nullptr;
    }
    cvt.buf = data;
    cvt.len = static_cast<int>(bytes);
    const int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    // Whole frames count: 44100 bytes of 16-bit mono at 22050 Hz are 22050 frames, so 1 second.
    if (frameBytes > 0 && wavFormat.freq > 0)
        conversion->_seconds = static_cast<double>(bytes / frameBytes) / wavFormat.freq;
    return conversion;
}

void ClipConversion::WaitForWorkers() {
    Workers& w = TheWorkers();
    std::unique_lock lock(w.mutex);
    w.idle.wait(lock, [&] { return w.busy == 0; });
}

ClipConversion::~ClipConversion() {
    // Whatever nobody converted or took.
    SDL_free(_cvt.buf);
    SDL_free(_samples.data);
}

void ClipConversion::Convert(const std::string& what) {
    Uint8* data = _cvt.buf;
    // The buffer leaves the member first, so the destructor cannot free it a second time.
    _cvt.buf = nullptr;
    Samples samples;
    if (!_cvt.needed) {
        // Room for the largest step: 1000 bytes with a len_mult of 4 need 4000, though len_cvt may
        // end up smaller.
        samples = {data, static_cast<Uint32>(_cvt.len)};
    } else if (auto* grown = static_cast<Uint8*>(SDL_realloc(data, static_cast<std::size_t>(_cvt.len) * _cvt.len_mult));
               !grown) {
        // The converter works in place in a buffer big enough for its largest step.
        SDL_free(data);
        Log::Error(what + "out of memory");
    } else {
        _cvt.buf = grown;
        if (SDL_ConvertAudio(&_cvt) == 0) {
            samples = {grown, static_cast<Uint32>(_cvt.len_cvt)};
        } else {
            Log::Error(what + SDL_GetError());
            SDL_free(grown);
        }
        _cvt.buf = nullptr;
    }
    {
        std::lock_guard lock(_mutex);
        _samples = samples;
        // Set after a failure too, with null samples, or Take would wait forever.
        _done = true;
    }
    _finished.notify_all();
}

void ClipConversion::Rebuild() {
    // Building clears the whole struct, so the buffer and its length are carried across.
    Uint8* data = _cvt.buf;
    const int bytes = _cvt.len;
    // The same formats as when it was read, so it builds as it did then.
    SDL_BuildAudioCVT(&_cvt, _source.format, static_cast<Uint8>(_source.channels), _source.frequency,
                      _target.format, static_cast<Uint8>(_target.channels), _target.frequency);
    _cvt.buf = data;
    _cvt.len = bytes;
}

void ClipConversion::Run(const std::string& what) {
    _started = true;
    Rebuild();
    Convert(what);
}

void ClipConversion::RunOnWorker(std::shared_ptr<ClipConversion> conversion, std::string what) {
    conversion->_started = true;
    conversion->Rebuild();
    // The token is made before the job is queued, so WaitForWorkers counts it at once. Copies of
    // the job share that token, and the captured pointer keeps the conversion alive if its clip
    // goes first.
    WorkerPool::Run([conversion = std::move(conversion), what = std::move(what), busy = std::make_shared<BusyToken>()] {
        conversion->Convert(what);
    });
}

bool ClipConversion::IsDone() const {
    std::lock_guard lock(_mutex);
    return _done;
}

ClipConversion::Samples ClipConversion::Take() {
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [this] { return _done; });
    // Ownership moves to the caller; a second call gets null samples.
    return std::exchange(_samples, Samples{});
}

}  // namespace engine::internal
