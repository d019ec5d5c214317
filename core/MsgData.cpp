/*
 * Loads a set of text files into memory, one vector of lines per slot, and serves single lines by
 * slot or text kind. Building runs create, load, readLines and the splitter in that order. Lookups
 * then go from kind to slot to line, and getText drops the prefix before the first comma. Reading
 * and splitting are static and touch no instance state, so only load changes the slots, and it has
 * to finish before the lookups find text.
 */
#include "core/MsgData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"
#include "engine/base/ResizableBuffer.h"
#include "engine/platform/FileUtils.h"

MsgData* msgData = nullptr;

namespace {

// File names by slot.
constexpr const char* kSlotFiles[MsgData::kSlotCount] = {
    "battle", "bgm", "cloud_save",
    "cmes0_pad", "cmes1_pad", "cmes2_pad", "cmes3", "cmes4", "cmes5",
    "comu0", "debug_evt", "debug_map",
    "endroll1", "endroll2", "ev_title",
    "ex_ending", "ex_illust", "ex_item", "ex_itemget", "ex_mon", "ex_monspot", "ex_montec",
    "exms0", "exms1", "exms2", "exms3", "extra",
    "item", "item_mes2", "item_mes", "item_sub",
    "kmes0", "kmes1", "kmes2", "map", "menu",
    "mesi0_pad", "mesk0_pad", "mesk1_pad", "mesk2", "mesk3_pad", "mesk4",
    "mess0_pad",
    "mest0", "mest1", "mest2", "mest3_pad", "mest4", "mest5",
    "mon_tec", "monster",
    "msg01", "msg02", "msg03", "msg04",
    "opemanual", "player", "ques0", "resolution",
    "sfc_btl", "sfc_item", "sfc_mon", "sfc_tec",
    "small", "staf", "start", "system",
    "tec_mes", "tech", "tutorial", "w_map",
    "wireless1", "wireless2", "wireless_mon2", "wireless_mon", "wireless_tec", "zukan",
};

// Slot by text kind (the file a number from the game data selects).
constexpr int kKindSlots[MsgData::kKindCount] = {
    0, 56, 65, 35, 34, 70, 0, 68, 67, 27, 29, 28, 30, 50, 49, 76, 1, 14, 26, 16,
    18, 15, 17, 19, 20, 21, 69, 3, 4, 5, 6, 7, 8, 31, 32, 33, 36, 37, 38, 39,
    40, 41, 42, 43, 44, 45, 46, 47, 48, 51, 52, 53, 54, 22, 23, 24, 25, 57, 64, 9,
    71, 72, 74, 73, 75, 12, 13, 0, 63, 59, 60, 61, 62,
};

}  // namespace

bool MsgData::create() {
    if (msgData) return false;
    auto* store = new MsgData();
    // The global is assigned only after load returns, so it never points to a store whose slots
    // are still being filled.
    store->load();
    msgData = store;
    return true;
}

void MsgData::load() {
    slots_.assign(kSlotCount, {});
    for (int slot = 0; slot < kSlotCount; ++slot) slots_[slot] = readLines(fileNameOfSlot(slot));
}

namespace {

// The length of a line cut to at most max bytes without splitting a UTF-8
// character.
size_t boundedLineLength(const std::string& text, size_t start, size_t length, size_t max) {
    if (length <= max) return length;
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[start + end]) & 0xC0) == 0x80) --end;
    return end;
}

void addNote(std::string& note, const std::string& part) { note += (note.empty() ? "" : "; ") + part; }

struct LineBounds {
    size_t lines;
    size_t lineBytes;
};

// The lines of text within the bounds; what was left out is described in note.
std::vector<std::string> splitWithin(const std::string& text, const LineBounds& bounds, std::string& note) {
    note.clear();
    const size_t size = text.size();
    std::vector<std::string> lines;
    size_t cut = 0;
    size_t firstCut = 0;
    size_t start = 0;
    // Text that ends in LF gives no extra empty line, because start then equals size: "a\r\n\nb\n"
    // gives "a", "" and "b".
    while (start < size) {
        size_t end = text.find('\n', start);
        const bool lastPiece = end == std::string::npos;
        if (lastPiece) end = size;
        size_t length = end - start;
        // The length test keeps an empty line from looking at the byte before its own start, which
        // for the first line would lie outside the text.
        if (length > 0 && text[end - 1] == '\r') --length;
        // Tested only while text remains, so a file with exactly the permitted number of lines
        // gets no note.
        if (lines.size() == bounds.lines) {
            addNote(note, "kept only its first " + std::to_string(bounds.lines) + " lines");
            break;
        }
        const size_t kept = boundedLineLength(text, start, length, bounds.lineBytes);
        // Taken before the line is appended, so firstCut is the zero-based number that getLine
        // uses for it.
        if (kept < length && cut++ == 0) firstCut = lines.size();
        lines.emplace_back(text, start, kept);
        if (lastPiece) break;
        start = end + 1;
    }
    if (cut > 0) {
        addNote(note, "cut " + std::to_string(cut) + (cut == 1 ? " line" : " lines") + " (the first is line " +
                          std::to_string(firstCut) + ") to " + std::to_string(bounds.lineBytes) + " bytes");
    }
    return lines;
}

}  // namespace

