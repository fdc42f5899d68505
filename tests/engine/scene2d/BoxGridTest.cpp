/*
 * Checks a spatial grid that answers which stored boxes hold a point. A small fixed scene pins
 * down how edges, single points and lines count; a randomised run then keeps a plain list of boxes
 * beside the grid, applies the same adds, moves and removals to both, and compares each query with
 * a scan of the list. Items are small integers carried in the grid's pointers, so results compare
 * as sorted numbers.
 */
#include "engine/scene2d/internal/BoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using engine::Vector2;
using engine::detail::BoxGrid;

namespace {

// Sorted because the order of the grid's answers is not under test. Duplicates are kept, so a box
// reported from two cells shows as {1, 1} and fails the comparison.
std::vector<int> Found(const BoxGrid& grid, Vector2 p) {
    std::vector<int> found;
    grid.Query(p, [&](void* item) { found.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(item))); });
    std::sort(found.begin(), found.end());
    return found;
}

// The pointer is only a carrier for the number and must never be dereferenced.
void* Item(int i) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(i)); }

// Edges and corners belong to the box, whichever cells they fall in; each box is found once
// however many cells it covers.
TEST(BoxGridTest, EdgesCountAndEachBoxIsFoundOnce) {
    BoxGrid grid;
    grid.Add({{-1, -1}, {1, 1}}, Item(1));      // 2 units: in 2 × 2 cells of its grid
    grid.Add({{0, 0}, {0, 0}}, Item(2));        // a single point
    grid.Add({{-3, 0.5f}, {-1, 0.5f}}, Item(3));  // a line
    struct Case {
        Vector2 point;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 2}},         {{1, 1}, {1}},      {{-1, -1}, {1}},   {{1, -1}, {1}},
        {{1.0001f, 0}, {}},       {{-1, 0.5f}, {1, 3}}, {{-2, 0.5f}, {3}}, {{-2, 0.5001f}, {}},
        {{0, -1.0001f}, {}},      {{-3, 0.5f}, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(grid, c.point), c.expected) << "(" << c.point.x << ", " << c.point.y << ")";
}

struct MixCase {
    const char* name;
    // Both must be above zero, since their logarithms are taken.
    float smallest, largest;  // box sizes, spread evenly in logarithm
    float field;              // boxes and points within ±field
};

class BoxGridMixTest : public ::testing::TestWithParam<MixCase> {};

// Boxes of many sizes added, moved a little (within their cells) or far (to other cells and
// grids), removed and their ids reused: every point finds exactly the boxes that hold it.
TEST_P(BoxGridMixTest, FindsWhatTestingEveryBoxFinds) {
    const MixCase& param = GetParam();
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto randomBox = [&] {
        // Drawing the logarithm gives small sizes the same weight as large ones: between 1e-4 and
        // 1e4 a plain uniform draw would put nine sizes in ten above 1000.
        Vector2 size{std::exp(uniform(std::log(param.smallest), std::log(param.largest))),
                     std::exp(uniform(std::log(param.smallest), std::log(param.largest)))};
        Vector2 lower{uniform(-param.field, param.field), uniform(-param.field, param.field)};
        return BoxGrid::Box{lower, lower + size};
    };
    BoxGrid grid;
    // The reference copy of one stored box: `id` is the handle that Add returned and that Move and
    // Remove take, `item` the number that queries report.
    struct Live {
        int item, id;
        BoxGrid::Box box;
    };
    std::vector<Live> live;
    int next = 0;
    int hits = 0;
    for (int round = 0; round < 300; ++round) {
        for (int k = 0; k < 8; ++k) {
            // Below 20 boxes the action is an add, so removals never empty the list and the
            // `random() % live.size()` picks never divide by zero.
            const int action = live.size() < 20 ? 0 : static_cast<int>(random() % 4);
            if (action == 0) {
                BoxGrid::Box box = randomBox();
                live.push_back({next, grid.Add(box, Item(next)), box});
                ++next;
            } else if (action == 1) {
                std::size_t i = random() % live.size();
                grid.Remove(live[i].id);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                Live& l = live[random() % live.size()];
                const Vector2 size = l.box.upper - l.box.lower;
                Vector2 shift = action == 2 ? size * uniform(-0.01f, 0.01f) : Vector2(uniform(-1, 1), uniform(-1, 1)) * param.field;
                // Action 2 shifts the box by at most 1% of its size; action 3 gives it a new place
                // and size under the same id.
                l.box = action == 2 ? BoxGrid::Box{l.box.lower + shift, l.box.upper + shift} : randomBox();
                grid.Move(l.id, l.box);
            }
        }
        ASSERT_EQ(grid.Count(), static_cast<int>(live.size()));
        for (int probe = 0; probe < 20; ++probe) {
            // Half the points on a box's corner or inside one.
            Vector2 p{uniform(-param.field, param.field), uniform(-param.field, param.field)};
            if (probe % 4 == 1) p = live[random() % live.size()].box.upper;
            if (probe % 4 == 3) {
                const BoxGrid::Box& b = live[random() % live.size()].box;
                p = {uniform(b.lower.x, b.upper.x), uniform(b.lower.y, b.upper.y)};
            }
            std::vector<int> expected;
            for (const Live& l : live)
                if (p.x >= l.box.lower.x && p.y >= l.box.lower.y && p.x <= l.box.upper.x && p.y <= l.box.upper.y)
                    expected.push_back(l.item);
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(Found(grid, p), expected) << "round " << round << ", (" << p.x << ", " << p.y << ")";
            hits += static_cast<int>(expected.size());
        }
    }
    // Of the 6,000 probes, 1,500 are a box's upper corner and 1,500 lie within a box, and each of
    // those hits at least the box it came from.
    EXPECT_GT(hits, 1000) << "too few hits for the comparison to mean much";
}

// Near 1e7 neighbouring floats are 1 apart, so in the last case corners get rounded and a box of
// size 0.1 can shrink to a point.
const MixCase MIX_CASES[] = {
    {"SimilarSizes", 0.5f, 2, 30},
    {"TinyToHuge", 1e-4f, 1e4f, 1e3f},
    {"FarFromTheOrigin", 0.1f, 10, 1e7f},
};

INSTANTIATE_TEST_SUITE_P(Sizes, BoxGridMixTest, ::testing::ValuesIn(MIX_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
