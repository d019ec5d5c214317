/*
 * Makes save records and save files for tests. randomSaveData fills a new record from a seeded
 * generator, sameSaveData compares two records and names the first field that differs, and the
 * remaining functions turn a record into a slot file or put a version in front of a given body.
 * The width helpers have to agree with what serializeSaveData stores: a value drawn wider than its
 * stored form would not come back equal from a round trip.
 */
#include "tests/support/SaveFileBuilder.h"

#include <cstring>
#include <random>

#include "core/save/SealedData.h"
#include "core/state/WorldDataWords.h"
#include "tests/support/ScratchFolder.h"

namespace testsupport {

namespace {

// The world words a body keeps: 0-15, 35-37, 57-59 and 79-109, with 16
// bits for the words the body stores that wide.
int storedWorldBytes(int i) {
    // An index listed here must also pass the stored test below, since the other words return 0
    // before this list is searched.
    static const int kWide[] = {7, 8, 9, 10, 11, 12, 14, 15, 36, 37, 58, 59, 80, 82, 83, 84, 85, 86, 87, 89, 109};
    // The last range is open at the top; the loop in randomSaveData keeps i below kWorldDataWords.
    const bool stored = i <= 15 || (i >= 35 && i <= 37) || (i >= 57 && i <= 59) || i >= 79;
    if (!stored) return 0;
    for (int w : kWide) {
        if (w == i) return 2;
    }
    return 1;
}

// Gives the width in bytes of a character's word, one unless a range here says otherwise. It does
// no range check of its own: randomSaveData asks for words 0 to 70.
int charaBytes(int word) {
    if (word >= 4 && word <= 8) return 2;
    if (word == 17 || word == 18) return 4;
    if (word >= 33 && word <= 38) return 2;
    return 1;
}

}  // namespace

std::unique_ptr<SaveData> randomSaveData(uint32_t seed, size_t maxNameBytes) {
    std::mt19937 rng(seed);
    // Takes one number from the generator per call, whatever the width. The order of the calls
    // below therefore decides which value a field gets for a seed, and adding or moving a call
    // changes the values drawn after it.
    auto bits = [&rng](int width) -> int32_t {
        const uint64_t v = rng();
        // Four bytes need their own path, as shifting 1u by 32 bits is undefined. Such a value can
        // be negative, while the narrower ones cannot: width 2 masks with 0xFFFF and gives 0 to
        // 65535.
        if (width >= 4) return static_cast<int32_t>(static_cast<uint32_t>(v));
        return static_cast<int32_t>(v & ((1u << (8 * width)) - 1));
    };
    auto r = std::make_unique<SaveData>();
    for (int32_t& v : r->vars) v = bits(1);
    r->location[0] = bits(2);
    for (int k = 1; k < 4; ++k) r->location[k] = bits(1);
    for (int k = 0; k < 9; ++k) r->mapJump[k] = bits(k == 0 || k == 4 ? 2 : 1);
    r->spare = bits(1);
    for (int32_t& v : r->sharedRecords) v = bits(1);
    for (CharaData& c : r->characters) {
        for (int w = 0; w <= 70; ++w) c.v[w] = bits(charaBytes(w));
    }
    for (ItemSlot& slot : r->inventory) {
        slot.id = bits(2);
        slot.count = bits(1);
    }
    for (int32_t& v : r->startRecord) v = bits(1);
    for (std::string& name : r->names.names) {
        // The length runs from 0 to the smaller of maxNameBytes and 255, both included, so empty
        // names occur too. The + 1 also keeps the modulus above zero when maxNameBytes is 0.
        const size_t length = rng() % (std::min<size_t>(maxNameBytes, 255) + 1);
        name.clear();
        for (size_t k = 0; k < length; ++k) name += static_cast<char>('a' + rng() % 26);
    }
    for (int k = 0; k <= 12; ++k) r->names.w[k] = bits(k == 11 ? 3 : 1);
    r->names.playTimeSeconds = bits(3);
    r->names.clearSaveCount = bits(1);
    r->names.w2[0] = bits(1);
    r->names.w2[1] = bits(1);
    r->names.imageByte09AE = bits(2);
    r->names.nameEntryMask = bits(2);
    r->menuSlot() = bits(1);
    for (int32_t& v : r->wordTable) v = bits(1);
    for (int i = 0; i < kWorldDataWords; ++i) {
        // A width of 0 marks a word that the body does not keep: it stays as the new record had
        // it, and no number is drawn for it.
        if (const int width = storedWorldBytes(i)) worldWord(r->world, i) = bits(width);
    }
    for (int32_t& v : r->wordTableTail) v = bits(1);
    for (int32_t& v : r->commonBlock) v = bits(1);
    r->saveFormatFlag = static_cast<uint8_t>(bits(1) & 1);
    r->fieldMarks[0] = bits(2);
    r->fieldMarks[1] = bits(2);
    r->fieldMarks[2] = bits(1);
    for (int word : {5, 1, 9, 4, 10, 11, 13, 20, 21, 19}) r->options.setWord(word, bits(1));
    r->options.moveMode = bits(1) % 2;  // a stored 2 reads back as 0
    r->japaneseFlag = bits(1);
    r->bgmVolume = bits(1);
    r->seVolume = bits(1);
    return r;
}

// Stops at the first difference in the order of the checks below. where may be null, and it is
// written only on a mismatch, so after a true result it still holds its earlier text.
bool sameSaveData(const SaveData& a, const SaveData& b, std::string* where) {
    auto fail = [where](const std::string& field) {
        if (where) *where = field;
        return false;
    };
    // Compares raw bytes, padding included, so it suits arrays and plain structs. A member that
    // owns memory needs its own comparison, as the std::string names get below.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    if (!same(a.vars, b.vars)) return fail("vars");
    if (!same(a.location, b.location)) return fail("location");
    if (!same(a.mapJump, b.mapJump)) return fail("mapJump");
    if (a.spare != b.spare) return fail("spare");
    if (!same(a.sharedRecords, b.sharedRecords)) return fail("sharedRecords");
    if (a.saveFormatFlag != b.saveFormatFlag) return fail("saveFormatFlag");
    if (!same(a.fieldMarks, b.fieldMarks)) return fail("fieldMarks");
    for (int c = 0; c < 7; ++c) {
        if (!same(a.characters[c].v, b.characters[c].v)) return fail("character " + std::to_string(c));
    }
    for (int s = 0; s < kInventorySlots; ++s) {
        if (a.inventory[s].id != b.inventory[s].id || a.inventory[s].count != b.inventory[s].count ||
            a.inventory[s].flag != b.inventory[s].flag) {
            return fail("inventory slot " + std::to_string(s));
        }
    }
    if (!same(a.startRecord, b.startRecord)) return fail("startRecord");
    for (int n = 0; n < 10; ++n) {
        if (a.names.names[n] != b.names.names[n]) return fail("name " + std::to_string(n));
    }
    if (!same(a.names.w, b.names.w) || a.names.spare != b.names.spare ||
        a.names.playTimeSeconds != b.names.playTimeSeconds || a.names.clearSaveCount != b.names.clearSaveCount ||
        !same(a.names.w2, b.names.w2) || a.names.imageByte09AE != b.names.imageByte09AE ||
        a.names.nameEntryMask != b.names.nameEntryMask) {
        return fail("name words");
    }
    // randomSaveData draws nothing for reserved, nor for commonRecord below; comparing them shows
    // whether a round trip leaves them at their starting values.
    if (!same(a.reserved, b.reserved)) return fail("reserved");
    if (!same(a.options, b.options)) return fail("options");
    if (!same(a.wordTable, b.wordTable)) return fail("wordTable");
    if (!same(a.world, b.world)) return fail("world");
    if (!same(a.wordTableTail, b.wordTableTail)) return fail("wordTableTail");
    if (!same(a.commonRecord, b.commonRecord)) return fail("commonRecord");
    if (!same(a.commonBlock, b.commonBlock)) return fail("commonBlock");
    if (a.japaneseFlag != b.japaneseFlag || a.bgmVolume != b.bgmVolume || a.seVolume != b.seVolume) {
        return fail("flag and volumes");
    }
    return true;
}

// Seals the same bytes that writeSaveFile writes for a plain file, so the two forms of a slot file
// differ only in the sealing.
std::vector<uint8_t> sealedSaveFile(const SaveData& record) {
    const std::vector<uint8_t> body = serializeSaveData(record);
    std::vector<uint8_t> sealed;
    sealData(body.data(), body.size(), sealed);
    return sealed;
}

void writeSaveFile(const ScratchFolder& folder, const std::string& fileName, const SaveData& record, bool sealed) {
    folder.write(fileName, sealed ? sealedSaveFile(record) : serializeSaveData(record));
}

std::vector<uint8_t> commonFile(int version, const std::vector<uint8_t>& body) {
    // Room for the body first: growing a two-byte vector by the insert
    // below trips GCC 12's array-bounds check at -O3.
    std::vector<uint8_t> file;
    file.reserve(2 + body.size());
    // The version goes first, low byte first, and is not part of the body that gets sealed:
    // version 14 gives the bytes 14 and 0.
    file.push_back(static_cast<uint8_t>(version));
    file.push_back(static_cast<uint8_t>(version >> 8));
    if (version >= 14) sealData(body.data(), body.size(), file);
    else file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace testsupport
