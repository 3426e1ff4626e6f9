/*
 * Runs a reading function in a forked child, so that a crash, a hang or runaway memory use there
 * does not take down the calling process. The child limits its address space, reads, and writes
 * the serialised model into a pipe. The parent collects the bytes until the pipe ends or the time
 * is up, reaps the child, and turns the outcome into a model or a problem.
 */
#include "ModelSandbox.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

// The address space the process maps already: libraries, the engine, Qt.
rlim_t mappedBytes() {
    // The first number in statm is the size of the whole address space in pages: 1000 pages of
    // 4096 bytes are 4096000 bytes.
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void readInChild(int fd, const std::function<ModelData()>& read, unsigned memoryMiB) {
    // AddressSanitizer reserves terabytes of address space: under it only the time is limited.
    if (!addressSanitizer) {
        // The limit covers what the child inherited through fork as well, so the allowance is
        // added to it: 2048 MiB mapped and 1024 allowed make 3072.
        const rlim_t limit = mappedBytes() + (rlim_t(memoryMiB) << 20);
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
    }
    ModelData model;
    try {
        model = read();
    } catch (const std::bad_alloc&) {
        model = {};
        model.problem = outOfMemoryProblem;
    }
    const std::string bytes = serialise(model);
    if (FILE* out = fdopen(fd, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fflush(out);
    }
    // No exit handlers: they belong to the parent.
    _exit(0);
}

ModelData refused(const std::string& problem) {
    ModelData model;
    model.problem = problem;
    return model;
}

} // namespace

ModelData readWithinLimits(const std::function<ModelData()>& read, const ReadLimits& limits) {
    int fds[2];
    if (pipe(fds) != 0)
        return refused("cannot be read: no pipe to a reading process");
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return refused("cannot be read: no process to read it in");
    }
    if (child == 0) {
        close(fds[0]);
        readInChild(fds[1], read, limits.memoryMiB);
    }
    // While the parent held a writing end of its own, the pipe would never report its end.
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    std::string bytes;
    bool late = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            late = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        // When this wait runs out, the loop goes round and the check at its top kills the child.
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[1 << 16];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Emptying the pipe before waiting for the child matters: a model larger than the pipe's
        // buffer would block the child in its write, and both would wait forever.
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child in every case, also after a kill, so that no zombie remains.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (late)
        return refused("takes more than " + std::to_string(limits.seconds) +
                       " s to read: it is damaged or too complex for a kit");
    ModelData model;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && deserialise(bytes, model)) {
        // The child reports only that memory ran out; the limit is filled in here.
        if (model.problem == outOfMemoryProblem)
            model.problem = "needs more than " + std::to_string(limits.memoryMiB) +
                            " MiB of memory to read: it is damaged or too large for a kit";
        return model;
    }
    return refused("made the model reader fail (it is damaged): " +
                   std::string(WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "no answer"));
}
