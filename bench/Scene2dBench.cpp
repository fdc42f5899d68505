// Costs of the 2D scene: point queries against many colliders, the same when every collider moved
// or turned since the last query (each beside the same at 10 colliders), and a headless phone
// frame.
#include <benchmark/benchmark.h>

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

// `n` colliders on a grid two units apart, ten to a parent (as items sit under a doll), a third
// each boxes, circles and concave polygons.
std::vector<SceneObject*> BuildColliders(World& world, int n) {
    std::vector<SceneObject*> objects;
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    SceneObject* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) parent = world.CreateObject("group");
        SceneObject* o = world.CreateObject("item", parent);
        o->GetTransform().SetPosition({2.0f * (i % side), 2.0f * (i / side), 0});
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
// every group turned (boxes follow, shapes are rebuilt where queried).
enum class Change { None, Moved, Turned };

// A world of `n` colliders and the loop of one change and one query.
class QueryLoop {
public:
    QueryLoop(int n, Change change) : _change(change), _points(QueryPoints(n)) {
        BuildColliders(_world, n);
        Physics2D::OverlapPointAll({0, 0}, _hits);  // builds every collider once
    }
    void Step() {
        if (_change != Change::None) {
            _flip = !_flip;
            for (SceneObject* root : _world.RootObjects()) {
                if (_change == Change::Moved)
                    root->GetTransform().SetLocalPosition({_flip ? 0.01f : 0, 0, 0});
                else
                    root->GetTransform().SetLocalRotation(_flip ? 1.0f : 0);
            }
        }
        Physics2D::OverlapPointAll(_points[_next++ & 1023], _hits);
        _found += _hits.size();
    }
    std::size_t Found() const { return _found; }

private:
    World _world;
    Change _change;
    std::vector<Vector2> _points;
    std::vector<Collider2D*> _hits;
    std::size_t _next = 0, _found = 0;
    bool _flip = false;
};

// Nanoseconds per step of the loop at 10 colliders: the reference of the larger ones.
double ReferenceNs(Change change) {
    QueryLoop loop(10, change);
    constexpr int STEPS = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) loop.Step();
    benchmark::DoNotOptimize(loop.Found());
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / STEPS;
}

// Reports `ratio_to_10`: the time per query beside the same loop at 10 colliders, measured
// before and after in the same run (the machine is shared).
void RunQueries(benchmark::State& state, Change change) {
    const int n = static_cast<int>(state.range(0));
    double referenceNs = ReferenceNs(change);
    double ownNs = 0;
    double hitsPerQuery = 0;
    {
        QueryLoop loop(n, change);
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) loop.Step();
        ownNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
        hitsPerQuery = static_cast<double>(loop.Found()) / static_cast<double>(state.iterations());
    }
    referenceNs = (referenceNs + ReferenceNs(change)) / 2;
    state.counters["hits_per_query"] = hitsPerQuery;
    state.counters["ns_at_10"] = referenceNs;
    state.counters["ratio_to_10"] = referenceNs > 0 ? ownNs / referenceNs : 0;
}

void PointQuery(benchmark::State& state) { RunQueries(state, Change::None); }
BENCHMARK(PointQuery)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// Every collider's parent moved since the last query.
void PointQueryAfterAllMoved(benchmark::State& state) { RunQueries(state, Change::Moved); }
BENCHMARK(PointQueryAfterAllMoved)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every collider's parent turned since the last query.
void PointQueryAfterAllTurned(benchmark::State& state) { RunQueries(state, Change::Turned); }
BENCHMARK(PointQueryAfterAllTurned)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
