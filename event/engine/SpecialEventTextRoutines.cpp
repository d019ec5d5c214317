// Text on the special-event screens: the text writer lays a text out as
// sprites of the sprite table, the shaded pages show texts one after the
// other with colour fades, and the sprite table's high bits are closed at
// the end of a frame's sprites.
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"

using namespace specialevent;

namespace {

constexpr uint32_t kFixedText = 0x45D4;          // bank 0: the writer's own text
constexpr uint32_t kGlyphTiles = 0x958D;         // bank 2: tile per character
constexpr uint32_t kGlyphWidths = 0x954D;        // bank 2: width per character
constexpr int kTextEnd = 0x40;
constexpr int kTextMove = 0x00;                  // followed by a column and a row
constexpr int kTextNewLine = 0x2F;
constexpr int kTextSpace = 0x20;
constexpr int kSpaceWidth = 4;
constexpr int kLineHeight = 16;
constexpr int kLargeGlyphWidth = 9;              // from this width a glyph is one 16 x 16 sprite
constexpr int kLowerHalfTile = 0x10;
constexpr int kLowerHalfRow = 8;
constexpr uint32_t kSpriteBytes = 4;
constexpr uint32_t kWriterTableEnd = 512;  // the sprite table's 128 entries
constexpr uint32_t kSpritesPerHighByte = 16;     // sprite-table bytes covered by one high byte
// A text longer than this is cut: the engine's texts are a few dozen bytes.
constexpr int kMaxTextBytes = 4096;

// Shaded text pages.
constexpr uint32_t kFadeOutAt = 0x20;
constexpr uint32_t kLastTextAddress = 0x8AFB;    // texts from here on end the pages

// Frame routine 0x380B's display mirrors.
constexpr uint32_t kObjectSizeMirror = 0x0103;
using namespace specialeventtextroutinesplaces;  // the places of this file, in core/map/

void startChannelFade(GameWork* work, int from, int to) {
    if (work == nullptr) return;
    PalAnimaChannel& ch = work->commonData.palAnimaChannels[0];
    ch.type = 80;       // a level fade
    ch.count = 4;
    ch.firstColour = 256;
    ch.step = 8;
    ch.tick = 0;
    ch.period = 1;
    ch.p6 = 0;
    ch.p7 = from;
    ch.p8 = to;
}

}  // namespace

void SpecialEventImpl::textWriter() {
    const uint32_t bankZero = bankBase(0);
    uint32_t at = textSourceFromSlot == 1 ? static_cast<uint32_t>(wordSlot()) & 0xFFFF : kFixedText;
    uint32_t offset = rd16(kSpriteCountWord);
    textStart = static_cast<int>(offset);
    uint32_t column = static_cast<uint32_t>(textCursorX) & 0xFF;
    uint32_t row = static_cast<uint32_t>(textCursorY) & 0xFF;
    wr8(kCursorColumnWord, column);
    wr8(kCursorRowWord, row);

    auto putSprite = [&](uint32_t col, uint32_t r, uint32_t tile, bool large) {
        // The table holds 128 sprites: what does not fit is dropped instead
        // of running into the routine lists behind it.
        if (offset + kSpriteBytes > kWriterTableEnd) return;
        const uint32_t entry = kSpriteTable + offset;
        wr8(entry, col & 0xFF);
        wr8(entry + 1, r & 0xFF);
        wr8(entry + 2, tile & 0xFF);
        wr8(entry + 3, 0);
        const uint32_t high = bankBase(db) + rd16(kHighTableWord);
        uint32_t b = rd8(high);
        b = b >> 1;                          // the x high bit: 0
        b = (b >> 1) | (large ? 0x80u : 0);  // the size bit
        wr8(high, b);
        offset = (offset + kSpriteBytes) & 0xFFFF;
        if (offset % kSpritesPerHighByte == 0) wr16(kHighTableWord, (rd16(kHighTableWord) + 1) & 0xFFFF);
    };

    for (int n = 0; n < kMaxTextBytes; ++n) {
        const int c = static_cast<int>(rd8(bankZero + (at & 0xFFFF)));
        at = (at + 1) & 0xFFFF;
        if (c == kTextEnd) {
            wr16(kSpriteCountWord, offset);
            textEnd = static_cast<int>(offset);
            wordSlot() = static_cast<int32_t>(at);
            return;
        }
        if (c == kTextMove) {
            column = rd8(bankZero + at);
            row = rd8(bankZero + ((at + 1) & 0xFFFF));
            at = (at + 2) & 0xFFFF;
            textCursorX = static_cast<int>(column);
            textCursorY = static_cast<int>(row);
        } else if (c == kTextNewLine) {
            column = static_cast<uint32_t>(textCursorX) & 0xFF;
            row = (row + kLineHeight) & 0xFF;
        } else if (c == kTextSpace) {
            column = (column + kSpaceWidth) & 0xFF;
        } else {
            const uint32_t tile = rd8(bankBase(kListBank) + kGlyphTiles + static_cast<uint32_t>(c));
            const uint32_t width = rd8(bankBase(kListBank) + kGlyphWidths + static_cast<uint32_t>(c));
            if (width >= kLargeGlyphWidth) {
                putSprite(column, row, tile, true);
            } else {
                putSprite(column, row, tile, false);
                putSprite(column, row + kLowerHalfRow, tile + kLowerHalfTile, false);
            }
            column = (column + width + 1) & 0xFF;
        }
        wr8(kCursorColumnWord, column);
        wr8(kCursorRowWord, row);
    }
    // No end mark within reach: close the text where it stands.
    wr16(kSpriteCountWord, offset);
    textEnd = static_cast<int>(offset);
    wordSlot() = static_cast<int32_t>(at);
}

