/*
 * Turns a requested message into plain lines with layout flags and timed pauses.
 * requestedMessageText fetches the text, expandMessagePlaceholders swaps its placeholder tags for
 * names, numbers, an item and button texts, and splitMessageLines cuts the result at backslashes
 * and reads the layout tags of each line. Expansion has to come before splitting, because a pause
 * position counts the characters in front of it and those must already be final. The caller's item
 * name string is changed along the way.
 */
#include "ui/message/MsgMarkup.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/NameData.h"
#include "core/tables/ItemTexts.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "ui/message/MsgTagTables.h"
#include "ui/widgets/UiText.h"

namespace {

constexpr int kSourceFixed = 0;
constexpr int kSourceKind = 27;
using namespace msgmarkupplaces;  // the places of this file, in core/map/

struct FixedLine {
    int slot;
    int line;
};
// Lines 1 to 5 of source 0: slot 65 is the "start" file, 66 the "system" file.
constexpr FixedLine kFixedLines[5] = {{65, 7}, {65, 8}, {66, 9}, {66, 10}, {66, 11}};

// Gives -1 for a character that is no hex digit, which applyLineTags takes as the end of a count.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every number tag takes the next 24-bit value of the table, in one pass
// over the text. A value's digits are never longer than the tag.
void replaceNumbers(std::string& text, const MemoryImage* image) {
    const std::string tag = kMsgNumberTag;
    size_t at = text.find(tag);
    if (at == std::string::npos) return;
    std::string built;
    // The old size is enough: the largest value, 16777215, has eight digits and the tag has eight
    // bytes.
    built.reserve(text.size());
    size_t from = 0;
    for (uint32_t k = 0; at != std::string::npos; at = text.find(tag, from), ++k) {
        // The third tag (k = 2) reads at kNumberBase + 6. The sum is made in 64 bits so that it
        // cannot wrap before the range check; a value outside the image is shown as 0.
        const uint64_t offset = static_cast<uint64_t>(kNumberBase) + 3ull * k;
        uint32_t value = 0;
        if (image != nullptr && MemoryImage::contains(offset, 3)) value = image->read24(static_cast<uint32_t>(offset));
        built.append(text, from, at - from);
        built.append(intToString(static_cast<int>(value & 0xFFFFFF)));
        from = at + tag.size();
    }
    built.append(text, from, std::string::npos);
    text = std::move(built);
}

void applyLineTags(std::string& line, int& flags, std::vector<MsgWait>& waits) {
    for (const MsgLineTag& t : kMsgLineTags) {
        if (line.find(t.tag) == std::string::npos) continue;
        eraseAll(line, t.tag);
        flags |= t.flag;
        // A page wait cancels centring. This relies on the page tag standing after the centre tag
        // in kMsgLineTags, so that the centre bit is already set when it is cleared here.
        if (t.flag == kMsgLinePageWait) flags &= ~kMsgLineCentre;
    }
    // At most five pauses are taken from a line, the size of the waits vector; a sixth tag would
    // stay in the text.
    for (int j = 0; j < kMsgWaitsPerLine; ++j) {
        const size_t at = line.find(kMsgWaitTag);
        if (at == std::string::npos) break;
        // The count is read only from the bytes the tag takes.
        const size_t end = std::min(line.size(), at + kMsgWaitTagLength);
        uint32_t count = 0;
        for (size_t p = at + 6; p < end; ++p) {
            const int d = hexDigit(line[p]);
            if (d < 0) break;
            count = count * 16 + static_cast<uint32_t>(d);
        }
        // Measured with the layout tags and earlier wait tags already gone, in the UTF-16 units
        // that the reveal counts.
        waits[j].position = utf16Length(line.substr(0, at));
        // The count is in steps of 16 sixtieths of a second. "Hi<WAIT>00000000Fthere" gives
        // position 2, count 15 and 4 seconds, and leaves "Hithere".
        waits[j].seconds = static_cast<float>(count) * 16.0f / 60.0f;
        // Removes the tag's full width even if the count stopped early at a character that is no
        // hex digit.
        line.erase(at, end - at);
    }
    for (const char* tag : kMsgChoiceTags) {
        if (line.find(tag) == std::string::npos) continue;
        // Whatever stands before the choice tag is dropped with it, so the choice text starts
        // right after the tag.
        eraseThrough(line, tag);
        flags |= kMsgLineChoice;
    }
    for (const char* tag : kMsgChoiceEndTags) eraseAll(line, tag);
}

}  // namespace

