#include "shell/FileSaving.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The disk is set writing each step as soon as it is copied, rather than all of
// a large file at the fsync: the copy and the writing overlap.
constexpr std::size_t writebackStep = 1 << 20;

// Writes pieces in order, setting the disk writing each step as it goes.
class StepWriter {
public:
    explicit StepWriter(int fd) : fd(fd) {}
    bool put(const char* bytes, std::size_t size) {
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = write(fd, bytes + done, std::min(writebackStep, size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
            written += static_cast<std::size_t>(n);
            if (written - flushed >= writebackStep) {
                // Only a hint: the fsync that follows is what the file's safety rests on.
                sync_file_range(fd, static_cast<off_t>(flushed),
                                static_cast<off_t>(written - flushed), SYNC_FILE_RANGE_WRITE);
                flushed = written;
            }
        }
        return true;
    }

private:
    int fd;
    std::size_t written = 0, flushed = 0;
};

mode_t modeFor(const std::string& path) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

namespace {

// The bytes written beside the file a path names, under a new name; that name,
// or empty with `error` set. `target` is the file to be replaced (a link
// followed).
std::string stagedBeside(const std::string& requested, const ByteProducer& produce,
                         std::string& target, std::string& error) {
    // A link is followed: the file it names is the one replaced. Anything but a
    // regular file (a device such as /dev/full, a folder) is never replaced.
    target = requested;
    if (char* real = realpath(requested.c_str(), nullptr)) {
        target = real;
        std::free(real);
        struct stat existing {};
        if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
            error = "not a regular file";
            return {};
        }
        // A file its owner made read-only stays as it is, whoever saves.
        if (!(existing.st_mode & S_IWUSR) || access(target.c_str(), W_OK) != 0) {
            error = "the file is read-only";
            return {};
        }
    }
    std::string temporary = target + ".saving-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return {};
    }
    StepWriter writer(fd);
    errno = 0;
    const bool written = produce([&writer](const char* bytes, std::size_t size) {
                             return writer.put(bytes, size);
                         }) &&
                         fchmod(fd, modeFor(target)) == 0 && fsync(fd) == 0;
    const int savedErrno = errno;
    if (close(fd) != 0 || !written) {
        error = std::strerror(written ? errno : savedErrno ? savedErrno : EIO);
        unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

// The file the path holds now moved to a new name beside it (`aside`; empty
// when it holds none); false with `error` set when it cannot be moved.
bool movedAside(const std::string& path, std::string& aside, std::string& error) {
    aside.clear();
    if (access(path.c_str(), F_OK) != 0)
        return true;
    std::string name = path + ".replacing-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0 || close(fd) != 0 || rename(path.c_str(), name.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(name.c_str());
        return false;
    }
    aside = name;
    return true;
}

ByteProducer allOf(const std::string& bytes) {
    return [&bytes](const ByteSink& sink) { return sink(bytes.data(), bytes.size()); };
}

} // namespace

bool replaceFileContents(const std::string& requested, const std::string& bytes,
                         std::string& error) {
    return replaceFileFrom(requested, allOf(bytes), error);
}

bool replaceFileFrom(const std::string& requested, const ByteProducer& produce,
                     std::string& error) {
    std::string path;
    const std::string temporary = stagedBeside(requested, produce, path, error);
    if (temporary.empty())
        return false;
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool replaceFilesTogether(const std::vector<FileContents>& files, std::string& error) {
    struct Step {
        std::string target, staged, aside;
        bool placed = false;
    };
    std::vector<Step> steps;
    // A file is named by its own name: the caller names the place.
    const auto named = [](const std::string& path) {
        return path.substr(path.find_last_of('/') + 1) + ": ";
    };
    const auto undo = [&](const std::string& why) {
        // Back to what the folder held: the new files gone, the old ones in their places.
        for (Step& step : steps) {
            if (step.placed)
                unlink(step.target.c_str());
            else if (!step.staged.empty())
                unlink(step.staged.c_str());
            if (!step.aside.empty())
                rename(step.aside.c_str(), step.target.c_str());
        }
        error = why;
        return false;
    };
    for (const FileContents& file : files) {
        Step step;
        step.staged = stagedBeside(file.path, allOf(file.bytes), step.target, error);
        if (step.staged.empty())
            return undo(named(file.path) + error);
        steps.push_back(std::move(step));
    }
    for (Step& step : steps) {
        if (!movedAside(step.target, step.aside, error))
            return undo(named(step.target) + error);
        if (rename(step.staged.c_str(), step.target.c_str()) != 0)
            return undo(named(step.target) + std::strerror(errno));
        step.placed = true;
    }
    for (const Step& step : steps)
        if (!step.aside.empty())
            unlink(step.aside.c_str());
    return true;
}

bool readFileBytes(const std::string& path, std::size_t limit, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes.clear();
    char buffer[65536];
    while (bytes.size() < limit) {
        const std::size_t n =
            std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes.size()), file);
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    std::fclose(file);
    return true;
}
