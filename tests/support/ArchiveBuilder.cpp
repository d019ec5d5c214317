/*
 * Builds resource archives in memory, either through the program's own writer or laid out by hand
 * so that chosen fields can be false. The hand-made path stores a 16-byte header, then the blocks,
 * then the index as a sized block of its own. Each piece is run through descrambleArchiveData with
 * a seed that depends on its offset, so a piece must be at its final position before it is
 * scrambled. The header goes last because it holds the total size and the index position.
 */
#include "tests/support/ArchiveBuilder.h"

#include "core/files/ArchiveWriter.h"
#include "core/files/OstrelResource.h"
#include "core/save/ProgramKeys.h"

namespace testsupport {

namespace {

// Little-endian, and the four bytes must already exist in the vector.
void putU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> buildTestArchive(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<ArchiveMember> members;
    for (const auto& [name, text] : files) members.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
    std::vector<uint8_t> out;
    buildArchive(members, programKeys(), out);
    return out;
}

std::vector<uint8_t> sizedBlock(const std::string& text, int64_t declaredLength) {
    std::vector<uint8_t> block = makeSizedBlock(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // Zero counts as a declared length too; only a negative value keeps the real one. The prefix
    // is big-endian, unlike the archive's other fields: 258 becomes 0, 0, 1, 2. The compressed
    // bytes after it stay as they were.
    if (declaredLength >= 0) {
        const auto n = static_cast<uint32_t>(declaredLength);
        block[0] = static_cast<uint8_t>(n >> 24);
        block[1] = static_cast<uint8_t>(n >> 16);
        block[2] = static_cast<uint8_t>(n >> 8);
        block[3] = static_cast<uint8_t>(n);
    }
    return block;
}

std::vector<uint8_t> buildArchiveFromBlocks(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& blocks,
                                            const ArchiveDamage& damage) {
    const ProgramKeys keys = programKeys();
    std::vector<uint8_t> archive(16, 0);
    // A count, then 12 bytes per entry: name offset, block offset, stored size. Names follow the
    // table.
    std::vector<uint8_t> index(4 + 12 * blocks.size(), 0);
    std::vector<uint8_t> names;
    auto place = [&](const std::vector<uint8_t>& block) {
        const auto offset = static_cast<uint32_t>(archive.size());
        archive.insert(archive.end(), block.begin(), block.end());
        descrambleArchiveData(archive.data() + offset, block.size(), keys.archiveSeed + offset, keys.archiveMultiplier,
                              keys.archiveIncrement);
        return offset;
    };
    putU32(index, 0, damage.entryCount >= 0 ? static_cast<uint32_t>(damage.entryCount) : static_cast<uint32_t>(blocks.size()));
    for (size_t i = 0; i < blocks.size(); ++i) {
        const uint32_t offset = place(blocks[i].second);
        // Name offsets count from the start of the index. With two blocks the table takes 28
        // bytes, so a first name "a.wav" is at 28 and the second at 34, after the NUL.
        putU32(index, 4 + 12 * i, static_cast<uint32_t>(index.size() + names.size()));
        putU32(index, 8 + 12 * i, offset);
        putU32(index, 12 + 12 * i, static_cast<uint32_t>(blocks[i].second.size()));
        names.insert(names.end(), blocks[i].first.begin(), blocks[i].first.end());
        names.push_back(0);
    }
    // Only the index fields change, not the blocks they describe. This has to come before the
    // index is packed below.
    if (!blocks.empty()) {
        if (damage.firstNameOffset >= 0) putU32(index, 4, static_cast<uint32_t>(damage.firstNameOffset));
        if (damage.firstDataOffset >= 0) putU32(index, 8, static_cast<uint32_t>(damage.firstDataOffset));
        if (damage.firstStoredSize >= 0) putU32(index, 12, static_cast<uint32_t>(damage.firstStoredSize));
    }
    if (damage.dropLastNul && !names.empty()) names.pop_back();
    index.insert(index.end(), names.begin(), names.end());
    const std::vector<uint8_t> indexBlock = makeSizedBlock(index.data(), index.size());
    const uint32_t indexOffset = place(indexBlock);
    const uint8_t magic[4] = {'A', 'R', 'C', '1'};
    std::copy(magic, magic + 4, archive.begin());
    // The index block is already appended, so this is the full file size; the signed sum lets the
    // delta make it too small as well as too large.
    putU32(archive, 4, static_cast<uint32_t>(static_cast<int64_t>(archive.size()) + damage.sizeFieldDelta));
    putU32(archive, 8, indexOffset);
    putU32(archive, 12, static_cast<uint32_t>(indexBlock.size()));
    descrambleArchiveData(archive.data(), 16, keys.archiveSeed, keys.archiveMultiplier, keys.archiveIncrement);
    return archive;
}

}  // namespace testsupport