std::string requestedMessageText(const MsgData* store, int source, int line, int textKind) {
    if (store == nullptr) return {};
    if (source == kSourceFixed) {
        if (line < 1 || line > 5) return {};
        const FixedLine& f = kFixedLines[line - 1];
        return store->getText(f.slot, f.line);
    }
    if (source == kSourceKind) {
        if (textKind == 34 && line == 199) line = 255;
        return store->getTextOfKind(textKind, line);
    }
    return {};
}

int faceButtonIndex(const int32_t* padAssignments, uint32_t mask) {
    if (padAssignments != nullptr) {
        for (int i = 0; i < 4; ++i) {
            // With assignments {0x40, 0x80, 0x08, 0x01}, mask 0x80 gives index 1, which
            // faceButtonText shows as "[B]".
            if (static_cast<uint32_t>(padAssignments[i]) == mask) return i;
        }
    }
    return 0;
}

std::string faceButtonText(const int32_t* padAssignments, uint32_t mask) {
    return kMsgFaceButtonTexts[faceButtonIndex(padAssignments, mask)];
}

void eraseThrough(std::string& text, const std::string& marker) {
    const size_t at = text.find(marker);
    if (at != std::string::npos) text.erase(0, at + marker.size());
}

std::string expandMessagePlaceholders(std::string text, const MsgMarkupSources& sources) {
    // A name put in is searched by the tags after its own, so its tags are
    // expanded too; names or an item name of damaged data that hold tags
    // would multiply the text with every pass, so it stops at the limit.
    bool whole = true;
    auto replace = [&text, &whole](const std::string& tag, const std::string& with) {
        // The call stands left of && so that it still runs after an earlier replacement has
        // already made whole false.
        whole = replaceAllWithin(text, tag, with, kMessageTextLimit) && whole;
    };
    for (int i = 0; i < 10; ++i) replace(kMsgNameTags[i], sources.names != nullptr ? sources.names->getName(i) : std::string());
    if (sources.partyOrder != nullptr) {
        for (int k = 0; k < 3; ++k) {
            const int32_t c = sources.partyOrder[k];
            // An empty party slot leaves its tag in the text, unlike a missing name source, which
            // replaces the tag with nothing.
            if ((c & 0x80) != 0) continue;
            replace(kMsgPartyTags[k], sources.names != nullptr ? sources.names->getName(c) : std::string());
        }
    }
    replaceNumbers(text, sources.image);
    if (text.find(kMsgItemTag) != std::string::npos) {
        std::string empty;
        std::string& item = sources.itemName != nullptr ? *sources.itemName : empty;
        const size_t mark = item.find('>');
        // Drops a leading tag up to the first '>', so "<I>Tonic" becomes "Tonic". The reference
        // points at the caller's string, which therefore stays shortened after this call.
        if (mark != std::string::npos) item.erase(0, mark + 1);
        replace(kMsgItemTag, item);
    }
    for (const MsgButtonTag& b : kMsgButtonTags) {
        if (text.find(b.tag) == std::string::npos) continue;
        const std::string key = sources.keyName ? sources.keyName(b.key) : std::string();
        // The fixed text is null in the rows that have a mask, so it may be turned into a string
        // only when mask is 0.
        std::string shown = b.mask != 0 ? faceButtonText(sources.padAssignments, b.mask) : std::string(b.fixed);
        if (!key.empty()) shown = "[" + key + "]";
        replace(b.tag, shown);
    }
    if (!whole) {
        cocos2d::logOnce("message: a text grew past " + std::to_string(kMessageTextLimit) +
                         " bytes as its name and button tags were expanded; it is cut there");
    }
    // Done after the replacements, so that such tags inside a name or item name are removed as
    // well.
    for (const char* tag : kMsgErasedTags) eraseAll(text, tag);
    return expandSpaceTags(text);
}

MsgLines splitMessageLines(const std::string& text) {
    MsgLines out;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line, '\\')) {
        int flags = 0;
        // All entries start at 0 seconds, which the reveal skips, so unused ones need no count of
        // their own.
        std::vector<MsgWait> waits(kMsgWaitsPerLine);
        applyLineTags(line, flags, waits);
        out.lines.push_back(line);
        out.flags.push_back(flags);
        out.waits.push_back(std::move(waits));
    }
    return out;
}
