/*
 * Reads game files from the archive or disk, and reads and writes files in the writable folder.
 * For the latter, writablePathOf turns a name into a full path, or "" if it is not plain, which
 * callers treat as missing or as failure. A read that finds something unreadable records its path
 * in keptUnreadable, and writing or setting aside that name is then refused. The sealed functions
 * add openSealedData and sealData on top of these. fileAccessMutex covers the stdio calls,
 * keptMutex the recorded paths.
 */
#include "core/files/FileAccess.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/files/OstrelResource.h"
#include "core/save/SealedData.h"
#include "engine/base/Data.h"
#include "engine/platform/FileUtils.h"

int languageIndex = 1;
std::mutex fileAccessMutex;

namespace {

// The order must match the numbering of languageIndex: 4 picks "Localize/es/".
constexpr const char* kLocalizeFolders[] = {
    "Localize/ja/", "Localize/en/", "Localize/de/", "Localize/it/", "Localize/es/",
    "Localize/fr/", "Localize/zh-Hans/", "Localize/zh-Hant/", "Localize/ko/",
};

// A plain file name: no folder part, nothing that leaves the writable folder.
bool isPlainName(const std::string& name) {
    // A NUL is refused too, since it would end the path early wherever it is passed as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// The full path of a plain name in the writable folder; "" for another name
// or when there is no writable folder (nothing then lands in the working
// folder by accident).
std::string writablePathOf(const std::string& name) {
    if (!isPlainName(name)) return {};
    const std::string folder = getWritablePath();
    return folder.empty() ? std::string() : folder + name;
}

// Full paths of the files a read found unreadable this run.
std::mutex keptMutex;
// Entries are not removed, so a refusal lasts for the rest of the run.
std::set<std::string> keptUnreadable;

void keepUnreadable(const std::string& path, const char* reason) {
    std::lock_guard<std::mutex> lock(keptMutex);
    // insert reports true only for a new path, which limits the log to one line per file.
    if (keptUnreadable.insert(path).second) {
        std::fprintf(stderr, "saves: cannot read %s (%s); it is kept as it is and not written this run\n", path.c_str(),
                     reason);
    }
}

}  // namespace

std::string getWritablePath() { return cocos2d::FileUtils::getInstance()->getWritablePath(); }

std::string getLocalizeFolder() {
    const int count = static_cast<int>(sizeof kLocalizeFolders / sizeof kLocalizeFolders[0]);
    return kLocalizeFolders[(languageIndex >= 0 && languageIndex < count) ? languageIndex : 1];
}

FILE* fileOpen(const std::string& path) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    const std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    return std::fopen(full.c_str(), "rb");
}

// The lock covers this one call. Another thread can move the position between a fileSeek and its
// fileRead, so threads sharing a file use fileReadAt.
size_t fileRead(FILE* file, void* buffer, size_t length) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    return std::fread(buffer, 1, length, file);
}

int fileSeek(FILE* file, int64_t offset, int origin) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    return fseeko(file, static_cast<off_t>(offset), origin);
}

// pread takes its own offset and leaves the shared position alone, so no lock is taken. It may
// deliver less than asked, hence the loop; an interrupted call is repeated, while end of file or
// an error ends it with the count so far.
size_t fileReadAt(FILE* file, int64_t offset, void* buffer, size_t length) {
    const int descriptor = fileno(file);
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(descriptor, out + done, length - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void fileClose(FILE* file) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    std::fclose(file);
}

int64_t fileSize(FILE* file) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    // Measuring moves the shared position, so it must not run between another user's seek and
    // read.
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    const off_t size = ftello(file);
    if (fseeko(file, 0, SEEK_SET) != 0) return -1;
    return size;
}

uint8_t* readFileFromDisk(const std::string& path, size_t* size) {
    if (size) *size = 0;
    cocos2d::Data data;
    if (cocos2d::FileUtils::getInstance()->getContents(path, &data) != cocos2d::FileUtils::Status::OK) return nullptr;
    ssize_t length = 0;
    // takeBuffer hands the buffer over, so data no longer frees it and the caller must.
    uint8_t* bytes = data.takeBuffer(&length);
    // The one-byte buffer keeps an empty file distinct from a missing one, which returns null; the
    // length stays 0.
    if (!bytes) bytes = static_cast<uint8_t*>(std::malloc(1));  // found, but empty
    if (!bytes) return nullptr;
    if (size) *size = static_cast<size_t>(length);
    return bytes;
}

