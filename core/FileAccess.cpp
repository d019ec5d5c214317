/*
 * Reads and writes the program's files, either through an open FILE or as whole buffers. Whole
 * reads try the archive first and then the disk, and hand back a malloc buffer that the caller
 * must free. Writes and sealed files accept only plain names inside the writable folder. The FILE
 * functions share one mutex, held for a single call, so a seek and the read after it are two
 * separate steps.
 */
#include "core/FileAccess.h"

#include <cstdlib>

#include "core/OstrelResource.h"
#include "core/SealedData.h"
#include "engine/Data.h"
#include "engine/FileUtils.h"

int languageIndex = 1;
std::mutex fileAccessMutex;

namespace {

constexpr const char* kLocalizeFolders[] = {
    "Localize/ja/", "Localize/en/", "Localize/de/", "Localize/it/", "Localize/es/",
    "Localize/fr/", "Localize/zh-Hans/", "Localize/zh-Hant/", "Localize/ko/",
};

// A plain file name: no folder part, nothing that leaves the writable folder.
bool isPlainName(const std::string& name) {
    // The null character is refused too, since a C string call would cut the path there.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::string getWritablePath() { return cocos2d::FileUtils::getInstance()->getWritablePath(); }

std::string getLocalizeFolder() {
    const int count = static_cast<int>(sizeof kLocalizeFolders / sizeof kLocalizeFolders[0]);
    // An index outside the table falls back to entry 1, the English folder.
    return kLocalizeFolders[(languageIndex >= 0 && languageIndex < count) ? languageIndex : 1];
}

FILE* fileOpen(const std::string& path) {
    // The mutex is not recursive, so these functions must not call one another while they hold it.
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    const std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    return std::fopen(full.c_str(), "rb");
}

size_t fileRead(FILE* file, void* buffer, size_t length) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    return std::fread(buffer, 1, length, file);
}

int fileSeek(FILE* file, int64_t offset, int origin) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    return fseeko(file, static_cast<off_t>(offset), origin);
}

void fileClose(FILE* file) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    std::fclose(file);
}

int64_t fileSize(FILE* file) {
    std::lock_guard<std::mutex> lock(fileAccessMutex);
    // Measures by seeking to the end, then rewinds: the caller's earlier position is lost and the
    // next read starts at byte 0.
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
    // Takes the buffer out of data, which would otherwise free it on return.
    uint8_t* bytes = data.takeBuffer(&length);
    // One spare byte keeps the pointer non-null, so callers can tell an empty file (size 0) from a
    // missing one.
    if (!bytes) bytes = static_cast<uint8_t*>(std::malloc(1));  // found, but empty
    if (!bytes) return nullptr;
    if (size) *size = static_cast<size_t>(length);
    return bytes;
}

uint8_t* readFile(const std::string& path, size_t* size) {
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
    return isPlainName(name) && cocos2d::FileUtils::getInstance()->isFileExist(getWritablePath() + name);
}

bool writeFileToWritablePath(const std::string& name, const uint8_t* bytes, size_t length) {
    if (!isPlainName(name)) return false;
    static const uint8_t kEmpty = 0;
    cocos2d::Data data;
    // Lends the caller's bytes without a copy; the static byte takes the place of a null pointer.
    data.fastSet(const_cast<uint8_t*>(bytes ? bytes : &kEmpty), static_cast<ssize_t>(length));
    const bool ok = cocos2d::FileUtils::getInstance()->writeDataToFile(data, getWritablePath() + name);
    // Without this, data would free a buffer it does not own.
    data.fastSet(nullptr, 0);  // the caller keeps its buffer
    return ok;
}

bool readSealedFile(const std::string& name, std::vector<uint8_t>& out) {
    if (!isPlainName(name)) return false;
    size_t size = 0;
    // Goes straight to the disk, so an archive entry can never take the place of a sealed file.
    uint8_t* bytes = readFileFromDisk(getWritablePath() + name, &size);
    if (!bytes) return false;
    const bool ok = openSealedData(bytes, size, out);
    std::free(bytes);
    return ok;
}

bool writeSealedFile(const std::string& name, const uint8_t* bytes, size_t length) {
    std::vector<uint8_t> sealed;
    // When sealing fails nothing is written, and a file already there stays as it was.
    if (!sealData(bytes, length, sealed)) return false;
    return writeFileToWritablePath(name, sealed.data(), sealed.size());
}
