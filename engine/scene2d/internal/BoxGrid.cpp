/*
 * Stores boxes in a hash map of grid cells, keyed by cell and level, so that a point lookup reads
 * one cell per level in use. SpanOf picks the level from the box's size, Insert copies the box
 * into each cell of that span, and Erase finds the copies again through the span kept in _placed.
 * The stored span must therefore match the occupied cells whenever Erase runs. Ids are indices
 * into _placed and are handed out again after Remove, so a caller must drop an id once it has
 * removed it.
 */
#include "engine/scene2d/internal/BoxGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail {
namespace {

// Cells from 2⁻²⁴ units (smaller boxes share them) to 2⁶⁰, beyond any finite float box's size.
constexpr int MIN_LEVEL = -24;
constexpr int MAX_LEVEL = 60;
// Cell indices stay in range for any float coordinate; clamped cells only hold more boxes.
constexpr double MAX_INDEX = 4.0e18;

std::int64_t IndexOf(int level, float v) {
    // Divides by the cell size, 2^level. Rounding down rather than toward zero keeps cells around
    // the origin apart: at level 1, -0.5 falls in cell -1 and 0.5 in cell 0.
    const double i = std::floor(std::ldexp(static_cast<double>(v), -level));
    // Clamped while still a double, because converting a value outside the 64-bit range is
    // undefined.
    return static_cast<std::int64_t>(std::clamp(i, -MAX_INDEX, MAX_INDEX));
}

}  // namespace

std::size_t BoxGrid::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4FULL + static_cast<std::uint64_t>(k.level);
    h ^= h >> 29;
    return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ULL ^ (h >> 32));
}

BoxGrid::Key BoxGrid::CellOf(int level, float x, float y) {
    return {IndexOf(level, x), IndexOf(level, y), level};
}

BoxGrid::Span BoxGrid::SpanOf(const Box& box) {
    const float extent = std::max(box.upper.x - box.lower.x, box.upper.y - box.lower.y);
    int level = MIN_LEVEL;
    if (extent > 0) {
        int exponent = 0;
        // An extent of 3 gives exponent 2, so cells of 4; an extent of exactly 4 gives 3, so cells
        // of 8. Being smaller than a cell, the box touches at most two along each axis.
        std::frexp(extent, &exponent);  // extent < 2^exponent
        level = std::clamp(exponent, MIN_LEVEL, MAX_LEVEL);
    }
    return {level, IndexOf(level, box.lower.x), IndexOf(level, box.lower.y), IndexOf(level, box.upper.x),
            IndexOf(level, box.upper.y)};
}

int BoxGrid::Add(const Box& box, void* item) {
    int id;
    if (_freeIds.empty()) {
        id = static_cast<int>(_placed.size());
        _placed.emplace_back();
    } else {
        id = _freeIds.back();
        _freeIds.pop_back();
    }
    Placed& p = _placed[static_cast<std::size_t>(id)];
    p.box = box;
    p.item = item;
    p.span = SpanOf(box);
    p.used = true;
    Insert(id);
    ++_count;
    return id;
}

void BoxGrid::Move(int id, const Box& box) {
    Placed& p = _placed[static_cast<std::size_t>(id)];
    assert(p.used);
    if (box == p.box) return;
    const Span span = SpanOf(box);
    if (!(span == p.span)) {
        // Erase reads the old span from _placed, so it has to run before the new one is stored.
        Erase(id);
        p.box = box;
        p.span = span;
        Insert(id);
        return;
    }
    p.box = box;
    // The cells are the same, and each already has an entry for this id, so the copies are
    // overwritten and the lookup creates no cell.
    for (std::int64_t x = span.x0; x <= span.x1; ++x)
        for (std::int64_t y = span.y0; y <= span.y1; ++y)
            for (Entry& e : _cells[{x, y, span.level}])
                if (e.id == id) e.box = box;
}

void BoxGrid::Remove(int id) {
    Placed& p = _placed[static_cast<std::size_t>(id)];
    assert(p.used);
    Erase(id);
    // Clearing the used flag lets the asserts catch a removed id in debug builds, until Add hands
    // it out again.
    p = Placed{};
    _freeIds.push_back(id);
    --_count;
}

void BoxGrid::Insert(int id) {
    const Placed& p = _placed[static_cast<std::size_t>(id)];
    const Span& s = p.span;
    for (std::int64_t x = s.x0; x <= s.x1; ++x)
        for (std::int64_t y = s.y0; y <= s.y1; ++y) _cells[{x, y, s.level}].push_back({p.box, p.item, id});
    if (_levelCounts.empty()) _levelCounts.assign(MAX_LEVEL - MIN_LEVEL + 1, 0);
    // A level joins the list that Query walks with its first box and leaves it in Erase with its
    // last, so empty grids cost a query nothing.
    if (_levelCounts[static_cast<std::size_t>(s.level - MIN_LEVEL)]++ == 0) _levelsInUse.push_back(s.level);
}

void BoxGrid::Erase(int id) {
    const Span& s = _placed[static_cast<std::size_t>(id)].span;
    for (std::int64_t x = s.x0; x <= s.x1; ++x)
        for (std::int64_t y = s.y0; y <= s.y1; ++y) {
            auto cell = _cells.find({x, y, s.level});
            assert(cell != _cells.end());
            std::vector<Entry>& entries = cell->second;
            // Found without a check, since Insert put an entry in every cell of the span. The last
            // entry then fills the gap, as order within a cell does not matter.
            auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
            *it = entries.back();
            entries.pop_back();
            // Cells left empty go, or a scene that keeps moving would leave a trail of them.
            if (entries.empty()) _cells.erase(cell);
        }
    if (--_levelCounts[static_cast<std::size_t>(s.level - MIN_LEVEL)] == 0)
        std::erase(_levelsInUse, s.level);
}

}  // namespace engine::detail