void SpecialEventImpl::shadeStep() {
    if (rd16(kPagesLeft) == 0) return;
    if ((rd16(kPagePhase) & 1) != 0) {
        wordSlot() = static_cast<int32_t>(rd16(kPageText));
        textSourceFromSlot = 1;
        endingState().spriteRangeStart = static_cast<int>(rd16(kSpriteCountWord));
        textWriter();
        endingState().spriteRangeEnd = static_cast<int>(rd16(kSpriteCountWord));
        if ((rd8(kBrightnessByte) & 0x0F) != kBrightnessFull) return;
        const uint32_t left = (rd16(kPageCountdown) - 1) & 0xFFFF;
        wr16(kPageCountdown, left);
        if (left == kFadeOutAt) startChannelFade(gameWork, 255, 0);
        if (left != 0) return;
        wr16(kPagesLeft, (rd16(kPagesLeft) - 1) & 0xFFFF);
        wr16(kPagePhase, (rd16(kPagePhase) + 1) & 0xFFFF);
        wr16(kPageCountdown, rd16(kShownTime));
        const uint32_t next = static_cast<uint32_t>(wordSlot()) & 0xFFFF;
        if (next >= kLastTextAddress) objectRoutineResult = kRoutineRemove;
        else wr16(kPageText, next);
        return;
    }
    const uint32_t left = (rd16(kPageCountdown) - 1) & 0xFFFF;
    wr16(kPageCountdown, left);
    if (left != 0) return;
    wr16(kPageCountdown, rd16(kHiddenTime));
    wr16(kPagePhase, (rd16(kPagePhase) + 1) & 0xFFFF);
    startChannelFade(gameWork, 0, 255);
}

void SpecialEventImpl::spriteHighBits() {
    const uint32_t high = bankBase(db) + rd16(kHighTableWord);
    const uint32_t place = (rd8(kSpriteCountWord) >> 2) & 3;
    uint32_t b = rd8(high);
    for (uint32_t k = place; k < 4; ++k) {
        b = (b >> 1) | 0x80;  // x high bit set
        b = b >> 1;           // size bit clear
    }
    wr8(high, b);
}

void SpecialEventImpl::scrollSetup() {
    spriteHighBits();
    wr8(kObjectSizeMirror, 0x80);
    wr8(kSpriteTableAddress, rd8(kObjectBaseByte));
}
