// The pay press of the repayment day on a registered player's "app.db": the typed amount's
// checks, the payment's reads and writes in their one group and the hand-over keys, as the
// mean wall time of a press (drawing left out), against one setMoney. Prints the press as
// a share of a 1/60 s frame and its ratio to the setMoney on its last line
// (share=N% ratio=N).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/MeanTimeReporter.h"
#include "repayment/HensaiResultType.h"
#include "room/HensaiRules.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMinRunSeconds = 0.3;  // per benchmark, keeps the program short
constexpr int kPlenty = 2000000000;     // money and debt for every press of the run
constexpr int kLevel = 1;               // the smallest monthly amount
constexpr int kDue = 5000;

std::unique_ptr<testing_support::Harness> registeredPlayer() {
    auto harness = std::make_unique<testing_support::Harness>();
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    Util::setLevel(kLevel);
    Util::setMoney(kPlenty);
    Util::setSyakin(kPlenty);
    return harness;
}

void BM_SetMoney(benchmark::State& state) {
    auto harness = registeredPlayer();
    int money = 0;
    for (auto _ : state) Util::setMoney(++money);
}
BENCHMARK(BM_SetMoney)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_PayPress(benchmark::State& state) {
    auto harness = registeredPlayer();
    for (auto _ : state) {
        const HensaiRules::AmountCheck check =
            HensaiRules::checkAmount("5000", kDue, Util::getMoney(), Util::getSyakin());
        benchmark::DoNotOptimize(HensaiRules::pay(HensaiResultType::kPaidWithMoney, check.amount));
    }
}
BENCHMARK(BM_PayPress)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter write;
    benchmark::RunSpecifiedBenchmarks(&write, "BM_SetMoney");
    MeanTimeReporter press;
    benchmark::RunSpecifiedBenchmarks(&press, "BM_PayPress");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::printf("share=%.2f%% ratio=%.2f\n", 100.0 * press.meanSeconds() / kFrameSeconds,
                write.meanSeconds() > 0 ? press.meanSeconds() / write.meanSeconds() : 0.0);
    return 0;
}
