// Save writes on the kept "app.db" connection of a registered player: one setMoney, one
// group of five writes, and the same group with two key-value sets, each as the mean wall
// time of a call. Prints them as shares of a 1/60 s frame on its last line
// (write=N% group=N% group_kv=N%).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/MeanTimeReporter.h"
#include "engine/platform/KeyValueStore.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMinRunSeconds = 0.3;  // per benchmark, keeps the program short

std::unique_ptr<testing_support::Harness> registeredPlayer() {
    auto harness = std::make_unique<testing_support::Harness>();
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    return harness;
}

void BM_SetMoney(benchmark::State& state) {
    auto harness = registeredPlayer();
    int money = 0;
    for (auto _ : state) Util::setMoney(++money);
}
BENCHMARK(BM_SetMoney)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_GroupOfFive(benchmark::State& state) {
    auto harness = registeredPlayer();
    int n = 0;
    for (auto _ : state) {
        ++n;
        Util::transaction([n] {
            Util::setMoney(n);
            Util::setSyakin(n);
            Util::setGoldWing(n);
            Util::setTotalReturnMoney(n);
            Util::setRenzokuHensai(n);
        });
    }
}
BENCHMARK(BM_GroupOfFive)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_GroupOfFiveWithKeyValueSets(benchmark::State& state) {
    auto harness = registeredPlayer();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    int n = 0;
    for (auto _ : state) {
        ++n;
        Util::transaction([n, store] {
            Util::setMoney(n);
            Util::setSyakin(n);
            Util::setGoldWing(n);
            Util::setTotalReturnMoney(n);
            Util::setRenzokuHensai(n);
            store->setIntegerForKey("bench_first", n);
            store->setIntegerForKey("bench_second", n);
        });
    }
}
BENCHMARK(BM_GroupOfFiveWithKeyValueSets)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter write;
    benchmark::RunSpecifiedBenchmarks(&write, "BM_SetMoney");
    MeanTimeReporter group;
    benchmark::RunSpecifiedBenchmarks(&group, "BM_GroupOfFive/");
    MeanTimeReporter groupWithSets;
    benchmark::RunSpecifiedBenchmarks(&groupWithSets, "BM_GroupOfFiveWithKeyValueSets");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::printf("write=%.2f%% group=%.2f%% group_kv=%.2f%%\n",
                100.0 * write.meanSeconds() / kFrameSeconds,
                100.0 * group.meanSeconds() / kFrameSeconds,
                100.0 * groupWithSets.meanSeconds() / kFrameSeconds);
    return 0;
}
