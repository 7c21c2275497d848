// Files through POSIX calls: reads check for a regular file, writes go to a temporary file in
// the target's directory which is fsynced, renamed over the target and followed by an fsync
// of the directory, so a reader (or a crash) sees the old file or the new one, never a part.
// Paths are kept absolute with a trailing '/'; default locations come from the environment.
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Mode of a newly created file (an existing target keeps its own).
constexpr mode_t kNewFileMode = 0644;

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Normalising is purely textual, so the directory need not exist yet and symbolic links are not
// resolved. With /home/u as the current directory, "data/../save" becomes "/home/u/save/". If the
// current directory cannot be determined, the path is kept as given, with only the slash added.
std::string absoluteDirectory(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return withTrailingSlash(ec ? path : p.lexically_normal().string());
}

// An unset variable and one set to nothing both come back empty, so the callers fall through to
// their next choice in either case.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The first variable that is set wins. The result may be relative or lack its slash, because
// setWritablePath makes it absolute. With only HOME=/home/u set, this gives
// "/home/u/.local/share/zelvorin/".
std::string defaultWritablePath() {
    std::string dir = envOrEmpty("ZEL_WRITABLE_DIR");
    if (!dir.empty()) return dir;
    dir = envOrEmpty("XDG_DATA_HOME");
    if (!dir.empty()) return withTrailingSlash(dir) + "zelvorin/";
    dir = envOrEmpty("HOME");
    if (!dir.empty()) return withTrailingSlash(dir) + ".local/share/zelvorin/";
    return "zelvorin-data/";
}

// The environment is asked first, so it overrides a root compiled in through the macro.
std::string defaultAssetRoot() {
    std::string dir = envOrEmpty("ZEL_ASSET_ROOT");
    if (!dir.empty()) return dir;
#ifdef ZEL_ASSET_ROOT
    return ZEL_ASSET_ROOT;
#else
    return "assets/";
#endif
}

// This is true for a directory as well and follows symbolic links. Callers that need a regular
// file must test for that themselves.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// write() may accept fewer bytes than asked, so the pointer and the count advance by what was
// taken: if 4096 of 10000 bytes go out, the next call offers 5904. On false, errno is still that
// of the failed write, and writeDataToFile reports it.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

// The instance is created on the first call and never deleted, so it stays usable from destructors
// that run at program exit.
FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    setWritablePath(defaultWritablePath());
    setAssetRoot(defaultAssetRoot());
}

// An empty path leaves the previous directory in force. A directory that cannot be created is only
// logged: the path is still taken over, and later writes into it report their own failure.
void FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) {
        log("FileUtils: empty writable path ignored");
        return;
    }
    writablePath_ = absoluteDirectory(path);
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    if (ec) log("FileUtils: cannot create %s: %s", writablePath_.c_str(), ec.message().c_str());
}

void FileUtils::setAssetRoot(const std::string& path) {
    // An empty path means the current directory. Unlike the writable path, the asset root is not
    // created.
    assetRoot_ = absoluteDirectory(path.empty() ? "." : path);
}

// Replaces the whole list, keeping the order given, which is the search priority. "/hd", "hd" and
// "hd/" are all stored as "hd/", ready to be joined between the root and a name.
void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& directories) {
    searchOrder_.clear();
    for (const std::string& dir : directories) {
        // "" and "/" both mean the root itself, which is searched last anyway.
        std::string d = dir;
        while (!d.empty() && d.front() == '/') d.erase(d.begin());
        if (!d.empty()) searchOrder_.push_back(withTrailingSlash(d));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // An absolute name is returned without looking at the disk, so a non-empty result does not
    // prove that the file exists.
    if (name.front() == '/') return name;
    // The first match wins. With root "/game/assets/" and order "hd/", "sd/", the name "ui/a.png"
    // is tried as /game/assets/hd/ui/a.png, then under sd/, then directly under the root.
    for (const std::string& dir : searchOrder_) {
        std::string candidate = assetRoot_ + dir + name;
        if (exists(candidate)) return candidate;
    }
    std::string candidate = assetRoot_ + name;
    return exists(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    struct stat st;
    // A second stat is needed because the lookup also accepts directories and unchecked absolute
    // names.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name that is not found or cannot be opened fails silently; only a failure after opening is
// logged.
bool FileUtils::getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // The check is made on the open descriptor, so it concerns the very file that is read even if
    // the path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        // The size is only a hint for the allocation. The loop runs until read() returns 0, so a
        // file that grows in the meantime is still read to its end.
        out.reserve(size_t(st.st_size));
        uint8_t buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // An error clears ok, and the next line then leaves the loop for an error and for end
            // of file alike.
            if (n < 0) ok = false;
            if (n <= 0) break;
            out.insert(out.end(), buffer, buffer + n);
        }
    }
    ::close(fd);
    // Bytes read before an error are dropped, so the caller never gets a partial file.
    if (!ok) {
        log("FileUtils: cannot read %s", path.c_str());
        out.clear();
    }
    return ok;
}

