#pragma once
// WAV data converted to the device's sample format with SDL's own reader and converter, the same
// steps the mixer takes for a WAV chunk. Reading is quick (the samples are copied) and reports
// every problem of the data; the conversion (resampling) is the slow part, and for a long clip
// runs on the WorkerPool while the main thread goes on. The clip that asked and the job share
// this state, so either may be gone first.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace engine::internal {

class ClipConversion {
public:
    struct Target {
        int frequency = 0;  // frames per second
        Uint16 format = 0;  // SDL audio format
        int channels = 0;
    };

    // Samples in the target format, allocated with SDL_malloc and owned by whoever holds them.
    struct Samples {
        Uint8* data = nullptr;  // null when the conversion failed
        Uint32 bytes = 0;
    };

    // Reads `wav` and sets its conversion to `target` up; null, with `error` saying why, when the
    // data cannot be read. Main thread.
    static std::shared_ptr<ClipConversion> Read(std::span<const std::uint8_t> wav, const Target& target,
                                                std::string& error);
    // Returns once no conversion runs or waits on a worker: SDL frees what its converter shares
    // when its audio closes. Main thread.
    static void WaitForWorkers();

    ClipConversion() = default;
    ~ClipConversion();
    ClipConversion(const ClipConversion&) = delete;
    ClipConversion& operator=(const ClipConversion&) = delete;

    // Seconds of sound read, before any conversion.
    double Seconds() const { return _seconds; }
    // Whether Run or RunOnWorker was called.
    bool Started() const { return _started; }
    // Converts on the calling thread; a failure is logged with `what` in front. Main thread, once.
    void Run(const std::string& what);
    // Run on a worker. Main thread, once.
    static void RunOnWorker(std::shared_ptr<ClipConversion> conversion, std::string what);
    bool IsDone() const;
    // Waits for the conversion to end and hands its samples over, once; later calls give none.
    Samples Take();

private:
    void Convert(const std::string& what);

    SDL_AudioCVT _cvt{};  // the read samples in _cvt.buf until converted; the converter's alone meanwhile
    double _seconds = 0;
    bool _started = false;  // main thread only
    mutable std::mutex _mutex;
    std::condition_variable _finished;
    bool _done = false;  // guarded by _mutex, like _samples
    Samples _samples;
};

}  // namespace engine::internal