uint8_t* readFile(const std::string& path, size_t* size) {
    // An archive member hides a disk file of the same path.
    if (uint8_t* bytes = readFromArchive(path, size)) return bytes;
    return readFileFromDisk(path, size);
}

std::string readTextFile(const std::string& path) {
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    if (!bytes) return {};
    std::string text(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return text;
}

bool existsInWritablePath(const std::string& name) {
    const std::string path = writablePathOf(name);
    return !path.empty() && cocos2d::FileUtils::getInstance()->isFileExist(path);
}

WritableRead readWritableFile(const std::string& name, std::vector<uint8_t>& out) {
    out.clear();
    const std::string path = writablePathOf(name);
    if (path.empty()) return WritableRead::Missing;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before error, because error may be set for a missing file as well. In the other order
    // a first run without saves would mark their names unreadable and block writing them.
    if (status.type() == std::filesystem::file_type::not_found) return WritableRead::Missing;
    if (error) {
        keepUnreadable(path, error.message().c_str());
        return WritableRead::Unreadable;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        keepUnreadable(path, "not a file");
        return WritableRead::Unreadable;
    }
    cocos2d::Data data;
    switch (cocos2d::FileUtils::getInstance()->getContents(path, &data)) {
    case cocos2d::FileUtils::Status::OK:
        // An empty file leaves out empty but still counts as Read.
        if (data.getSize() > 0) out.assign(data.getBytes(), data.getBytes() + data.getSize());
        return WritableRead::Read;
    case cocos2d::FileUtils::Status::NotExists:
        return WritableRead::Missing;  // removed meanwhile
    case cocos2d::FileUtils::Status::TooLarge:
        keepUnreadable(path, "too large");
        break;
    default:
        keepUnreadable(path, "open or read failed");
        break;
    }
    return WritableRead::Unreadable;
}

bool isKeptUnreadable(const std::string& name) {
    std::lock_guard<std::mutex> lock(keptMutex);
    // A name that is not plain gives "", which is never recorded, so the answer is false.
    return keptUnreadable.count(writablePathOf(name)) != 0;
}

std::string setAsideDamagedFile(const std::string& name) {
    const std::string folder = getWritablePath();
    if (!isPlainName(name) || folder.empty() || isKeptUnreadable(name)) return {};
    for (int n = 1; n <= 9; ++n) {
        const std::string target = name + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        std::error_code error;
        // symlink_status does not follow links, so even a dangling link counts as taken and is not
        // overwritten by the rename. A status that cannot be determined also skips the name.
        if (std::filesystem::symlink_status(folder + target, error).type() != std::filesystem::file_type::not_found) {
            continue;
        }
        // A failed rename ends the search and falls through to the log line; only a taken name
        // moves on to the next number.
        if (std::rename((folder + name).c_str(), (folder + target).c_str()) != 0) break;
        return target;
    }
    std::fprintf(stderr, "saves: %s is damaged and cannot be set aside\n", (folder + name).c_str());
    return {};
}

bool writeFileToWritablePath(const std::string& name, const uint8_t* bytes, size_t length) {
    const std::string path = writablePathOf(name);
    if (path.empty() || isKeptUnreadable(name)) return false;
    // Stands in for a null pointer, which must therefore come with length 0.
    static const uint8_t kEmpty = 0;
    cocos2d::Data data;
    // fastSet borrows the pointer without copying, and the destructor of Data frees whatever it
    // holds. Every path out of here must therefore clear it first.
    data.fastSet(const_cast<uint8_t*>(bytes ? bytes : &kEmpty), static_cast<ssize_t>(length));
    const bool ok = cocos2d::FileUtils::getInstance()->writeDataToFile(data, path);
    data.fastSet(nullptr, 0);  // the caller keeps its buffer
    return ok;
}

bool readSealedFile(const std::string& name, std::vector<uint8_t>& out) {
    std::vector<uint8_t> bytes;
    // Missing and unreadable both end as false here; isKeptUnreadable tells them apart afterwards.
    // A file that was read but does not open is not recorded, so its name can still be written or
    // set aside.
    if (readWritableFile(name, bytes) != WritableRead::Read) return false;
    return openSealedData(bytes.data(), bytes.size(), out);
}

bool writeSealedFile(const std::string& name, const uint8_t* bytes, size_t length) {
    std::vector<uint8_t> sealed;
    // Sealing goes to a separate buffer first, so a failure leaves the existing file untouched.
    if (!sealData(bytes, length, sealed)) return false;
    return writeFileToWritablePath(name, sealed.data(), sealed.size());
}
