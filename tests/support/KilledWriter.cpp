/*
 * Runs code in a forked child and learns how far it got from integers sent through a pipe. One
 * entry point kills the child from outside after a random delay, the other has the child kill
 * itself at a chosen write. The last integer read is the child's progress, and the wait status
 * tells how it ended.
 */
#include "tests/support/KilledWriter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "state/SaveDatabase.h"

namespace testing_support {
namespace {

// Forks a child that runs body with the write end of a pipe and then exits; the parent
// gets the child's id and the read end in readFd (-1 and no child when either failed).
pid_t forkWithPipe(const std::function<void(int writeFd)>& body, int& readFd) {
    readFd = -1;
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // process.
        _exit(0);
    }
    // The parent must give up its own write end, or its reads would never see end of file after
    // the child dies.
    close(fds[1]);
    readFd = fds[0];
    return child;
}

}  // namespace

KilledWriter runAndKill(const std::function<void(int reportFd)>& writer, std::mt19937& random,
                        int maxMicros) {
    KilledWriter result;
    int readFd = -1;
    const pid_t child = forkWithPipe(
        [&writer](int fd) {
            writer(fd);
            _exit(1);  // a writer never returns
        },
        readFd);
    if (child < 0) return result;
    int value = 0;
    // Blocks until the first report. A child that ends without reporting gives end of file, so
    // started stays false.
    result.started = read(readFd, &value, sizeof value) == ssize_t(sizeof value);
    result.lastReported = value;
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicros)(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Reports sent before the kill stay in the pipe, so they are drained after the child is gone.
    // If 1 was read first and 40 was sent last, lastReported becomes 40.
    result.killed = waitpid(child, &status, 0) == child && WIFSIGNALED(status);
    while (read(readFd, &value, sizeof value) == ssize_t(sizeof value)) result.lastReported = value;
    close(readFd);
    return result;
}

KilledEvent runKilledAtWrite(const std::function<void()>& event, int killAt) {
    KilledEvent result;
    int readFd = -1;
    const pid_t child = forkWithPipe(
        [&event, killAt](int fd) {
            int writes = 0;
            // The hook is set after the fork, so the parent's SaveDatabase is unaffected.
            SaveDatabase::setWriteHook([&writes, killAt, fd] {
                ++writes;
                if (write(fd, &writes, sizeof writes) != ssize_t(sizeof writes)) _exit(1);
                // The count is sent before the kill: with killAt 3 the parent reads 1, 2, 3 and
                // writes is 3. Counting starts at 1, so 0 never matches.
                if (writes == killAt) kill(getpid(), SIGKILL);
            });
            event();
        },
        readFd);
    if (child < 0) return result;
    // Reading to end of file comes before waitpid, because a child blocked on a full pipe would
    // never exit.
    int value = 0;
    while (read(readFd, &value, sizeof value) == ssize_t(sizeof value)) result.writes = value;
    close(readFd);
    int status = 0;
    result.ended = waitpid(child, &status, 0) == child &&
                   (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    // Death by another signal counts as ended but not as killed.
    result.killed = result.ended && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

}  // namespace testing_support
