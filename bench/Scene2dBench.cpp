// Costs of the 2D scene: point queries against many colliders, the same when every collider moved
// or turned since the last query (each beside the same at 10 colliders, the change's own cost
// reported beside), and a headless phone frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/CircleCollider2D.h"
#include "engine/scene2d/Physics2D.h"
#include "engine/scene2d/PolygonCollider2D.h"
#include "engine/scene2d/SceneRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace {

using namespace engine;

// `n` colliders on a grid two units apart, ten to a parent as items sit under a doll: each group
// a block of 5 × 2 places with its parent at the block's middle. A third each boxes, circles and
// concave polygons.
std::vector<SceneObject*> BuildColliders(World& world, int n) {
    std::vector<SceneObject*> objects;
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    // Places in strips two rows high, column by column: ten in a row make a 5 × 2 block.
    auto place = [&](int i) {
        const int strip = i / (2 * side), along = i % (2 * side);
        return Vector3(2.0f * static_cast<float>(along / 2), 2.0f * static_cast<float>(2 * strip + along % 2), 0);
    };
    SceneObject* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) {
            Vector3 middle;
            const int members = std::min(10, n - i);
            for (int k = i; k < i + members; ++k) middle = middle + place(k) / static_cast<float>(members);
            parent = world.CreateObject("group");
            parent->GetTransform().SetPosition(middle);
        }
        SceneObject* o = world.CreateObject("item", parent);
        o->GetTransform().SetPosition(place(i));
        o->GetTransform().SetLocalRotation(static_cast<float>(i % 7) * 10);
        switch (i % 3) {
            case 0:
                o->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1});
                break;
            case 1:
                o->AddComponent<CircleCollider2D>()->SetRadius(0.7f);
                break;
            default:
                o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0},       {1, 0},    {1, 0.4f},
                                                                {0.4f, 0.4f}, {0.4f, 1}, {0, 1}});
        }
        objects.push_back(o);
    }
    return objects;
}

std::vector<Vector2> QueryPoints(int n) {
    const float extent = 2.0f * std::ceil(std::sqrt(n));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-1, extent);
    std::vector<Vector2> points(1024);
    for (Vector2& p : points) p = {along(random), along(random)};
    return points;
}

// What changed before each query: nothing, every group moved (the colliders' boxes follow), or
// every group turned about its own middle (boxes follow, shapes are rebuilt where queried).
enum class Change { None, Moved, Turned };

// A world of `n` colliders and the loop of one change and one query.
class QueryLoop {
public:
    QueryLoop(int n, Change change) : _change(change), _points(QueryPoints(n)) {
        BuildColliders(_world, n);
        Physics2D::OverlapPointAll({0, 0}, _hits);  // builds every collider once
        for (SceneObject* root : _world.RootObjects()) _rootPlaces.push_back(root->GetTransform().LocalPosition());
    }
    void Change() {
        if (_change == Change::None) return;
        _flip = !_flip;
        const std::vector<SceneObject*>& roots = _world.RootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            Transform& t = roots[i]->GetTransform();
            if (_change == Change::Moved)
                t.SetLocalPosition(_rootPlaces[i] + Vector3(_flip ? 0.01f : 0, 0, 0));
            else
                t.SetLocalRotation(_flip ? 1.0f : 0);
        }
    }
    void Query() {
        Physics2D::OverlapPointAll(_points[_next++ & 1023], _hits);
        _found += _hits.size();
    }
    std::size_t Found() const { return _found; }

private:
    World _world;
    enum Change _change;
    std::vector<Vector2> _points;
    std::vector<Vector3> _rootPlaces;
    std::vector<Collider2D*> _hits;
    std::size_t _next = 0, _found = 0;
    bool _flip = false;
};

using Clock = std::chrono::steady_clock;

double NsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Nanoseconds of the queries (and of the changes before them) over `steps`. Without a change the
// whole loop is timed at once; with one, each query is timed on its own so that the change
// (every group at 10,000 colliders, one at 10) is not counted as query time.
struct Timing {
    double queryNs = 0;
    double changeNs = 0;
};

