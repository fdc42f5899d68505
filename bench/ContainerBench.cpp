// Cost of resolving services that already exist: what every injected field and method pays.
#include <benchmark/benchmark.h>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"

namespace {

class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
class ISecond {
public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};
class Service final : public IFirst, public ISecond {
public:
    int First() const override { return 1; }
    int Second() const override { return 2; }
};

class ServiceComponent final : public engine::Component, public IFirst {
    ENGINE_CLASS(ServiceComponent, engine::Component)
public:
    int First() const override { return 3; }

private:
    static void Reflect(engine::ClassBuilder<ServiceComponent>&) {}
};

// A few unrelated bindings, so that the lookup does not run on an empty table.
template <int N>
class Filler {};

template <int N>
void BindFillers(engine::DiContainer& c) {
    if constexpr (N > 0) {
        c.Bind<Filler<N>>();
        BindFillers<N - 1>(c);
    }
}

void BM_ResolvePlainService(benchmark::State& state) {
    engine::World world;
    engine::DiContainer c(world);
    BindFillers<16>(c);
    c.BindInterfacesAndSelfTo<Service, IFirst, ISecond>().NonLazy();
    c.CompleteInstallation();
    for (auto _ : state) benchmark::DoNotOptimize(c.Resolve<ISecond>());
}
BENCHMARK(BM_ResolvePlainService);

// Through the ServiceResolver interface, as the class tables' injection points call it.
void BM_ResolveThroughResolverInterface(benchmark::State& state) {
    engine::World world;
    engine::DiContainer c(world);
    BindFillers<16>(c);
    c.BindInterfacesAndSelfTo<Service, IFirst, ISecond>().NonLazy();
    c.CompleteInstallation();
    engine::ServiceResolver& resolver = c;
    const std::type_index type = typeid(ISecond);
    for (auto _ : state) benchmark::DoNotOptimize(resolver.Resolve(type));
}
BENCHMARK(BM_ResolveThroughResolverInterface);

// A component service also checks that its instance is still alive.
void BM_ResolveComponentService(benchmark::State& state) {
    engine::World world;
    engine::DiContainer c(world);
    BindFillers<16>(c);
    c.Bind<IFirst>().To<ServiceComponent>().FromNewComponentOnNewObject().NonLazy();
    c.CompleteInstallation();
    for (auto _ : state) benchmark::DoNotOptimize(c.Resolve<IFirst>());
}
BENCHMARK(BM_ResolveComponentService);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
