/*
 * Converts a SaveData record to the byte body of a save file and back. serializeSaveData writes
 * through BodyWriter and parseSaveData reads through BodyReader in the same order; the body has no
 * tags or offsets, so a change to one must be matched in the other. Both walk the same tables of
 * world, character and option words. The last few values may be absent, and the parser then keeps
 * what the record held.
 */
#include "core/save/SaveData.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/files/FileAccess.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "core/state/WorldDataWords.h"

namespace {

constexpr size_t kMaxNameBytes = 255;

// World words the body stores and the width of each (1 or 2 bytes), in
// body order.
struct WorldField {
    int word;
    int bytes;
};
// The widths add up to 74 bytes. Words 16 to 34, 38 to 56 and 60 to 78 have no entry, so they are
// not written and parsing leaves them as they were. Reordering entries or changing a width would
// shift the values that follow in existing bodies.
constexpr WorldField kWorldFields[] = {
    {0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 2},   {8, 2},   {9, 2},   {10, 2},
    {11, 2}, {12, 2}, {13, 1}, {14, 2}, {15, 2}, {35, 1}, {36, 2}, {37, 2},  {57, 1},  {58, 2},  {59, 2},
    {79, 1}, {80, 2}, {81, 1}, {82, 2}, {83, 2}, {84, 2}, {85, 2}, {86, 2},  {87, 2},  {88, 1},  {89, 2},
    {90, 1}, {91, 1}, {92, 1}, {93, 1}, {94, 1}, {95, 1}, {96, 1}, {97, 1},  {98, 1},  {99, 1},  {100, 1},
    {101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}, {106, 1}, {107, 1}, {108, 1}, {109, 2},
};

// Character words and their stored widths: runs of (first, last, bytes).
struct CharaRun {
    int first;
    int last;
    int bytes;
};
// The runs cover words 0 to 70 without a gap and take 4 + 10 + 8 + 8 + 14 + 12 + 32 = 88 bytes per
// character. Word 71 is not stored.
constexpr CharaRun kCharaRuns[] = {{0, 3, 1}, {4, 8, 2}, {9, 16, 1}, {17, 18, 4}, {19, 32, 1}, {33, 38, 2}, {39, 70, 1}};

// OptionData words stored in the fixed part, in body order.
constexpr int kStoredOptionWords[] = {5, 1, 9, 4, 10, 11, 16};

// The stored form of a name: at most 255 bytes, cut before a UTF-8
// continuation byte so no character is split.
size_t storedNameLength(const std::string& name) {
    if (name.size() <= kMaxNameBytes) return name.size();
    // As an index, length names the first byte left out. With 254 ASCII bytes followed by a
    // three-byte character, name[255] is a continuation byte, so length drops to 254 and the whole
    // character goes.
    size_t length = kMaxNameBytes;
    while (length > 0 && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80) --length;
    return length;
}

class BodyWriter {
public:
    explicit BodyWriter(size_t capacity) { bytes_.reserve(capacity); }
    void put(int32_t value, int width) {
        // Low byte first: 0x0102 at width 2 becomes 02 01. Bits above the width are not stored.
        for (int k = 0; k < width; ++k) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k)));
    }
    void putBytes(const std::string& text, size_t length) { bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length)); }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Reads little-endian values; a read past the end fails the reader for good
// and yields 0.
class BodyReader {
public:
    BodyReader(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}
    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    // position_ never passes length_, so this subtraction cannot wrap, whereas adding a large
    // count to position_ could.
    bool has(size_t count) const { return ok_ && count <= length_ - position_; }
    int32_t get(int width) {
        if (!has(static_cast<size_t>(width))) {
            ok_ = false;
            return 0;
        }
        uint32_t value = 0;
        // There is no sign extension: -1 written at width 1 reads back as 255, and only width 4
        // brings back a negative value.
        for (int k = 0; k < width; ++k) value |= static_cast<uint32_t>(bytes_[position_++]) << (8 * k);
        return static_cast<int32_t>(value);
    }
    std::string getText(size_t count) {
        if (!has(count)) {
            ok_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_ + position_), count);
        position_ += count;
        return text;
    }

private:
    const uint8_t* bytes_;
    size_t length_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace

// The constructor relies on this to give the plain arrays their first values, so a new field must
// be set here as well.
void SaveData::clear() {
    std::fill(std::begin(vars), std::end(vars), 0);
    std::fill(std::begin(location), std::end(location), 0);
    std::fill(std::begin(mapJump), std::end(mapJump), 0);
    spare = 0;
    std::fill(std::begin(sharedRecords), std::end(sharedRecords), 0);
    saveFormatFlag = 0;
    std::fill(std::begin(fieldMarks), std::end(fieldMarks), 0);
    for (CharaData& c : characters) c.clear();
    for (ItemSlot& slot : inventory) {
        slot.id = 0;
        slot.count = 0;
    }
    std::fill(std::begin(startRecord), std::end(startRecord), 0);
    names.clear();
    std::fill(std::begin(reserved), std::end(reserved), 0);
    options.clear();
    std::fill(std::begin(wordTable), std::end(wordTable), 0);
    world.clear();
    std::fill(std::begin(wordTableTail), std::end(wordTableTail), 0);
    std::fill(std::begin(commonRecord), std::end(commonRecord), 0);
    commonRecord[15] = 9;
    std::fill(std::begin(commonBlock), std::end(commonBlock), 0);
    bgmVolume = 100;
    seVolume = 100;
    japaneseFlag = languageIndex == 0 ? 1 : 0;
}

std::vector<uint8_t> serializeSaveData(const SaveData& r) {
    // Names are measured by their cut length, the one also written below. Ten names of 5 bytes
    // each ask for 7835 + 50 = 7885 bytes.
    size_t nameBytes = 0;
    for (const std::string& name : r.names.names) nameBytes += storedNameLength(name);
    BodyWriter out(kSaveBodyFixedSize + nameBytes);

    out.put(kSaveFormatWritten, 1);
    for (int32_t v : r.vars) out.put(v, 1);
    out.put(r.location[0], 2);
    for (int k = 1; k < 4; ++k) out.put(r.location[k], 1);
    out.put(r.mapJump[0], 2);
    for (int k = 1; k <= 3; ++k) out.put(r.mapJump[k], 1);
    out.put(r.mapJump[4], 2);
    for (int k = 5; k <= 8; ++k) out.put(r.mapJump[k], 1);
    out.put(r.spare, 1);
    for (int32_t v : r.sharedRecords) out.put(v, 1);
    for (const CharaData& c : r.characters) {
        for (const CharaRun& run : kCharaRuns) {
            for (int w = run.first; w <= run.last; ++w) out.put(c.v[w], run.bytes);
        }
    }
    for (const ItemSlot& slot : r.inventory) {
        out.put(slot.id, 2);
        out.put(slot.count, 1);
    }
    for (int32_t v : r.startRecord) out.put(v, 1);
    for (const std::string& name : r.names.names) {
        const size_t length = storedNameLength(name);
        // One length byte is enough because storedNameLength never exceeds 255.
        out.put(static_cast<int32_t>(length), 1);
        out.putBytes(name, length);
    }
    for (int k = 0; k <= 10; ++k) out.put(r.names.w[k], 1);
    out.put(r.names.w[11], 3);
    out.put(r.names.w[12], 1);
    // Three bytes hold up to 16777215 seconds, about 4660 hours.
    out.put(static_cast<int32_t>(r.names.playTimeSeconds), 3);
    out.put(r.names.clearSaveCount, 1);
    out.put(r.names.w2[0], 1);
    out.put(r.names.w2[1], 1);
    out.put(r.names.imageByte09AE, 2);
    out.put(r.names.nameEntryMask, 2);
    // Of these 36 bytes only the one for word 33 carries a value; the zeros keep the positions of
    // what follows.
    for (int k = 0; k < 36; ++k) out.put(k == SaveData::kMenuSlotWord ? r.menuSlot() : 0, 1);
    for (int32_t v : r.wordTable) out.put(v, 1);
    for (const WorldField& f : kWorldFields) out.put(worldWord(r.world, f.word), f.bytes);
    for (int32_t v : r.wordTableTail) out.put(v, 1);
    for (int32_t v : r.commonBlock) out.put(v, 1);
    out.put(r.saveFormatFlag != 0 ? 1 : 0, 1);
    out.put(r.fieldMarks[0], 2);
    out.put(r.fieldMarks[1], 2);
    out.put(r.fieldMarks[2], 1);
    for (int word : kStoredOptionWords) out.put(r.options.word(word), 1);
    // The optional tail starts here: seven one-byte values, which take the size without names from
    // 7828 to 7835.
    out.put(r.options.word(13), 1);
    out.put(r.options.word(20), 1);
    out.put(r.japaneseFlag, 1);
    out.put(r.bgmVolume, 1);
    out.put(r.seVolume, 1);
    out.put(r.options.graphicMode, 1);
    out.put(r.options.classicUi, 1);
    return out.take();
}