std::vector<std::string> MsgData::splitLines(const std::string& text) {
    std::string note;
    // No line or count can exceed SIZE_MAX, so nothing is cut and the note stays empty.
    return splitWithin(text, LineBounds{SIZE_MAX, SIZE_MAX}, note);
}

std::vector<std::string> MsgData::splitBoundedLines(const std::string& text, std::string& note) {
    return splitWithin(text, LineBounds{kMaxLines, kMaxLineBytes}, note);
}

namespace {

// A whole-file read that refuses a file longer than its bound before
// reading any of it.
class BoundedText : public cocos2d::ResizableBuffer {
public:
    explicit BoundedText(size_t bound) : bound_(bound) {}
    bool resize(size_t size) override {
        // Refusing here, before the string grows, keeps an oversized file from costing its size in
        // memory.
        if (size > bound_) return false;
        text.resize(size);
        return true;
    }
    void* buffer() const override { return text.empty() ? nullptr : const_cast<char*>(text.data()); }

    std::string text;

private:
    size_t bound_;
};

}  // namespace

std::vector<std::string> MsgData::readLines(const std::string& fileName) {
    const std::string path = getLocalizeFolder() + fileName;
    BoundedText file(kMaxFileBytes);
    size_t size = 0;
    if (uint8_t* packed = readFromArchive(path, &size)) {
        // When resize refuses, text stays empty but size keeps the real length, so the check
        // shared by both sources reports the file.
        if (file.resize(size)) file.text.assign(reinterpret_cast<const char*>(packed), size);
        std::free(packed);
    } else {
        const auto status = cocos2d::FileUtils::getInstance()->getContents(path, &file);
        // The disk read does not set size, so one byte past the limit stands in for the unknown
        // length and leads to the same refusal.
        if (status == cocos2d::FileUtils::Status::TooLarge) size = kMaxFileBytes + 1;
    }
    if (size > kMaxFileBytes) {
        std::fprintf(stderr, "message texts: %s is larger than %zu bytes; its texts are left out\n", path.c_str(),
                     kMaxFileBytes);
        return {};
    }
    std::string note;
    std::vector<std::string> lines = splitBoundedLines(file.text, note);
    if (!note.empty()) std::fprintf(stderr, "message texts: %s is too long: %s\n", path.c_str(), note.c_str());
    return lines;
}

std::string MsgData::fileNameOfSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    return std::string("msg/") + kSlotFiles[slot] + ".txt";
}

// Several kinds may share a slot: 0, 6 and 67 all give slot 0. Some slots, such as 2, have no kind
// and are reached by slot number only.
int MsgData::slotOfKind(int kind) { return (kind >= 0 && kind < kKindCount) ? kKindSlots[kind] : -1; }

int MsgData::lineCount(int slot) const {
    // Testing against the vector's own size also covers a store that has not been loaded, where it
    // is empty.
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return 0;
    return static_cast<int>(slots_[slot].size());
}

std::string MsgData::getLine(int slot, int line) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return {};
    const auto& lines = slots_[slot];
    if (line < 0 || static_cast<size_t>(line) >= lines.size()) return {};
    return lines[line];
}

std::string MsgData::getText(int slot, int line) const {
    std::string text = getLine(slot, line);
    const size_t comma = text.find(',');
    // Only the first comma separates: "12,Yes, sir" gives "Yes, sir", and a line ending in its
    // only comma gives an empty string.
    return comma == std::string::npos ? text : text.substr(comma + 1);
}

std::string MsgData::getTextOfKind(int kind, int line) const {
    const int slot = slotOfKind(kind);
    return slot < 0 ? std::string() : getText(slot, line);
}
