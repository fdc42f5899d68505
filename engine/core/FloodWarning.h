#pragma once
// One warning per flood instead of one per dropped item: the first drop is logged as it happens,
// the later ones are only counted and summed up in one line when the flood ends. Whoever drops
// decides when that is (the next delivery, the next frame). Not thread-safe: one owner's thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class FloodWarning {
public:
    // `what` opens every line, e.g. "HostPage: too many calls before the game could answer".
    explicit FloodWarning(std::string what);

    // One more item dropped: the first of a flood logs "<what>; <detail>", later ones are counted.
    void Dropped(std::string_view detail);
    // Ends the flood: "<what>; N more dropped" when drops were counted since the first; nothing
    // else. The next drop starts a new flood.
    void End();
    // Drops of the current flood, the logged one included.
    std::size_t Count() const { return _count; }

private:
    std::string _what;
    std::size_t _count = 0;
};

}  // namespace engine
