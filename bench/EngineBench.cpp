// One engine frame over scenes of 100, 1,000 and 10,000 objects, each with one component that does
// nothing: the cost the engine itself adds to every frame.

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Idle>&) {}

protected:
    void onFrame() override {}
};

void EngineFrame(benchmark::State& state) {
    engine::TypeRegistry::global().add<Idle>();
    engine::Engine engine;
    engine.scenes().createScene("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        engine.scenes().createObject("Object").addComponent<Idle>();
    }
    engine.frame(1.0f / 60.0f); // first frame runs onStart
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
