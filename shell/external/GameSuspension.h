#pragma once
// Stops game time and silences sound while anyone holds it, and puts both back as they were when
// the last holder lets go. Sound is silenced through the master volume, which nothing else sets,
// so the player's sound and music switches and the ads layer's own pause stay untouched. Main
// thread only.
#include <vector>

namespace shell {

class GameSuspension {
public:
    // Any object's address, used only as a key.
    using Holder = const void*;

    GameSuspension() = default;
    GameSuspension(const GameSuspension&) = delete;
    GameSuspension& operator=(const GameSuspension&) = delete;
    // Lets go of whatever is still held.
    ~GameSuspension();

    // Holding twice with one key holds once.
    void Hold(Holder holder);
    // Nothing for a key that holds nothing.
    void Release(Holder holder);
    void ReleaseAll();
    bool IsHeld() const { return !_holders.empty(); }
    bool IsHeldBy(Holder holder) const;

private:
    std::vector<Holder> _holders;
    double _timeScaleBefore = 1;
    float _masterVolumeBefore = 1;
};

}  // namespace shell
