/*
 * Keeps delayed calls against a clock that the caller moves, and draws repeatable random numbers
 * from the run's seed. Advance sets the time, then TakeDue hands back the calls that are due,
 * split by thread, for the caller to run. Post counts its delay from the last Advance. StartRun
 * drops calls, random streams and sequence positions but leaves the clock alone; ResetClock does
 * the reverse.
 */
#include "sdk/world/AdWorldScheduler.h"

#include <algorithm>
#include <iterator>

namespace sdk::world {
namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

// Packs the three into separate bits: kind 2, network 1, format 3 give 0x20103. The mask keeps a
// negative format from spilling into the other fields; the network must fit 8 bits.
std::uint64_t AdWorldScheduler::StreamId(StreamKind kind, int network, int format) {
    return (static_cast<std::uint64_t>(kind) << 16) | (static_cast<std::uint64_t>(network) << 8) |
           static_cast<std::uint64_t>(format & 0xff);
}

void AdWorldScheduler::StartRun(std::uint64_t seed) {
    _seed = seed;
    _pending.clear();
    _streams.clear();
    _sequencePos.clear();
}

void AdWorldScheduler::ResetClock() {
    _now = 0;
    _nextSeq = 1;
}

double AdWorldScheduler::Advance(double realNowSeconds) {
    double shift = 0;
    // When the clock jumps back, pending calls move with it and keep their remaining wait: from 10
    // to 4, a call due at 12 becomes due at 6.
    if (realNowSeconds < _now) {
        shift = realNowSeconds - _now;
        for (Pending& p : _pending) p.due += shift;
    }
    _now = realNowSeconds;
    return shift;
}

AdWorldScheduler::Due AdWorldScheduler::TakeDue() {
    std::vector<Pending> due;
    auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                       [&](const Pending& p) { return p.due > _now + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_pending.end()));
    _pending.erase(split, _pending.end());
    // Calls due at the same time run in the order they were posted. The order holds within each of
    // the two lists, not between them.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    Due out;
    for (Pending& p : due) (p.onWorker ? out.worker : out.main).push_back(std::move(p.call));
    return out;
}

void AdWorldScheduler::Post(double delaySeconds, bool onWorker, std::function<void()> call) {
    if (!call) return;
    _pending.push_back(Pending{_now + std::max(0.0, delaySeconds), _nextSeq++, onWorker, std::move(call)});
}

// Each stream has its own generator, made at first use, so extra draws in one do not change
// another. The result is at least 0 and below 1.
double AdWorldScheduler::Uniform(std::uint64_t stream) {
    auto it = _streams.find(stream);
    if (it == _streams.end()) it = _streams.emplace(stream, std::mt19937_64(SplitMix(_seed ^ SplitMix(stream)))).first;
    // 53 random bits, the same on every platform (the standard distributions are not).
    return static_cast<double>(it->second() >> 11) * 0x1.0p-53;
}

// Only Any uses up a draw from the stream.
bool AdWorldScheduler::ChooseWorker(CallbackThread thread, std::uint64_t stream) {
    switch (thread) {
        case CallbackThread::Main: return false;
        case CallbackThread::Worker: return true;
        case CallbackThread::Any: return Uniform(stream) < 0.5;
    }
    return false;
}

bool AdWorldScheduler::ChooseWorkerFor(const AdWorldDescription& description, AdNetwork network, AdFormat format) {
    const NetworkBehaviour& n = description.Network(network);
    return ChooseWorker(n.Format(format).thread.value_or(n.thread),
                        StreamId(ThreadStream, static_cast<int>(network), static_cast<int>(format)));
}

std::size_t AdWorldScheduler::NextSequencePos(int network, int format) {
    return _sequencePos[{network, format}]++;
}

}  // namespace sdk::world