int parseSaveData(const uint8_t* bytes, size_t length, SaveData& record) {
    if (!bytes || length == 0) return 1;
    const uint8_t format = bytes[0];
    if (format < 1 || format > 3) return 1;

    // Parse into a copy so that a body that ends early changes nothing.
    auto parsed = std::make_unique<SaveData>(record);
    // Because the copy starts from record, whatever the body does not carry, such as commonRecord
    // and the reserved words other than 33, keeps its value.
    SaveData& r = *parsed;
    BodyReader in(bytes, length);
    // The format was checked above; this read only moves the reader past it.
    in.get(1);
    for (int32_t& v : r.vars) v = in.get(1);
    r.location[0] = in.get(2);
    for (int k = 1; k < 4; ++k) r.location[k] = in.get(1);
    r.mapJump[0] = in.get(2);
    for (int k = 1; k <= 3; ++k) r.mapJump[k] = in.get(1);
    r.mapJump[4] = in.get(2);
    for (int k = 5; k <= 8; ++k) r.mapJump[k] = in.get(1);
    r.spare = in.get(1);
    for (int32_t& v : r.sharedRecords) v = in.get(1);
    for (CharaData& c : r.characters) {
        for (const CharaRun& run : kCharaRuns) {
            for (int w = run.first; w <= run.last; ++w) c.v[w] = in.get(run.bytes);
        }
    }
    for (ItemSlot& slot : r.inventory) {
        slot.id = in.get(2);
        slot.count = in.get(1);
    }
    for (int32_t& v : r.startRecord) v = in.get(1);
    for (std::string& name : r.names.names) {
        // A length that reaches past the end fails the reader. Later reads then give 0 or empty
        // text until the check after the fixed part rejects the body.
        const size_t nameLength = static_cast<size_t>(in.get(1));
        name = in.getText(nameLength);
    }
    for (int k = 0; k <= 10; ++k) r.names.w[k] = in.get(1);
    r.names.w[11] = in.get(3);
    r.names.w[12] = in.get(1);
    r.names.playTimeSeconds = in.get(3);
    r.names.clearSaveCount = in.get(1);
    r.names.w2[0] = in.get(1);
    r.names.w2[1] = in.get(1);
    r.names.imageByte09AE = in.get(2);
    r.names.nameEntryMask = in.get(2);
    for (int k = 0; k < 36; ++k) {
        // Read for all 36 positions, even those not kept, so that the reader stays aligned with
        // wordTable.
        const int32_t v = in.get(1);
        if (k == SaveData::kMenuSlotWord) r.menuSlot() = v;
    }
    for (int32_t& v : r.wordTable) v = in.get(1);
    for (const WorldField& f : kWorldFields) worldWord(r.world, f.word) = in.get(f.bytes);
    for (int32_t& v : r.wordTableTail) v = in.get(1);
    for (int32_t& v : r.commonBlock) v = in.get(1);
    r.saveFormatFlag = static_cast<uint8_t>(in.get(1));
    r.fieldMarks[0] = in.get(2);
    r.fieldMarks[1] = in.get(2);
    r.fieldMarks[2] = in.get(1);
    for (int word : kStoredOptionWords) r.options.setWord(word, in.get(1));
    if (!in.ok()) return 1;  // shorter than the fixed part
    if (r.options.moveMode == 2) r.options.moveMode = 0;

    // The optional tail: each value only when the body holds it.
    if (in.has(1)) r.options.word13 = in.get(1);
    if (in.has(1)) r.options.gaugeOption = in.get(1);
    if (in.has(1)) r.japaneseFlag = in.get(1);
    if (in.has(1)) r.bgmVolume = in.get(1);
    if (in.has(1)) r.seVolume = in.get(1);
    // A format 1 body leaves the record's graphicMode and classicUi alone, and a format 2 body
    // leaves its classicUi. Bytes after the last value read are ignored.
    if (format >= 2 && in.has(1)) r.options.graphicMode = in.get(1);
    if (format == 3 && in.has(1)) r.options.classicUi = in.get(1);

    // Reached only when the fixed part was complete, so the caller sees either the whole result or
    // no change.
    record = std::move(r);
    return 0;
}
