/*
 * Looks up members of a scrambled archive by name and returns their inflated bytes. open()
 * descrambles and checks the header, then loads the index, which validateIndex() must accept
 * because find() follows name offsets without checking them again. read() takes the entry from
 * find(), then passes the block through readBlock(), descrambleArchiveData() and inflateSized().
 * The free functions at the end share one reader, and openResourceArchive() has to run before
 * readFromArchive() can return anything.
 */
#include "core/files/OstrelResource.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/files/FileAccess.h"
#include "core/save/ProgramKeys.h"
#include "engine/base/ZipUtils.h"

OstrelResource* resourceArchive = nullptr;

namespace {

constexpr size_t kHeaderSize = 16;
constexpr uint8_t kMagic[4] = {'A', 'R', 'C', '1'};

// Reads length bytes at offset of the open archive into a new buffer.
uint8_t* readBlock(FILE* file, uint64_t offset, size_t length) {
    if (!file) return nullptr;
    // malloc(0) may return null, which would look like a failure, so an empty block still asks for
    // one byte.
    auto* bytes = static_cast<uint8_t*>(std::malloc(length ? length : 1));
    if (bytes && fileReadAt(file, static_cast<int64_t>(offset), bytes, length) == length) return bytes;
    std::free(bytes);
    return nullptr;
}

}  // namespace

uint32_t readArchiveU32(const uint8_t* bytes, size_t position, bool bigEndian) {
    const uint8_t* b = bytes + position;
    if (bigEndian) return (static_cast<uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// The state steps before it is used, and the product wraps modulo 2^32. With state 1, multiplier
// 0x01000000 and increment 0, the first step gives 0x01000000, so byte 0 is XORed with 1; the
// second wraps to 0 and leaves byte 1 as it was.
uint32_t descrambleArchiveData(uint8_t* bytes, size_t length, uint32_t state, uint32_t multiplier, uint32_t increment) {
    for (size_t i = 0; i < length; ++i) {
        state = state * multiplier + increment;
        bytes[i] ^= static_cast<uint8_t>(state >> 24);
    }
    return state;
}

uint8_t* inflateSized(const uint8_t* block, size_t length, size_t* size, uint32_t maxSize) {
    if (size) *size = 0;
    if (!block || length < 4) return nullptr;
    const uint32_t declared = readArchiveU32(block, 0, true);
    if (size) *size = declared;
    if (declared > maxSize || length - 4 > 0x7FFFFFFF) return nullptr;
    unsigned char* out = nullptr;
    // Bounded by the declared length; the first guess stays small so that a
    // lying length cannot make a huge allocation up front.
    const ssize_t bound = declared < 64 ? 64 : static_cast<ssize_t>(declared);
    // A declared length of 10 gives hint 10 and bound 64; 5 MiB gives a hint of 1 MiB and a bound
    // of 5 MiB.
    const ssize_t hint = declared < (1u << 20) ? static_cast<ssize_t>(declared) : (1 << 20);
    const ssize_t produced = cocos2d::ZipUtils::inflateMemoryWithHint(block + 4, static_cast<ssize_t>(length - 4), &out, hint, bound);
    // The bound alone does not pin a short block, since 10 declared bytes still have a bound of
    // 64, so the produced length must match exactly.
    if (produced < 0 || static_cast<uint64_t>(produced) != declared) {
        std::free(out);
        return nullptr;
    }
    // Callers take null as failure, so an empty member for which no buffer was made still gets a
    // block to free.
    if (!out) out = static_cast<unsigned char*>(std::malloc(1));
    return out;
}

OstrelResource::~OstrelResource() { closeArchive(); }

// Leaves every pointer null and every count 0, so it can run again at any time: open() calls it
// first and on its failure paths, and the destructor calls it last.
void OstrelResource::closeArchive() {
    std::free(index_);
    index_ = nullptr;
    indexSize_ = 0;
    count_ = 0;
    if (file_) fileClose(file_);
    file_ = nullptr;
}

bool OstrelResource::open(const std::string& path) {
    closeArchive();
    const ProgramKeys keys = programKeys();
    seed_ = keys.archiveSeed;
    multiplier_ = keys.archiveMultiplier;
    increment_ = keys.archiveIncrement;
    const size_t dot = path.rfind('.');
    // "resources.bin" splits into "resources" and ".bin", which find() joins again for
    // archivePath; without a dot the whole path is the stem.
    stem_ = dot == std::string::npos ? path : path.substr(0, dot);
    extension_ = dot == std::string::npos ? std::string() : path.substr(dot);

    // The archive stays open for the reader's life: every member read is one
    // positioned read of the open file, safe from several threads at once.
    file_ = fileOpen(path);
    if (!file_) return false;
    const int64_t size = fileSize(file_);
    uint8_t header[kHeaderSize];
    const bool readHeader = size >= static_cast<int64_t>(kHeaderSize) && fileReadAt(file_, 0, header, kHeaderSize) == kHeaderSize;
    if (!readHeader) {
        closeArchive();
        return false;
    }
    // The header lies at offset 0, so its keystream starts from the plain seed; the index and the
    // members add their own offset to it.
    descrambleArchiveData(header, kHeaderSize, seed_, multiplier_, increment_);
    archiveSize_ = static_cast<uint64_t>(size);
    const uint32_t indexOffset = readArchiveU32(header, 8, false);
    const uint32_t indexLength = readArchiveU32(header, 12, false);
    uint8_t* stored = nullptr;
    // The order matters: readBlock() comes last, so it allocates and reads only after the range is
    // known to lie inside the archive. The 64-bit sum cannot wrap, and stored is null whenever
    // this branch is taken.
    if (std::memcmp(header, kMagic, 4) != 0 || readArchiveU32(header, 4, false) != archiveSize_ || indexLength < 4 ||
        static_cast<uint64_t>(indexOffset) + indexLength > archiveSize_ ||
        !(stored = readBlock(file_, indexOffset, indexLength))) {
        closeArchive();
        return false;
    }
    descrambleArchiveData(stored, indexLength, seed_ + indexOffset, multiplier_, increment_);
    size_t inflated = 0;
    index_ = inflateSized(stored, indexLength, &inflated);
    std::free(stored);
    if (!index_) {
        closeArchive();
        return false;
    }
    indexSize_ = inflated;
    if (!validateIndex()) {
        closeArchive();
        return false;
    }
    return true;
}

// 4 + 12 N fits, every name starts after the entries inside the index and
// ends with a NUL inside it.
bool OstrelResource::validateIndex() {
    if (indexSize_ < 4) return false;
    const uint32_t count = readArchiveU32(index_, 0, false);
    // Dividing avoids the overflow that 12 * count could have. An index of 40 bytes has room for
    // (40 - 4) / 12 = 3 entries, so a count of 4 is refused.
    if ((indexSize_ - 4) / 12 < count) return false;
    count_ = count;
    const size_t namesStart = 4 + 12 * static_cast<size_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t nameOffset = readArchiveU32(entryAt(i), 0, false);
        if (nameOffset < namesStart || nameOffset >= indexSize_) return false;
        if (!std::memchr(index_ + nameOffset, 0, indexSize_ - nameOffset)) return false;
    }
    return true;
}

std::string OstrelResource::entryName(uint32_t i) const {
    if (!index_ || i >= count_) return {};
    return reinterpret_cast<const char*>(index_ + readArchiveU32(entryAt(i), 0, false));
}

bool OstrelResource::find(const std::string& path, ArchiveEntry& entry) const {
    // An embedded NUL could match the NUL that ends a name, and the comparison would then run on
    // into the bytes after it.
    if (!index_ || path.find('\0') != std::string::npos) return false;
    uint32_t low = 0, high = count_;
    const auto* asked = reinterpret_cast<const uint8_t*>(path.data());
    const size_t length = path.size();
    // A match, if there is one, lies in [low, high), which relies on the index being sorted by
    // unsigned bytes. With "a", "ab", "b" and the path "a", mid 1 finds "ab" going on after the
    // path, so high becomes 1; mid 0 then matches.
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        const uint8_t* e = entryAt(mid);
        const uint8_t* name = index_ + readArchiveU32(e, 0, false);  // NUL-ended inside the index
        int order = 0;  // name compared with the path
        size_t k = 0;
        for (; k < length; ++k) {
            if (name[k] != asked[k]) {
                order = name[k] < asked[k] ? -1 : 1;  // a name ending early (NUL) sorts first
                break;
            }
        }
        if (order == 0) {
            if (name[k] == 0) {
                entry.dataOffset = readArchiveU32(e, 4, false);
                entry.storedSize = readArchiveU32(e, 8, false);
                entry.archivePath = stem_ + extension_;
                return true;
            }
            order = 1;  // the name goes on: it sorts after the path
        }
        if (order < 0) low = mid + 1;
        else high = mid;
    }
    return false;
}

