#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Resource archives for tests, in the keys in force (programKeys()).

// A sound archive of the given files (name, contents).
std::vector<uint8_t> buildTestArchive(const std::vector<std::pair<std::string, std::string>>& files);

// Damage to write into an archive built from raw blocks.
struct ArchiveDamage {
    int64_t entryCount = -1;       // N written into the index instead of the real count
    int64_t firstNameOffset = -1;  // entry 0's name offset
    bool dropLastNul = false;      // the last name runs to the end of the index
    int64_t firstDataOffset = -1;  // entry 0's block offset
    int64_t firstStoredSize = -1;  // entry 0's block length
    int32_t sizeFieldDelta = 0;    // header size field minus the real size
};

// An archive whose members are the given blocks exactly as given (already
// sized zlib blocks, see sizedBlock), in the order given, with the damage.
std::vector<uint8_t> buildArchiveFromBlocks(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& blocks,
                                            const ArchiveDamage& damage = {});

// A sized zlib block of text, declaring declaredLength (the real length when
// negative).
std::vector<uint8_t> sizedBlock(const std::string& text, int64_t declaredLength = -1);

}  // namespace testsupport
