#include "tests/support/KilledWriter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "state/SaveDatabase.h"

namespace testing_support {

KilledWriter runAndKill(const std::function<void(int reportFd)>& writer, std::mt19937& random,
                        int maxMicros) {
    KilledWriter result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        writer(fds[1]);
        _exit(1);  // a writer never returns
    }
    close(fds[1]);
    int value = 0;
    result.started = read(fds[0], &value, sizeof value) == ssize_t(sizeof value);
    result.lastReported = value;
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicros)(random)));
    kill(child, SIGKILL);
    int status = 0;
    result.killed = waitpid(child, &status, 0) == child && WIFSIGNALED(status);
    while (read(fds[0], &value, sizeof value) == ssize_t(sizeof value)) result.lastReported = value;
    close(fds[0]);
    return result;
}

KilledEvent runKilledAtWrite(const std::function<void()>& event, int killAt) {
    KilledEvent result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        int writes = 0;
        SaveDatabase::setWriteHook([&writes, killAt, fd = fds[1]] {
            ++writes;
            if (write(fd, &writes, sizeof writes) != ssize_t(sizeof writes)) _exit(1);
            if (writes == killAt) kill(getpid(), SIGKILL);
        });
        event();
        _exit(0);
    }
    close(fds[1]);
    int value = 0;
    while (read(fds[0], &value, sizeof value) == ssize_t(sizeof value)) result.writes = value;
    close(fds[0]);
    int status = 0;
    result.ended = waitpid(child, &status, 0) == child &&
                   (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    result.killed = result.ended && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

}  // namespace testing_support