Timing TimeSteps(QueryLoop& loop, Change change, int steps) {
    Timing t;
    if (change == Change::None) {
        const auto start = Clock::now();
        for (int i = 0; i < steps; ++i) loop.Query();
        t.queryNs = NsSince(start);
        return t;
    }
    for (int i = 0; i < steps; ++i) {
        const auto start = Clock::now();
        loop.Change();
        const auto queried = Clock::now();
        loop.Query();
        t.queryNs += NsSince(queried);
        t.changeNs += std::chrono::duration<double, std::nano>(queried - start).count();
    }
    return t;
}

// Nanoseconds per query at 10 colliders: the reference of the larger ones.
double ReferenceNs(Change change) {
    QueryLoop loop(10, change);
    constexpr int STEPS = 20000;
    const Timing t = TimeSteps(loop, change, STEPS);
    benchmark::DoNotOptimize(loop.Found());
    return t.queryNs / STEPS;
}

// Reports `ratio_to_10`: the time per query beside the same loop at 10 colliders, measured
// before and after in the same run (the machine is shared), and `change_ns`, the time of the
// change before each query (moving or turning every group).
void RunQueries(benchmark::State& state, Change change) {
    const int n = static_cast<int>(state.range(0));
    double referenceNs = ReferenceNs(change);
    double ownNs = 0, changeNs = 0;
    double hitsPerQuery = 0;
    {
        QueryLoop loop(n, change);
        if (change == Change::None) {
            const auto start = Clock::now();
            for (auto _ : state) loop.Query();
            ownNs = NsSince(start) / static_cast<double>(state.iterations());
        } else {
            for (auto _ : state) {
                const Timing t = TimeSteps(loop, change, 1);
                ownNs += t.queryNs;
                changeNs += t.changeNs;
                state.SetIterationTime(t.queryNs * 1e-9);
            }
            ownNs /= static_cast<double>(state.iterations());
            changeNs /= static_cast<double>(state.iterations());
            state.counters["change_ns"] = changeNs;
        }
        hitsPerQuery = static_cast<double>(loop.Found()) / static_cast<double>(state.iterations());
    }
    referenceNs = (referenceNs + ReferenceNs(change)) / 2;
    state.counters["hits_per_query"] = hitsPerQuery;
    state.counters["ns_at_10"] = referenceNs;
    state.counters["ratio_to_10"] = referenceNs > 0 ? ownNs / referenceNs : 0;
}

void PointQuery(benchmark::State& state) { RunQueries(state, Change::None); }
BENCHMARK(PointQuery)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// Every collider's parent moved since the last query; the query alone is timed.
void PointQueryAfterAllMoved(benchmark::State& state) { RunQueries(state, Change::Moved); }
BENCHMARK(PointQueryAfterAllMoved)->Arg(10)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kNanosecond);

// Every collider's parent turned since the last query; the query alone is timed.
void PointQueryAfterAllTurned(benchmark::State& state) { RunQueries(state, Change::Turned); }
BENCHMARK(PointQueryAfterAllTurned)->Arg(10)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kNanosecond);

// A phone frame: 100 sprites of 256 × 256 pixels, some turned, some half transparent.
void HeadlessFrame100Sprites(benchmark::State& state) {
    World world;
    auto device = RenderDevice::CreateHeadless(1080, 1920);
    if (!device) {
        state.SkipWithError("no headless device");
        return;
    }
    SceneObject* eye = world.CreateObject("camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>()->orthographicSize = 9.6f;  // 100 pixels per unit
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-5.4f, 5.4f), y(-9.6f, 9.6f), turn(0, 360);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int k = 0; k < 4; ++k) {
        Color32 c{static_cast<std::uint8_t>(60 * k), 120, static_cast<std::uint8_t>(255 - 60 * k), 255};
        sprites.push_back(Sprite::FromImage(std::make_shared<Image>(256, 256, c)));
    }
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = world.CreateObject("sprite");
        o->GetTransform().SetPosition({x(random), y(random), 0});
        if (i % 4 == 0) o->GetTransform().SetLocalRotation(turn(random));
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
        r->sortingOrder = i % 10;
        if (i % 5 == 0) r->color = {1, 1, 1, 0.5f};
    }
    SceneRenderer renderer;
    int drawn = 0;
    for (auto _ : state) {
        device->BeginFrame(Color::Black());
        drawn = renderer.Render(*device);
        device->EndFrame();
    }
    state.counters["sprites_drawn"] = drawn;
}
BENCHMARK(HeadlessFrame100Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
