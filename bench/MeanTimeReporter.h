// A console reporter for the benchmark programs that also keeps the mean seconds per
// iteration of the last run, so the program can print its share line last. No colour codes,
// so that line stands alone.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

class MeanTimeReporter : public benchmark::ConsoleReporter {
public:
    MeanTimeReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                meanSeconds_ = run.real_accumulated_time / double(run.iterations);
    }
    double meanSeconds() const { return meanSeconds_; }

private:
    double meanSeconds_ = 0;  // of the last iteration run reported
};
