#include "SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "FillIn.h"
#include "Texts.h"

namespace kettlewise {

namespace {

constexpr int kLockTries = 20;
constexpr useconds_t kLockPauseUs = 10'000;
constexpr int kTemporaryNameTries = 100;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::string ErrorAt(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

std::string_view KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return texts::kSettingsAFolder.Text();
    }
    if (S_ISFIFO(mode)) {
        return texts::kSettingsAFifo.Text();
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return texts::kSettingsADevice.Text();
    }
    if (S_ISSOCK(mode)) {
        return texts::kSettingsASocket.Text();
    }
    return texts::kSettingsNoRegularFile.Text();
}

std::string NotAFile(const std::string& path, mode_t mode) {
    return FillIn(texts::kSettingsNotAFile.Text(), {path, KindOf(mode)});
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write replaces: the path itself, or the regular file a link at
// the path leads to.
struct Target {
    std::string file;
    std::string problem;
};

Target Resolve(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        return errno == ENOENT ? Target{path, {}} : Target{path, ErrorAt(path, errno)};
    }
    if (S_ISREG(link.st_mode)) {
        return {path, {}};
    }
    if (!S_ISLNK(link.st_mode)) {
        return {path, NotAFile(path, link.st_mode)};
    }
    char resolved[PATH_MAX];
    struct stat target {};
    if (::realpath(path.c_str(), resolved) == nullptr || ::stat(resolved, &target) != 0) {
        return {path, FillIn(texts::kSettingsLinkToNothing.Text(), {path})};
    }
    if (!S_ISREG(target.st_mode)) {
        return {path, FillIn(texts::kSettingsLinkToNotAFile.Text(),
                             {path, resolved, KindOf(target.st_mode)})};
    }
    return {resolved, {}};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now; false, with errno, when the close reports a failed write.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads a regular file without ever blocking: the type is checked before the
// open, which does not wait for a writer even if the file was swapped for a
// FIFO in between, and checked again after it.
SettingsRead ReadRegularFile(const std::string& file) {
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) {
        return errno == ENOENT ? SettingsRead{} : SettingsRead{{}, ErrorAt(file, errno)};
    }
    if (!S_ISREG(before.st_mode)) {
        return {{}, NotAFile(file, before.st_mode)};
    }
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &opened) != 0) {
        return {{}, ErrorAt(file, errno)};
    }
    if (!S_ISREG(opened.st_mode)) {
        return {{}, NotAFile(file, opened.st_mode)};
    }
    SettingsRead read;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return read;
        }
        if (count < 0 && errno != EINTR) {
            return {{}, ErrorAt(file, errno)};
        }
        read.text.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
}

std::optional<std::string> MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        struct stat made {};
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            return ErrorAt(part, errno);
        }
        if (::stat(part.c_str(), &made) != 0 || !S_ISDIR(made.st_mode)) {
            return FillIn(texts::kSettingsNoFolder.Text(), {part});
        }
        if (slash == std::string::npos) {
            return std::nullopt;
        }
    }
}

// Why `path` cannot be written, if it cannot: `readOnly` with %1 the path. A
// write permission the mode bits withhold counts even for root: a file or
// folder made read-only stays unchanged.
std::optional<std::string> WriteRefusalOf(const std::string& path, const TranslatedText& readOnly,
                                          int access) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return ErrorAt(path, errno);
    }
    if ((status.st_mode & kWriteBits) == 0) {
        return FillIn(readOnly.Text(), {path});
    }
    if (::access(path.c_str(), access) != 0) {
        return errno == EACCES ? FillIn(readOnly.Text(), {path}) : ErrorAt(path, errno);
    }
    return std::nullopt;
}

std::optional<std::string> WriteRefusal(const std::string& file, bool exists) {
    const std::string folder = FolderOf(file);
    if (std::optional<std::string> refusal =
            WriteRefusalOf(folder, texts::kSettingsFolderReadOnly, W_OK | X_OK)) {
        return refusal;
    }
    return exists ? WriteRefusalOf(file, texts::kSettingsReadOnly, W_OK) : std::nullopt;
}

// Holds an advisory lock on the folder while the file is read, edited and
// replaced; gives up waiting after a moment and goes on without it.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        for (int tries = 0; fd_.Get() >= 0 && tries < kLockTries; ++tries) {
            if (::flock(fd_.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
                return;
            }
            ::usleep(kLockPauseUs);
        }
    }

private:
    Descriptor fd_;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A new file beside `file`, named after it, that no one else has opened.
int CreateTemporary(const std::string& file, std::string& name) {
    const std::string folder = FolderOf(file);
    const std::string base = file.substr(file.rfind('/') + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        name = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter++) + ".new";
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Gives the new file the old one's permissions and the text, flushed to the
// disk; false, with errno, when any step fails or the file holds less.
bool WriteFlushed(int fd, const std::string& file, std::string_view text) {
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return false;
    }
    struct stat written {};
    if (!WriteAll(fd, text) || ::fsync(fd) != 0 || ::fstat(fd, &written) != 0) {
        return false;
    }
    if (written.st_size != static_cast<off_t>(text.size())) {
        errno = EIO;
        return false;
    }
    return true;
}

// Writes the text to a new file and renames it over `file`; on any failure
// `file` stays as it was.
std::optional<std::string> Replace(const std::string& file, std::string_view text) {
    std::string temporary;
    Descriptor fd(CreateTemporary(file, temporary));
    if (fd.Get() < 0) {
        return ErrorAt(file, errno);
    }
    if (!WriteFlushed(fd.Get(), file, text) || !fd.Close() ||
        ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return ErrorAt(file, error);
    }
    // The rename itself reaches the disk with the folder.
    Descriptor folder(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
    return std::nullopt;
}

}  // namespace

SettingsRead ReadSettingsFile(const std::string& path) {
    const Target target = Resolve(path);
    return target.problem.empty() ? ReadRegularFile(target.file) : SettingsRead{{}, target.problem};
}

SettingsStamp StampOfSettingsFile(const std::string& path) {
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return {};
    }
    return {status.st_dev, status.st_ino, status.st_size,
            status.st_ctim.tv_sec * kNsPerSecond + status.st_ctim.tv_nsec};
}

std::string UpdateSettingsFile(const std::string& path,
                               const std::function<std::string(const std::string&)>& edit) {
    const Target target = Resolve(path);
    if (!target.problem.empty()) {
        return target.problem;
    }
    const std::string folder = FolderOf(target.file);
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 && errno == ENOENT) {
        if (edit({}).empty()) {
            return {};
        }
        if (const std::optional<std::string> problem = MakeFolders(folder)) {
            return *problem;
        }
    }
    const FolderLock lock(folder);
    const SettingsRead current = ReadRegularFile(target.file);
    if (!current.problem.empty()) {
        return current.problem;
    }
    const bool exists = ::access(target.file.c_str(), F_OK) == 0;
    if (const std::optional<std::string> refusal = WriteRefusal(target.file, exists)) {
        return *refusal;
    }
    const std::string wanted = edit(current.text);
    if (wanted == current.text) {
        return {};
    }
    return Replace(target.file, wanted).value_or(std::string());
}

}  // namespace kettlewise
