// Per-frame costs of the engine core: updating components, resuming routines, copying templates.
#include <benchmark/benchmark.h>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

// Measures three loads on a World stepped by a fixed 0.016 seconds: Spinner updates, routines that
// wait one frame at a time, and copies of a template tree of Spinners. Each benchmark fills its
// own world before the timed loop, so building the load stays out of the result. The per-item
// counters divide the measured time by items and iterations, which gives seconds that the console
// prints with a prefix such as n.
class Spinner : public engine::Component {
    ENGINE_CLASS(Spinner, engine::Component)
public:
    float angle = 0;
    float speed = 90;
    engine::Handle<Spinner> next;
    void Update() override { angle += speed * static_cast<float>(engine::Time::DeltaTime()); }

private:
    static void Reflect(engine::ClassBuilder<Spinner>& b) {
        b.Field("angle", &Spinner::angle).Field("speed", &Spinner::speed).Field("next", &Spinner::next);
    }
};

class Holder : public engine::Component {
    ENGINE_CLASS(Holder, engine::Component)
private:
    static void Reflect(engine::ClassBuilder<Holder>&) {}
};

void UpdateComponents(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("s")->AddComponent<Spinner>();
    // One untimed step, so that work done only on the components' first frame is not measured.
    world.Step(0.016);
    for (auto _ : state) world.Step(0.016);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(UpdateComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Never finishes, so every step has all the routines to resume. The coroutine keeps the reference,
// not the value: the int must be alive whenever a step resumes it.
engine::Routine Waiting(int& ticks) {
    while (true) {
        ++ticks;
        co_await engine::WaitForNextFrame();
    }
}

void ResumeRoutines(benchmark::State& state) {
    engine::World world;
    auto* holder = world.CreateObject("holder")->AddComponent<Holder>();
    const int n = static_cast<int>(state.range(0));
    int ticks = 0;
    for (int i = 0; i < n; ++i) holder->StartRoutine(Waiting(ticks));
    for (auto _ : state) world.Step(0.016);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(ResumeRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void InstantiateTemplate(benchmark::State& state) {
    engine::World world;
    engine::SceneObject* root = world.CreateTemplateRoot("template");
    const int n = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners;
    // Starts at 1 because the root is the first of the n objects. Parts 1 to 9 become the root's
    // children and the rest are spread over those nine: with n = 100, parts 10 to 99 give each
    // child ten of its own.
    for (int i = 1; i < n; ++i) {
        engine::SceneObject* parent = i < 10 ? root : root->GetTransform().GetChild(i % 9)->GetSceneObject();
        auto* s = world.CreateObject("part", parent)->AddComponent<Spinner>();
        // Chains each part to the one before, so the copied tree holds references between its own
        // objects.
        if (!spinners.empty()) s->next = spinners.back();
        spinners.push_back(s);
    }
    for (auto _ : state) {
        engine::SceneObject* copy = world.Instantiate(*root);
        // Destroyed within the iteration so that copies do not pile up; removal and the step are
        // part of the time per object.
        world.Destroy(copy);
        world.Step(0.016);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(InstantiateTemplate)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
