// Runs a writer in a child process and kills it at a random moment: the writer reports
// each counter it has committed on the pipe it is given and never returns; or runs an
// event in a child process killed at one of its save statements. Used by the durability
// tests of the save files.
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

struct KilledEvent {
    bool ended = false;   // the child ended, by the kill or by finishing the event
    bool killed = false;  // it was killed before a statement
    int writes = 0;       // statements writing a save file that it began, or reached
};

// Runs an event in a child process that is killed just before the save-file write
// statement numbered killAt (from 1; 0: none, the event runs to its end); the statements
// are counted through SaveDatabase's write hook.
KilledEvent runKilledAtWrite(const std::function<void()>& event, int killAt);

}  // namespace testing_support
