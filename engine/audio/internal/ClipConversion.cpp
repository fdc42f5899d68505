/*
 * Turns WAV bytes into samples of a target format in two stages: Read parses them and prepares the
 * converter, then Run does the conversion, either directly or through RunOnWorker. The samples sit
 * in _cvt.buf until Run moves them to _samples under the mutex and sets _done. Take blocks until
 * then, so a conversion that was never started would keep it waiting forever.
 */
#include "engine/audio/internal/ClipConversion.h"

#include <utility>

#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"

namespace engine::internal {

std::shared_ptr<ClipConversion> ClipConversion::Read(std::span<const std::uint8_t> wav, const Target& target,
                                                     std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 makes SDL close rw itself, also on failure, so no path here has to.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto conversion = std::make_shared<ClipConversion>();
    SDL_AudioCVT& cvt = conversion->_cvt;
    // Building a converter is also where SDL chooses its converters and makes its resampling
    // filter, once: done here, on the main thread, it leaves workers only reading them.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, target.format,
                          static_cast<Uint8>(target.channels), target.frequency) < 0) {
        error = SDL_GetError();
        SDL_free(data);
        return nullptr;
    }
    cvt.len = static_cast<int>(bytes);
    // The converter works in place in a buffer big enough for its largest step.
    cvt.buf = static_cast<Uint8*>(SDL_realloc(data, static_cast<std::size_t>(bytes) * cvt.len_mult));
    // A failed SDL_realloc leaves the old block allocated, so data still has to be freed here.
    if (!cvt.buf) {
        error = "out of memory";
        SDL_free(data);
        return nullptr;
    }
    return conversion;
}

ClipConversion::~ClipConversion() {
    // Whatever nobody took.
    SDL_free(_cvt.buf);
    SDL_free(_samples.data);
}

void ClipConversion::Run(const std::string& what) {
    Samples samples;
    if (_cvt.buf) {
        _cvt.len_cvt = _cvt.len;
        // When source and target formats already match, needed is 0 and the bytes pass through
        // with len_cvt equal to len.
        if (_cvt.needed && SDL_ConvertAudio(&_cvt) < 0) {
            Log::Error(what + SDL_GetError());
            SDL_free(_cvt.buf);
        } else {
            samples = {_cvt.buf, static_cast<Uint32>(_cvt.len_cvt)};
        }
        // The buffer is now either freed or owned by samples; left set, the destructor would free
        // it a second time.
        _cvt.buf = nullptr;
    }
    {
        std::lock_guard lock(_mutex);
        _samples = samples;
        _done = true;
    }
    _finished.notify_all();
}

void ClipConversion::RunOnWorker(std::shared_ptr<ClipConversion> conversion, std::string what) {
    // The job holds its own shared_ptr, which keeps the conversion alive if the clip goes first.
    WorkerPool::Run([conversion = std::move(conversion), what = std::move(what)] { conversion->Run(what); });
}

bool ClipConversion::IsDone() const {
    std::lock_guard lock(_mutex);
    return _done;
}

ClipConversion::Samples ClipConversion::Take() {
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [this] { return _done; });
    return std::exchange(_samples, Samples{});
}

}  // namespace engine::internal
