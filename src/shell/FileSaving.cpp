#include "shell/FileSaving.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t modeFor(const std::string& path) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool replaceFileContents(const std::string& requested, const std::string& bytes,
                         std::string& error) {
    // A link is followed: the file it names is the one replaced. Anything but a
    // regular file (a device such as /dev/full, a folder) is never replaced.
    std::string path = requested;
    if (char* real = realpath(requested.c_str(), nullptr)) {
        path = real;
        std::free(real);
        struct stat target {};
        if (stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
            error = "not a regular file";
            return false;
        }
        // A file its owner made read-only stays as it is, whoever saves.
        if (!(target.st_mode & S_IWUSR) || access(path.c_str(), W_OK) != 0) {
            error = "the file is read-only";
            return false;
        }
    }
    std::string temporary = path + ".saving-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = writeAll(fd, bytes) && fchmod(fd, modeFor(path)) == 0 && fsync(fd) == 0;
    const int savedErrno = errno;
    if (close(fd) != 0 || !written) {
        error = std::strerror(written ? errno : savedErrno);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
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
