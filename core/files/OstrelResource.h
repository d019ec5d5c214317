#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Reader of the resource archive "resources.bin": a 16-byte header ("ARC1",
// file size, index offset, index length), then member blocks and the index.
// Every block is scrambled with a keystream that depends only on the block's
// file offset; the index and the members are sized zlib blocks (big-endian
// inflated length, then a zlib stream). The index holds N entries of (name
// offset, block offset, block length) sorted by name, then the NUL-ended
// names. Every offset and length is checked before use.
struct ArchiveEntry {
    uint32_t dataOffset = 0;
    uint32_t storedSize = 0;
    std::string archivePath;
};

class OstrelResource {
public:
    OstrelResource() = default;
    OstrelResource(const OstrelResource&) = delete;
    OstrelResource& operator=(const OstrelResource&) = delete;
    virtual ~OstrelResource();

    // Opens the archive (through the search paths) and keeps its index.
    // False when the file is missing, its header is wrong or its index is
    // damaged; the reader then finds nothing.
    bool open(const std::string& path);
    bool isOpen() const { return index_ != nullptr; }

    // Binary search of the index; names compare byte-wise, case-sensitively.
    bool find(const std::string& path, ArchiveEntry& entry) const;
    // The inflated member (malloc'ed; free it), or null when the path is not
    // held or its block is damaged. *size gets the length on success.
    uint8_t* read(const std::string& path, size_t* size) const;

    // Index order walk (for the packing tool).
    uint32_t entryCount() const { return index_ ? count_ : 0; }
    std::string entryName(uint32_t i) const;

    // Largest member or index the reader inflates.
    static constexpr uint32_t kMaxInflatedSize = 256u << 20;

private:
    const uint8_t* entryAt(uint32_t i) const { return index_ + 4 + 12 * static_cast<size_t>(i); }
    bool validateIndex();
    void closeArchive();

    FILE* file_ = nullptr;  // the open archive (owned), read at offsets
    std::string stem_;
    std::string extension_;
    uint8_t* index_ = nullptr;  // owned (malloc)
    size_t indexSize_ = 0;
    uint32_t count_ = 0;
    uint64_t archiveSize_ = 0;
    uint32_t seed_ = 0;
    uint32_t multiplier_ = 0;
    uint32_t increment_ = 0;
};

// The process-wide reader; null until openResourceArchive.
extern OstrelResource* resourceArchive;

// Creates the reader and opens "resources.bin" the first time; a reader
// without an index simply finds nothing. Later calls do nothing.
void openResourceArchive();

// The member at path from resourceArchive, or null (size left alone) when
// there is no archive or it does not hold the path.
uint8_t* readFromArchive(const std::string& path, size_t* size);

// XORs each byte with the top 8 bits of the generator state after stepping
// it (state = state * multiplier + increment); returns the final state.
// Scrambling and descrambling are the same operation.
uint32_t descrambleArchiveData(uint8_t* bytes, size_t length, uint32_t state, uint32_t multiplier, uint32_t increment);

// A sized zlib block: the data after its 4-byte big-endian length, inflated;
// the malloc'ed result only when its length equals the declared one (and is
// at most maxSize). *size gets the declared length either way (0 when the
// block is too short to hold one).
uint8_t* inflateSized(const uint8_t* block, size_t length, size_t* size, uint32_t maxSize = OstrelResource::kMaxInflatedSize);

// 32-bit value at bytes + position, little- or big-endian.
uint32_t readArchiveU32(const uint8_t* bytes, size_t position, bool bigEndian);
