/*
 * Finds files along an ordered list of folders, reads them whole, and replaces them atomically. A
 * read resolves the name, sizes the caller's buffer from the open file and fills it completely or
 * reports failure. A write goes to a temporary file beside the target, which is synced, closed and
 * renamed over it, so the target's name never shows a partly written file. One shared mutex covers
 * the paths and folder names, while the replaceable file operations are reached through an atomic
 * pointer.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>

#include "engine/base/LogOnce.h"
#include "engine/platform/FileOps.h"

namespace cocos2d {

namespace {

// Guards the search paths, the writable-path override and the folder name of
// the single instance.
std::shared_mutex gPathsMutex;

// Follows symbolic links, so a link to a regular file counts, while folders and devices do not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withTrailingSlash(std::string path) {
    // An empty path stays empty: a slash would turn "the current folder" into the root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// One folder name: not empty, no separator, not "." or "..".
bool isPlainFolderName(const std::string& name) {
    // The name is joined into the writable path, so it must not lead to another folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The running executable's file name, or "program" when it cannot be told.
std::string executableName() {
    const char* name = program_invocation_short_name;
    return name != nullptr && isPlainFolderName(name) ? std::string(name) : std::string("program");
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& path) {
    std::string partial;
    size_t pos = 0;
    while (pos < path.size()) {
        size_t next = path.find('/', pos + 1);
        if (next == std::string::npos) next = path.size();
        // Takes one more component each round: "/a/b" gives "/a", then "/a/b". Parents must come
        // first because mkdir makes a single level.
        partial = path.substr(0, next);
        pos = next;
        if (partial.empty() || partial == "/") continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    // EEXIST is also reported for a plain file of that name, so only this check proves there is a
    // folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The suffix writeBytes gives its temporary files: ".tmp" and the six
// characters mkstemp puts in place of "XXXXXX".
constexpr const char* kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryUniquePart = 6;

bool isTemporaryName(const std::string& name) {
    const size_t suffix = std::strlen(kTemporarySuffix) + kTemporaryUniquePart;
    // The suffix takes 4 + 6 = 10 characters and at least one must precede it.
    // "save.dat.tmpAb3xY9" goes on to the checks below; "save.tmp" is too short.
    if (name.size() <= suffix) return false;
    const size_t at = name.size() - suffix;
    if (name.compare(at, std::strlen(kTemporarySuffix), kTemporarySuffix) != 0) return false;
    for (size_t i = name.size() - kTemporaryUniquePart; i < name.size(); ++i) {
        const char c = name[i];
        // These ranges must match the letters createTemporaryFile draws from, or its leftovers
        // would no longer be recognised.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Mode of the files writeBytes makes; open takes the umask off, as for any
// new file (mkstemp would make them private instead).
constexpr mode_t kWrittenFileMode = 0644;
// How many unique names a write tries before it gives up.
constexpr int kTemporaryNameTries = 64;

// The longest name a folder holds, in bytes.
constexpr size_t kLongestEntryName = NAME_MAX;

// fullPath with its file name cut where the temporary's suffix would make
// the temporary's name longer than a folder holds: a file may be written
// under the longest name there is.
std::string temporaryStem(const std::string& fullPath) {
    const size_t nameStart = fullPath.find_last_of('/') + 1;  // 0 without a folder
    // With a limit of 255 bytes the room is 255 - 4 - 6 = 245, so a 250-byte name is cut to 245.
    // Only the temporary's name is shortened; the rename still uses the full one.
    const size_t room = kLongestEntryName - std::strlen(kTemporarySuffix) - kTemporaryUniquePart;
    return fullPath.size() - nameStart <= room ? fullPath : fullPath.substr(0, nameStart + room);
}

// Creates "<fullPath>.tmpXXXXXX" (the name cut first when it is among the
// longest) with six fresh letters or digits, opened for writing through
// ops; -1 (errno set) when no name could be made.
int createTemporaryFile(FileOps& ops, const std::string& fullPath, std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<uint64_t> counter{0};
    const std::string stem = temporaryStem(fullPath);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        // Clock, process id and counter make clashes between processes, threads and attempts
        // unlikely; the exclusive creation below is what rules them out.
        uint64_t seed = std::chrono::steady_clock::now().time_since_epoch().count() ^
                        (static_cast<uint64_t>(::getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ULL);
        name = stem + kTemporarySuffix;
        for (size_t i = 0; i < kTemporaryUniquePart; ++i) {
            // Writes the seed's lowest base-62 digits, lowest first; the - 1 leaves out the
            // terminating zero. A seed of 64 gives 2, 1 and then zeros: "cbaaaa".
            name.push_back(kLetters[seed % (sizeof kLetters - 1)]);
            seed /= sizeof kLetters - 1;
        }
        const int fd = ops.createExclusive(name, kWrittenFileMode);
        // Only a taken name is worth another try; an error such as a missing permission would just
        // repeat.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A write may take fewer bytes than asked: if 4 of 10 are taken, the next call offers the
// remaining 6. An interrupted call is repeated, and size 0 succeeds at once, which leaves an empty
// file.
bool writeAll(FileOps& ops, int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ops.write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// A block that already has the right size is kept and reused. Otherwise the old contents are
// dropped, not carried over, and the new bytes are uninitialised, so the caller must fill them. If
// allocation fails the data stays empty.
bool ResizableBufferAdapter<Data>::resize(size_t size) {
    if (static_cast<size_t>(_d->getSize()) == size && (size == 0 || _d->getBytes() != nullptr)) {
        return true;
    }
    _d->clear();
    if (size == 0) return true;
    auto* bytes = static_cast<unsigned char*>(std::malloc(size));
    if (bytes == nullptr) return false;
    _d->fastSet(bytes, static_cast<ssize_t>(size));
    return true;
}

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // Exclusive, so that no lookup sees a half-built list.
    std::unique_lock lock(gPathsMutex);
    _searchPaths.clear();
    for (const std::string& p : paths) _searchPaths.push_back(withTrailingSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::unique_lock lock(gPathsMutex);
    std::string p = withTrailingSlash(path);
    // The front is searched first, so a path put there overrides files of the same name in later
    // folders.
    if (front) _searchPaths.insert(_searchPaths.begin(), p);
    else _searchPaths.push_back(p);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::shared_lock lock(gPathsMutex);
    return _searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // Absolute names bypass the search paths and so need no lock.
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    std::shared_lock lock(gPathsMutex);
    for (const std::string& dir : _searchPaths) {
        // Plain joining works because stored paths end in a slash; an empty one makes the name
        // relative to the current folder.
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

FileUtils::Status FileUtils::getContents(const std::string& filename, ResizableBuffer* buffer) const {
    if (buffer == nullptr) return Status::ReadFailed;
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return Status::NotExists;

    FileOps& ops = fileOps();
    int fd = ops.openRead(path);
    if (fd < 0) return Status::OpenFailed;
    struct stat st;
    // Asks the open descriptor, not the path, so the size belongs to the very file being read even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ops.close(fd);
        return Status::ObtainSizeFailed;
    }
    // Checked before the cast and the allocation, so an oversized file costs no memory.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxReadSize) {
        ops.close(fd);
        return Status::TooLarge;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    if (!buffer->resize(size)) {
        ops.close(fd);
        return Status::TooLarge;
    }
    auto* out = static_cast<unsigned char*>(buffer->buffer());
    size_t done = 0;
    // Reads may be short, so the loop goes on until the size measured above is reached. Bytes
    // appended since then are not read.
    while (done < size) {
        ssize_t n = ops.read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ops.close(fd);
    // The file shrank or a read failed; the buffer is emptied so that no partial contents remain.
    if (done != size) {
        buffer->resize(0);
        return Status::ReadFailed;
    }
    return Status::OK;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    Data data;
    // Every failure becomes empty data, the same as an empty file; a caller that must tell them
    // apart uses getContents.
    if (getContents(filename, &data) != Status::OK) data.clear();
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    if (getContents(filename, &text) != Status::OK) text.clear();
    return text;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    std::string folderName;
    {
        // Copies the settings and releases the lock before touching the file system, so slow
        // folder creation holds nobody up.
        std::shared_lock lock(gPathsMutex);
        path = _writablePathOverride;
        folderName = _programFolderName;
    }
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        // Relative values are ignored, since the folder would then depend on where the program was
        // started.
        if (xdg != nullptr && xdg[0] == '/') {
            path = xdg;
        } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
            path = withTrailingSlash(home) + ".local/share";
        } else {
            return {};
        }
        // With HOME "/home/u" and folder name "game" the result is "/home/u/.local/share/game/".
        // An override skips this step and gets no program folder added.
        path = withTrailingSlash(path) + (folderName.empty() ? executableName() : folderName);
    }
    path = withTrailingSlash(path);
    // The path is returned even when the folder could not be made; the failure then shows when
    // something is written there.
    if (!makeFolders(path)) logOnce("FileUtils: cannot create folder " + path);
    return path;
}

void FileUtils::setProgramFolderName(const std::string& name) {
    std::unique_lock lock(gPathsMutex);
    // An unsuitable name is stored as empty, which brings back the executable's name.
    _programFolderName = isPlainFolderName(name) ? name : std::string();
}

void FileUtils::setWritablePath(const std::string& path) {
    std::unique_lock lock(gPathsMutex);
    _writablePathOverride = path;
}

// Only the pointer is kept, so the object must outlive its use here; null restores the system's
// calls. Release pairs with the acquire in fileOps, so a thread that sees the pointer also sees
// the object fully built.
void FileUtils::setFileOps(FileOps* ops) { _fileOps.store(ops, std::memory_order_release); }

FileOps& FileUtils::fileOps() const {
    FileOps* ops = _fileOps.load(std::memory_order_acquire);
    return ops != nullptr ? *ops : systemFileOps();
}

bool FileUtils::writeBytes(const unsigned char* bytes, size_t size, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') return false;
    FileOps& ops = fileOps();
    std::string tmpl;
    const int fd = createTemporaryFile(ops, fullPath, tmpl);
    if (fd < 0) {
        // A folder that refuses new files refuses every save into it: said once.
        logOnce("FileUtils: cannot create a temporary file for " + fullPath);
        return false;
    }
    // Synced before the rename: otherwise a crash could leave the final name pointing at data that
    // never reached the disk.
    bool ok = writeAll(ops, fd, bytes, size) && ops.sync(fd) == 0;
    // Closed whether or not writing worked, so the descriptor cannot leak. An error here also
    // counts, because some file systems report a failed write only at close.
    if (ops.close(fd) != 0) ok = false;
    if (ok && ops.rename(tmpl, fullPath) != 0) ok = false;
    if (!ok) {
        // The target has not been replaced at this point, so a failed save leaves the previous
        // contents in place.
        ops.unlink(tmpl);
        std::fprintf(stderr, "FileUtils: cannot write %s\n", fullPath.c_str());
        return false;
    }
    // Make the rename itself durable.
    ops.syncFolder(fullPath.substr(0, fullPath.find_last_of('/') + 1));
    return true;
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    return writeBytes(data.getBytes(), static_cast<size_t>(data.getSize()), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), fullPath);
}

bool FileUtils::removeFile(const std::string& path) const {
    // A relative name is resolved through the search paths, so the first match is the file
    // deleted.
    std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path);
    return !full.empty() && ::unlink(full.c_str()) == 0;
}

// Must not run while a write into this folder is under way: its temporary file matches too, and
// without it the rename would fail. Names are gathered first and deleted after the scan, since
// removing entries during readdir may affect what it returns. The result counts actual removals
// only.
int FileUtils::removeInterruptedWrites(const std::string& folder) const {
    if (folder.empty()) return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (isTemporaryName(name) && isRegularFile(withTrailingSlash(folder) + name)) leftovers.push_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : leftovers) {
        if (::unlink((withTrailingSlash(folder) + name).c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace cocos2d