uint8_t* OstrelResource::read(const std::string& path, size_t* size) const {
    ArchiveEntry entry;
    if (!find(path, entry)) return nullptr;
    // Four bytes are needed for the inflated length in front of the stream. Member ranges are
    // checked here, on each read, as validateIndex() looks only at names.
    if (entry.storedSize < 4 || static_cast<uint64_t>(entry.dataOffset) + entry.storedSize > archiveSize_) return nullptr;
    uint8_t* stored = readBlock(file_, entry.dataOffset, entry.storedSize);
    if (!stored) return nullptr;
    descrambleArchiveData(stored, entry.storedSize, seed_ + entry.dataOffset, multiplier_, increment_);
    // inflateSized() reports the declared length even when it fails, so it goes into a local and
    // reaches the caller only on success.
    size_t declared = 0;
    uint8_t* bytes = inflateSized(stored, entry.storedSize, &declared);
    std::free(stored);
    if (bytes && size) *size = declared;
    return bytes;
}

void openResourceArchive() {
    static std::mutex openMutex;
    std::lock_guard<std::mutex> lock(openMutex);
    if (resourceArchive) return;
    auto* archive = new OstrelResource();
    archive->open("resources.bin");
    // Stored even when open() failed, so later calls return early and do not try again.
    resourceArchive = archive;
}

uint8_t* readFromArchive(const std::string& path, size_t* size) {
    return resourceArchive ? resourceArchive->read(path, size) : nullptr;
}
