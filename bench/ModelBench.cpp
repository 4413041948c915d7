// The cost of models where headless runs pay it: reading Santa's file once, and posing him for
// something hung on his hand every frame (a blend of two clips on the base layer and the sack's arms
// over it). Goal: a pose in at most 10 µs, so a few attachments keep a headless frame far inside
// the 50 µs that 20,000 frames per second allow.

#include "platform/model/ModelFileReader.h"
#include "platform/model/ModelPose.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

namespace {

const char* const kSanta = SE_ASSETS_DIR "/models/santa_red.glb";

void ReadSantasFile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ModelFileReader::load(kSanta, "santa_red.glb"));
    }
}
BENCHMARK(ReadSantasFile)->Unit(benchmark::kMillisecond);

void PoseSantaWalkingWithTheSack(benchmark::State& state) {
    auto santa =
        std::make_shared<const engine::Model>(engine::ModelFileReader::load(kSanta, "santa_red.glb"));
    engine::ModelPose pose(santa, -1);
    const int hand = santa->findNode("Hand.R");
    std::vector<std::string_view> missing;
    double time = 0.0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        const std::vector<engine::ClipPlay> walking = {{"Idle", time, true, true, 0.4f, true},
                                                       {"Walk", time, true, true, 0.6f, true}};
        const std::vector<engine::ClipPlay> carrying = {{"Carrying Sack", time, false, true, 1.0f, true}};
        pose.setRest();
        pose.applyLayer(walking, missing);
        pose.applyLayer(carrying, missing);
        pose.finish();
        benchmark::DoNotOptimize(pose.matrix(hand));
    }
    if (!missing.empty()) {
        state.SkipWithError("santa_red.glb lacks a clip the benchmark plays");
    }
}
BENCHMARK(PoseSantaWalkingWithTheSack)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
