#pragma once
// Time in the ad world and the calls waiting for it, with the seeded random streams that decide
// one run: what each draw gives and on which thread a callback comes. Not locked: the ad world
// holds its lock around every call.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "sdk/world/AdWorldDescription.h"

namespace sdk::world {

class AdWorldScheduler {
public:
    // Random streams, one per purpose, network and format, so that what one format draws does not
    // shift what another gets when callbacks interleave differently.
    enum StreamKind : std::uint64_t { LoadStream = 1, LatencyStream, ThreadStream, OpenStream };
    static std::uint64_t StreamId(StreamKind kind, int network, int format);

    // The calls that are due, in time order: those for the main thread and those for the worker.
    struct Due {
        std::vector<std::function<void()>> main;
        std::vector<std::function<void()>> worker;
    };

    // A new run: nothing pending, the streams seeded afresh from `seed`. The clock stays.
    void StartRun(std::uint64_t seed);
    void ResetClock();
    // Moves the clock to `realNowSeconds`; a clock that went back moves everything pending back
    // by the same amount. Returns that shift (negative), or 0.
    double Advance(double realNowSeconds);
    Due TakeDue();
    double Now() const { return _now; }
    std::size_t PendingCount() const { return _pending.size(); }

    // Runs `call` `delaySeconds` from now; nothing for an empty call.
    void Post(double delaySeconds, bool onWorker, std::function<void()> call);

    // Uniform in [0, 1), the same on every platform.
    double Uniform(std::uint64_t stream);
    bool ChooseWorker(CallbackThread thread, std::uint64_t stream);
    // The thread of that network's format callbacks (the format's own, else the network's).
    bool ChooseWorkerFor(const AdWorldDescription& description, AdNetwork network, AdFormat format);
    // The next entry of a fill sequence for (network, format): its position, counted up.
    std::size_t NextSequencePos(int network, int format);

private:
    struct Pending {
        double due = 0;
        std::uint64_t seq = 0;
        bool onWorker = false;
        std::function<void()> call;
    };

    std::uint64_t _seed = 0;
    double _now = 0;
    std::uint64_t _nextSeq = 1;
    std::vector<Pending> _pending;
    std::map<std::uint64_t, std::mt19937_64> _streams;
    std::map<std::pair<int, int>, std::size_t> _sequencePos;  // (network, format) → next sequence entry
};

}  // namespace sdk::world
