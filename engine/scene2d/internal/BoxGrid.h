#pragma once
// The broad phase of the point queries: axis-aligned boxes in square grids, one grid for every
// power-of-two cell size. A box sits in the grid whose cells are the smallest at least as large as
// the box, so in at most 2 × 2 of its cells, and a point looks into one cell of each grid in use:
// the cost of a query does not grow with the boxes elsewhere (a tree's does, with its depth), and
// a box moved within its cells is updated in place. Edges belong to the box. Main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::detail {

class BoxGrid {
public:
    struct Box {
        Vector2 lower, upper;
        bool operator==(const Box&) const = default;
    };

    // A finite box (lower ≤ upper) for `item`; returns its id.
    int Add(const Box& box, void* item);
    void Move(int id, const Box& box);
    void Remove(int id);
    int Count() const { return _count; }

    // Calls visit(item) for each box that holds the point, each once, in no order.
    template <class Visit>
    void Query(Vector2 point, Visit&& visit) const {
        for (int level : _levelsInUse) {
            auto cell = _cells.find(CellOf(level, point.x, point.y));
            if (cell == _cells.end()) continue;
            for (const Entry& e : cell->second)
                if (point.x >= e.box.lower.x && point.y >= e.box.lower.y && point.x <= e.box.upper.x &&
                    point.y <= e.box.upper.y)
                    visit(e.item);
        }
    }

private:
    struct Key {
        std::int64_t x = 0, y = 0;
        int level = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Box box;
        void* item;
        int id;
    };
    // Where a box sits: its grid and the range of cells it covers there.
    struct Span {
        int level = 0;
        std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Span&) const = default;
    };
    struct Placed {
        Box box;
        void* item = nullptr;
        Span span;
        bool used = false;
    };

    static Span SpanOf(const Box& box);
    static Key CellOf(int level, float x, float y);
    void Insert(int id);
    void Erase(int id);

    std::unordered_map<Key, std::vector<Entry>, KeyHash> _cells;
    std::vector<Placed> _placed;  // by id
    std::vector<int> _freeIds;
    std::vector<int> _levelCounts;  // boxes in each grid, by level - MIN_LEVEL
    std::vector<int> _levelsInUse;
    int _count = 0;
};

}  // namespace engine::detail