// An empty result can mean an empty file or a failed read; use the overload with the bool to tell
// them apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    getDataFromFile(name, data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    if (!getDataFromFile(name, data)) return "";
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file name", fullPath.c_str());
        return false;
    }
    // The temporary file must share the target's directory because rename() cannot cross file
    // systems. "/save/a.plist" splits into "/save/" and "a.plist", giving the template
    // "/save/.a.plist.XXXXXX".
    const size_t slash = fullPath.rfind('/');
    const std::string dir = slash == std::string::npos ? "./" : fullPath.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);

    mode_t mode = kNewFileMode;
    struct stat st;
    if (::stat(fullPath.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            log("FileUtils: cannot write %s: not a regular file", fullPath.c_str());
            return false;
        }
        // The mask keeps the permission, set-id and sticky bits and drops the file type bits.
        mode = st.st_mode & 07777;
    }

    std::string temp = dir + "." + base + ".XXXXXX";
    // mkstemp overwrites the X characters in place, so from here on temp holds the real name used
    // by rename and unlink.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    const char* step = nullptr;  // the call that failed
    int err = 0;                 // its errno
    // Only the first failure is recorded, with its errno saved at once, before the later close,
    // unlink or log call can change it.
    auto check = [&](bool ok, const char* what) {
        if (!ok && !step) {
            step = what;
            err = errno;
        }
    };
    check(writeAll(fd, data.data(), data.size()), "write");
    // mkstemp creates the file for its owner alone, so the mode has to be set explicitly. fchmod
    // ignores the umask.
    if (!step) check(::fchmod(fd, mode) == 0, "chmod");
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (!step) check(::fsync(fd) == 0, "fsync");
    // This runs even after a failed step so that the descriptor is not leaked.
    check(::close(fd) == 0, "close");
    if (!step) check(::rename(temp.c_str(), fullPath.c_str()) == 0, "rename");
    if (step) {
        ::unlink(temp.c_str());
        log("FileUtils: cannot write %s (%s): %s", fullPath.c_str(), step, std::strerror(err));
        return false;
    }
    // The new name is in place; make the rename itself durable.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // The new contents are already visible here, so a failure is logged but the write still
        // counts as successful. EINVAL is passed over because some file systems do not support
        // fsync on a directory.
        if (::fsync(dirFd) != 0 && errno != EINVAL) {
            log("FileUtils: fsync of %s failed: %s", dir.c_str(), std::strerror(errno));
        }
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), fullPath);
}

// A file that is already missing counts as a failure too.
bool FileUtils::removeFile(const std::string& fullPath) const {
    if (::unlink(fullPath.c_str()) == 0) return true;
    log("FileUtils: cannot remove %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    if (!getDataFromFile(name, data)) return {};
    ValueMap map;
    std::string error;
    // A failed parse leaves the map empty, so it can be returned without a further test.
    if (!Plist::parse(std::string(data.begin(), data.end()), map, error)) {
        log("FileUtils: %s is not a readable property list: %s", name.c_str(), error.c_str());
    }
    return map;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeStringToFile(Plist::write(map), fullPath);
}

ValueMap FileUtils::getValueMapFromData(const std::string& xml) const {
    ValueMap map;
    std::string error;
    if (!Plist::parse(xml, map, error)) log("FileUtils: bad property list: %s", error.c_str());
    return map;
}

std::string FileUtils::valueMapToXml(const ValueMap& map) const {
    return Plist::write(map);
}

}  // namespace engine
