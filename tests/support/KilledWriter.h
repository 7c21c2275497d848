// Runs a writer in a child process and kills it at a random moment: the writer reports
// each counter it has committed on the pipe it is given and never returns. Used by the
// durability tests of the save files.
#pragma once

#include <functional>
#include <random>

namespace testing_support {

struct KilledWriter {
    bool started = false;  // the child reported at least once before the kill
    bool killed = false;   // it ended by the kill
    int lastReported = 0;  // the last counter it reported
};

// Forks, waits for the first report, lets the child run up to maxMicros more, kills it with
// SIGKILL and collects the reports it sent.
KilledWriter runAndKill(const std::function<void(int reportFd)>& writer, std::mt19937& random,
                        int maxMicros);

}  // namespace testing_support
