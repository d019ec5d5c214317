/*
 * Turns the roll's text file into styled lines and settles the game state when the roll is over.
 * Loading passes the raw bytes through splitLines(), and styleLine() then judges a line by its
 * first character alone. finishClear() works apart from the text: it takes the ending number from
 * a packed word, maps it to a title line, finds the ending's bit through that line and picks the
 * next scene. It adds a clear on each call, so it must run once per clear.
 */
#include "event/ending/StaffRollRules.h"

#include <algorithm>
#include <cstdio>

#include "core/files/FileBuffer.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "core/tables/StaticTables.h"

namespace staffroll {

namespace {

constexpr const char* kStaffRollFile = "staffroll.txt";

// The line kinds' places and colours.
constexpr float kSrrRightX = 464.0f;
// Midway between the left and right edges: (272 + 464) / 2 = 368.
constexpr float kSrrCentreX = 368.0f;
constexpr float kSrrLeftX = 272.0f;
const cocos2d::Color3B kSrrWhite(255, 255, 255);
const cocos2d::Color3B kSrrRollBlue(30, 200, 255);

// The ending word: ending number in the low six bits, bit 7 the first clear.
constexpr int kSrrEndingWordEntry = 66;
constexpr int kSrrEndingNumberMask = 0x3F;
constexpr int kSrrFirstClearBit = 0x80;
constexpr int kSrrMaxClears = 99;
constexpr int kSrrPartyOrderSize = 9;
constexpr int kSrrVariantCharacter = 6;     // absent from the party: variant + 1
constexpr int kSrrVariantVariable = 109;    // not 78: variant + 2
constexpr int kSrrVariantValue = 78;
constexpr int kSrrSecretEnding = 13;        // always goes on to the clear-result save
constexpr int kSrrReturnVariable = 506;     // bit 0: back from the first clear
constexpr int kSrrReturnMap = 0x1F0;
constexpr int kSrrFirstEndingLine = 39;
constexpr int kSrrSecondEndingLine = 43;
constexpr int kSrrOtherEndingLines = 25;

}  // namespace

std::vector<std::string> splitLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    if (data == nullptr) return lines;
    size_t at = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) at = 3;
    while (at < size) {
        const uint8_t* begin = data + at;
        const uint8_t* end = data + size;
        const uint8_t* cr = std::find(begin, end, '\r');
        const uint8_t* lf = std::find(begin, end, '\n');
        if (cr == end && lf == end) break;  // the last line without a break is dropped
        // A kind of break that is not found sits at end, so min() picks the one that exists. For
        // "A\r\nB\r\n" the first pass stores "A" and goes on at offset 3. An empty line is stored
        // as an empty string, which keeps the numbering of later lines.
        const uint8_t* nearer = std::min(cr, lf);
        lines.emplace_back(reinterpret_cast<const char*>(begin), static_cast<size_t>(nearer - begin));
        const uint8_t* farther = std::max(cr, lf);
        // Both found: one byte after the farther (a CR LF pair is one break).
        // This follows the rule as stated; files mix no kinds of break.
        at = static_cast<size_t>((farther == end ? nearer : farther) - data) + 1;
    }
    return lines;
}

std::vector<std::string> loadStaffRoll() {
    FileBuffer file(kStaffRollFile);
    if (!file.found()) {
        std::fprintf(stderr, "staff roll: %s not found; the roll shows no text\n", kStaffRollFile);
        return {};
    }
    // The strings are copies, so they outlive the local file buffer.
    return splitLines(file.data, file.size());
}

LineStyle styleLine(const std::string& line) {
    LineStyle s;
    if (!line.empty() && line[0] == '>') {
        s.text = line.substr(1);
        s.anchorX = 1.0f;
        s.x = kSrrRightX;
        s.colour = kSrrWhite;
    } else if (!line.empty() && line[0] == '=') {
        s.text = line.substr(1);
        s.anchorX = 0.5f;
        s.x = kSrrCentreX;
        s.colour = kSrrRollBlue;
    } else {
        s.text = line;
        s.anchorX = 0.0f;
        s.x = kSrrLeftX;
        s.colour = kSrrRollBlue;
    }
    return s;
}

int endingTitleLine(int ending, int variable109, bool character6InParty) {
    const int variant = (variable109 != kSrrVariantValue ? 2 : 0) + (character6InParty ? 0 : 1);
    if (ending == 1) return kSrrFirstEndingLine + variant;
    if (ending == 2) return kSrrSecondEndingLine + variant;
    if (ending >= 3 && ending <= kSrrSecretEnding) return kSrrOtherEndingLines + ending;
    return -1;
}

int endingTitleLineOf(const PlayData& play, int ending) {
    const bool character6 = std::find(play.partyOrder, play.partyOrder + kSrrPartyOrderSize, kSrrVariantCharacter) !=
                            play.partyOrder + kSrrPartyOrderSize;
    return endingTitleLine(ending, play.vars[kSrrVariantVariable], character6);
}

int finishClear(CommonData& common, PlayData& play) {
    int32_t& clears = common.names.clearCount();
    clears = std::min(clears + 1, kSrrMaxClears);
    int32_t& word = common.commonBlock[kSrrEndingWordEntry];
    const int ending = word & kSrrEndingNumberMask;
    const int line = endingTitleLineOf(play, ending);
    const EndingEntry* entry = line >= 0 ? findEndingByTitleLine(line) : nullptr;
    // The index becomes a shift in a 32-bit set, so a value outside 0 to 31 is left out; index 5
    // sets 0x20.
    if (entry != nullptr && entry->index >= 0 && entry->index < 32) {
        common.configData.endingsReached |= 1u << entry->index;
        if (common.configData.save() != 0) {
            std::fprintf(stderr, "staff roll: common.bin could not be written; the ending stays marked for this run\n");
        }
    }
    // clears already includes this clear, so 1 means the first. The flag set in the word lies
    // outside the 0x3F mask: 0x01 becomes 0x81 and still reads as ending 1.
    if (ending != kSrrSecretEnding && clears == 1) {
        play.vars[kSrrReturnVariable] |= 1;
        word |= kSrrFirstClearBit;
        play.mapId = kSrrReturnMap;
        return 0;
    }
    return 1;
}

}  // namespace staffroll
