/*
 * Turns what the ending routines leave in the event's memory into things that can be drawn:
 * animation records, shade levels, globe pixels and the labels of the text roll. Work passes
 * through request flags, which the showing code clears once it has served them, so each request
 * acts once. For the globe, computeLineScroll has to fill the line table before sampleGlobe walks
 * it. For the roll, handleRollRequests lets takeLine decode a line into the wanted text, rebuild
 * passes changed lines to the labels, and place moves them.
 */
#include "event/scenes/EndingShared.h"

#include <algorithm>
#include <cmath>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "engine/2d/Node.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "engine/label/Label.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EndingDraw.h"
#include "field/objects/CharacterAnime.h"
#include "ui/widgets/UiText.h"

using namespace specialevent;

namespace ending {

namespace {

constexpr int kEsSpriteEntryBytes = 4;
using namespace ending::endingsharedplaces;  // the places of this file, in core/map/
constexpr int kEsHiddenAttributeBit = 0x10;  // text entries with this bit are the lower halves' padding
constexpr int kEsStarNibble = 6;             // attribute high nibble of a star sprite
constexpr int kEsStarAnimationTop = 15;
constexpr int kEsSharedSpriteYBias = 16;           // the sprite table counts y from 16 lines above the screen

// Text-roll bytes.
constexpr uint8_t kEsRollSpace = 0;
constexpr uint8_t kEsRollStop = 27;
// Added to a roll byte to get its character: 1 becomes 'A' and 26 becomes 'Z'.
constexpr int kEsRollLetterBias = 64;

// Shade levels: 16 is black, 0 clear.
constexpr int kEsShadeFull = 16;
constexpr int kEsHorizonRampStart = 32;

// The perspective sums keep 28 bits.
constexpr int64_t kEsStartMask = 0x0FFFFFFF;
// Matrix values and line starts count 1/256 of a pixel, so a step of 256 is one pixel.
constexpr int kEsSubPixel = 256;

// The machine's scale: 524288 / zoom gives the size in 1/4096 units.
constexpr int kEsMachineScaleNumerator = 524288;
constexpr int kEsMachineScaleUnit = 4096;
constexpr int kEsPercent = 100;

// Roll labels.
constexpr float kEsRollFontSize = 12.0f;
constexpr float kEsRollLeftX = 32.0f;
constexpr float kEsRollCentreX = 128.0f;

constexpr int kEsEndingCharacterMode = 8;

// Brings c into 0..size-1 as the surface sampler does: beyond the size it
// wraps, below zero it mirrors into the last cell.
int wrapCoordinate(int64_t c, int size) {
    // An empty size would divide by zero below.
    if (size <= 0) return 0;
    if (c >= size) return static_cast<int>(c % size);
    // The result stays inside the range: with size 512, -1 gives 510 and -512 gives 511.
    if (c < 0) return size - 1 - static_cast<int>((-c) % size);
    return static_cast<int>(c);
}

}  // namespace

// Packs attribute bits 5-7 above bits 1-3 into a number from 0 to 63 and drops bits 0 and 4. For
// 0x2A, bits 5-7 are 1 and bits 1-3 are 5, so the result is 8 + 5 = 13.
int textSpriteAnimation(int attribute) { return (((attribute >> 5) << 3) & 0x3F) | ((attribute >> 1) & 7); }

std::string decodeRollLine(const uint8_t* bytes, int count) {
    std::string line;
    decodeRollLineInto(bytes, count, line);
    return line;
}

// Decodes into the caller's string so that its storage can be used again; a count of zero or less
// leaves it empty.
void decodeRollLineInto(const uint8_t* bytes, int count, std::string& line) {
    line.clear();
    line.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        if (b == kEsRollSpace || b == specialevent::kRollBlankTile) line.push_back(' ');
        else if (b == kEsRollStop) line.push_back('.');
        else line.push_back(static_cast<char>((b + kEsRollLetterBias) & 0xFF));
    }
}

// The result indexes the roll's lines in takeLine without a further check, so the mask divided by
// the step has to stay below kRollLines.
int rollLineIndex(uint32_t rollWord) { return static_cast<int>((rollWord & kRollRowMask) / kRollRowStep); }

// Hides every record, then fills them from the front with the table's visible entries. An entry is
// four bytes, of which x, y and the attribute are read. Skipped entries use up no record, and
// entries beyond the last record are left out. Returns how many records are shown; a negative
// start shows none.
int showTextSprites(SpecialEventImpl& e, std::vector<CelAnimationState>& records, int start, int end) {
    for (CelAnimationState& r : records) r.visible = 0;
    if (start < 0) return 0;
    // Offsets stay inside the 512-byte table whatever the writer left.
    const int last = std::min(end, kSpriteTableBytes);
    size_t next = 0;
    for (int at = start; at + kEsSpriteEntryBytes <= last && next < records.size(); at += kEsSpriteEntryBytes) {
        const uint32_t entry = kSpriteTable + static_cast<uint32_t>(at);
        const int attribute = static_cast<int>(e.rd8(entry + 2));
        if ((attribute & kEsHiddenAttributeBit) != 0) continue;
        CelAnimationState& r = records[next++];
        r.visible = 1;
        selectCelAnimation(r, textSpriteAnimation(attribute));
        r.offsetX = static_cast<int>(e.rd8(entry));
        // A stored y of 16 is the top line of the screen, and smaller values reach above it.
        r.offsetY = static_cast<int>(e.rd8(entry + 1)) - kEsSharedSpriteYBias;
    }
    return static_cast<int>(next);
}

// Picks the star sprites out of the table by their attribute. With byEntry a star keeps the record
// of its own table place, so the entry at byte 40 always uses record 10; otherwise the stars are
// packed from record 0 in table order.
int showStars(SpecialEventImpl& e, std::vector<CelAnimationState>& records, int start, bool byEntry, bool wrapY) {
    for (CelAnimationState& r : records) r.visible = 0;
    if (start < 0) return 0;
    int shown = 0;
    size_t next = 0;
    for (int at = start; at + kEsSpriteEntryBytes <= kSpriteTableBytes; at += kEsSpriteEntryBytes) {
        const uint32_t entry = kSpriteTable + static_cast<uint32_t>(at);
        const int attribute = static_cast<int>(e.rd8(entry + 2));
        if ((attribute >> 4) != kEsStarNibble) continue;
        const size_t index = byEntry ? static_cast<size_t>(at / kEsSpriteEntryBytes) : next++;
        // Packed stars can stop at the first one without a record; by entry, the scan just passes
        // over it.
        if (index >= records.size()) {
            if (byEntry) continue;
            break;
        }
        CelAnimationState& r = records[index];
        r.visible = 1;
        // The low nibble counts backwards: 0x6F picks animation 0 and 0x60 picks 15.
        selectCelAnimation(r, kEsStarAnimationTop - (attribute & 0x0F));
        r.offsetX = static_cast<int>(e.rd8(entry));
        const int y = static_cast<int>(e.rd8(entry + 1)) - kEsSharedSpriteYBias;
        // With wrapping, a star above the top edge comes in from below: a stored y of 8 gives -8,
        // which becomes 248.
        r.offsetY = wrapY ? (y & 0xFF) : y;
        ++shown;
    }
    return shown;
}

void resetShade(int (&shade)[kShadeLines]) {
    // Lines 0-7 black, 8-23 lightening, the page clear, 168-183 darkening,
    // 184-191 black.
    for (int i = 0; i < kShadeLines; ++i) {
        if (i < 8) shade[i] = kEsShadeFull;
        else if (i < 24) shade[i] = kEsShadeFull - (i - 8);
        else if (i < 168) shade[i] = 0;
        else if (i < 184) shade[i] = i - 168;
        else shade[i] = kEsShadeFull;
    }
}

void horizonShade(int (&shade)[kShadeLines], int n) {
    int level = kEsHorizonRampStart;
    for (int i = 0; i < kShadeLines; ++i) {
        if (i >= n && level > 0) --level;
        shade[i] = level / 2;
    }
}

// Works out, for each line, where in the globe picture its left end falls and how far one screen
// pixel moves there. Each table holds two signed words a line, a and b in the first, c and d in
// the second. The sums use 64 bits so the products cannot overflow, and startDivisor must not be
// 0.
void computeLineScroll(SpecialEventImpl& e, uint32_t abTable, uint32_t cdTable, int lines, int startDivisor) {
    const int64_t cx = e.mode7CenterX;
    const int64_t cy = e.mode7CenterY;
    const int64_t h = e.mode7ScrollX;
    const int64_t v = e.mode7ScrollY;
    const int count = std::min(lines, SpecialEventImpl::kScreenLines);
    for (int i = 0; i < count; ++i) {
        const uint32_t at = 4u * static_cast<uint32_t>(i);
        const int64_t a = signed16(e.rd16(abTable + at));
        const int64_t b = signed16(e.rd16(abTable + at + 2));
        const int64_t c = signed16(e.rd16(cdTable + at));
        const int64_t d = signed16(e.rd16(cdTable + at + 2));
        e.lineScroll.ab[i][0] = static_cast<float>(a);
        e.lineScroll.ab[i][1] = static_cast<float>(b);
        e.lineScroll.cd[i][0] = static_cast<float>(c);
        e.lineScroll.cd[i][1] = static_cast<float>(d);
        // With a = 256, b = 0 and a divisor of 1 the centre cancels out, and the start is h x 256,
        // which is pixel h.
        const int64_t sx = (cx * kEsSubPixel + a * (h - cx) + b * (v - cy)) / startDivisor;
        const int64_t sy = (cy * kEsSubPixel + c * (h - cx) + d * (v - cy)) / startDivisor;
        // The mask turns a negative start into a large positive one: -256 becomes 0x0FFFFF00,
        // pixel 1048575. When sampleGlobe wraps that to a width of 512, it lands on 511, the same
        // place as one pixel left of 0.
        e.lineScroll.start[i][0] = static_cast<int32_t>(sx & kEsStartMask);
        e.lineScroll.start[i][1] = static_cast<int32_t>(sy & kEsStartMask);
    }
}

// A larger zoom word makes a smaller machine: 128 gives 4096 units, or 100 percent, 256 gives 50
// and the full 511 gives 25. Both divisions round down, and a zoom of 0 counts as 1 to avoid
// dividing by zero.
int machineScalePercent(int zoom) {
    const int z = zoom != 0 ? zoom : 1;
    return ((kEsMachineScaleNumerator / z) * kEsPercent) / kEsMachineScaleUnit;
}

// Walks each screen line through the picture, from the start computeLineScroll stored and by its a
// and c steps. The picture must hold width x height x 4 bytes, as only the coordinates are
// checked.
void sampleGlobe(const SpecialEventImpl& e, const uint8_t* rgba, int width, int height, int lines, bool halve,
                 bool wrap, std::vector<uint8_t>& out) {
    constexpr int kOutWidth = 256;
    constexpr int kBytes = 4;
    const int rows = std::min(lines, SpecialEventImpl::kScreenLines);
    // Cleared to transparent first, so pixels outside the picture, or all of them when there is no
    // picture, stay see-through.
    out.assign(static_cast<size_t>(kOutWidth) * static_cast<size_t>(rows) * kBytes, 0);
    if (rgba == nullptr || width < 2 || height < 2) return;
    // Coordinates count cells of 2 x 2 picture pixels, of which the top-left one is taken. That is
    // why the limits are half the size and both coordinates are doubled for the read.
    const int halfW = width / 2;
    const int halfH = height / 2;
    // Halving applies to the start and the steps alike, so the picture is magnified without its
    // lines slipping against each other.
    const double scale = halve ? 0.5 : 1.0;
    for (int j = 0; j < rows; ++j) {
        double u = e.lineScroll.start[j][0] / static_cast<double>(kEsSubPixel) * scale;
        double v = e.lineScroll.start[j][1] / static_cast<double>(kEsSubPixel) * scale;
        const double du = e.lineScroll.ab[j][0] / kEsSubPixel * scale;
        const double dv = e.lineScroll.cd[j][0] / kEsSubPixel * scale;
        uint8_t* row = out.data() + static_cast<size_t>(j) * kOutWidth * kBytes;
        for (int i = 0; i < kOutWidth; ++i, u += du, v += dv) {
            int64_t tu = static_cast<int64_t>(std::trunc(u));
            int64_t tv = static_cast<int64_t>(std::trunc(v));
            if (wrap) {
                tu = wrapCoordinate(tu, halfW);
                tv = wrapCoordinate(tv, halfH);
            } else if (tu < 0 || tv < 0 || tu >= halfW || tv >= halfH) {
                // The loop header still advances u and v, so a line that starts outside can enter
                // the picture further on.
                continue;
            }
            const uint8_t* p = rgba + (static_cast<size_t>(2 * tv) * static_cast<size_t>(width) +
                                       static_cast<size_t>(2 * tu)) * kBytes;
            std::copy(p, p + kBytes, row + static_cast<size_t>(i) * kBytes);
        }
    }
}

// A failed load is logged and reported, but the animation table is set all the same.
bool loadEndingCharacter(CharacterAnime& c, const std::string& base, const int* table, size_t count) {
    c.mode = kEsEndingCharacterMode;
    c.keepX = true;  // the endings draw without the 64-point shift
    const bool loaded = c.loadWithBase(base, 0);
    if (!loaded) cocos2d::logOnce(cocos2d::StringUtils::format("ending: character %s not found", base.c_str()));
    c.setAnimations(table, count);
    return loaded;
}

bool loadLocalizedEndingCharacter(CharacterAnime& c, const std::string& name) {
    c.mode = kEsEndingCharacterMode;
    c.keepX = true;
    const bool loaded = c.loadLocalized(name);
    if (!loaded) cocos2d::logOnce(cocos2d::StringUtils::format("ending: picture card %s not found", name.c_str()));
    c.setAnimations(nullptr, 0);
    return loaded;
}

// Starts the records afresh, so cels and positions chosen earlier are lost. The character must be
// loaded before this, because its sheet gives the sprite count: 10 records of at most 12 parts
// reserve 120. The records keep a plain pointer, so the character has to outlive them.
void attachRecords(std::vector<CelAnimationState>& records, size_t count, CharacterAnime* c) {
    records.assign(count, CelAnimationState{});
    for (CelAnimationState& r : records) r.character = c;
    // Every record may show the sheet's largest cel in the same frame, and
    // all of them draw from the character's one pool.
    if (c != nullptr) c->reserveDrawSprites(static_cast<int>(count) * c->sheet.maxPartCount);
}

void clearForNewScreen(SpecialEventImpl& e) {
    // Each slot is a two-byte word, and clearing it takes the routine off the list.
    e.image->fill(kObjectRoutineList, 0, 2 * kObjectRoutineSlots);
    e.image->fill(kFrameRoutineList, 0, 2 * kFrameRoutineSlots);
    e.wr8(kScreenDisplay, kForcedBlank);
    e.wr8(kLineEffectEnable, 0);
}

// Writes the zoom word on the diagonal of a 2 x 2 matrix and zeros beside it, which scales both
// axes alike without turning.
void copyZoomMatrix(SpecialEventImpl& e) {
    const uint32_t zoom = e.rd16(objectAddress(kFirstListObject, 0x00));
    e.wr16(objectAddress(kFirstListObject, 0x14), zoom);
    e.wr16(objectAddress(kFirstListObject, 0x16), 0);
    e.wr16(objectAddress(kFirstListObject, 0x18), 0);
    e.wr16(objectAddress(kFirstListObject, 0x1A), zoom);
}

void startStarScreen(SpecialEventImpl& e) {
    constexpr int kScrollOffRequest = 0;
    constexpr int kStarScreenMode = 3;
    e.endingState().requestFlags[kScrollOffRequest] = 1;
    e.endingState().sceneMode = kStarScreenMode;
    clearForNewScreen(e);
    e.wr8(kLineEffectCopy, 0);
    // Comes after the clearing, so that nothing it sets up is wiped again.
    e.starFieldInit();
}

// Modes other than 4 and 5 leave the scroll values as they are.
void updateRollOffsets(SpecialEventImpl& e, int mode) {
    constexpr int kRollMode = 4;
    constexpr int kWindowMode = 5;
    constexpr int kRollSpan = 17;  // the roll's first line sits this far below the offset word
    int (&scroll)[8] = e.layerScroll[0];
    const int secondX = signed16(static_cast<uint32_t>(e.layerOffsets[0][1]));
    const int secondY = signed16(static_cast<uint32_t>(e.layerOffsets[1][1]));
    if (mode == kRollMode) {
        scroll[2] = 0;
        // A roll word of 0 gives -17, and 0xFFF0, which is -16, gives -1.
        scroll[3] = signed16(static_cast<uint32_t>(-signed16(e.rd16(kRollWord)) - kRollSpan));
    } else if (mode == kWindowMode) {
        // The complement is -secondX - 1, so an offset of 0 scrolls to -1.
        scroll[0] = signed16(static_cast<uint32_t>(~secondX));
        scroll[1] = signed16(static_cast<uint32_t>(-secondY - kRollSpan));
    }
}

void randomPair(SpecialEventImpl& e, int& step, int& count) {
    constexpr int kStepMask = 7;
    constexpr int kStepBias = 4;
    constexpr int kCountMask = 0x3FF;
    e.eventRandom();
    // The step runs from -4 to 3 and is kept as a 16-bit word: a draw of 0 gives 0xFFFC.
    step = ((e.wordSlot() & kStepMask) - kStepBias) & 0xFFFF;
    e.eventRandom();
    // Adding one keeps the count between 1 and 1024, never 0.
    count = (e.wordSlot() & kCountMask) + 1;
}

// With fewer than two records nothing is done and the requests stay pending.
void showTitleRequests(SpecialEventImpl& e, std::vector<CelAnimationState>& titleRecords) {
    constexpr int kTitleRequestByte = 5;  // requestFlags
    constexpr int kTitleLift = 16;
    if (titleRecords.size() < 2) return;
    if (e.endingState().flashRequest != 0) {
        // Nothing here hides the first title again, whereas the second shows only in frames that
        // request it.
        titleRecords[0].visible = 1;
        e.endingState().flashRequest = 0;
    }
    titleRecords[1].visible = e.endingState().requestFlags[kTitleRequestByte];
    if (e.endingState().requestFlags[kTitleRequestByte] != 0) {
        e.endingState().requestFlags[kTitleRequestByte] = 0;
        titleRecords[1].offsetX = e.endingState().markerX;
        titleRecords[1].offsetY = e.endingState().markerY - kTitleLift;
    }
}

// Serves the roll's pending requests for one frame and returns whether the shade was reset in it,
// so the caller can tell a fresh shade from one left over.
bool handleRollRequests(SpecialEventImpl& e, TextRoll& roll, int (&shade)[kShadeLines], cocos2d::Texture2D*& backdrop,
                        int (&polygon)[4][2]) {
    constexpr int kShadeRequestByte = 2;  // requestFlags
    constexpr int kLineRequestByte = 3;
    constexpr int kBackdropRequestByte = 4;
    constexpr int kWindowMode = 5;
    bool shadeReset = false;
    if (e.endingState().requestFlags[kShadeRequestByte] != 0) {
        resetShade(shade);
        e.endingState().requestFlags[kShadeRequestByte] = 0;
        shadeReset = true;
    }
    if (e.endingState().requestFlags[kLineRequestByte] != 0) {
        roll.takeLine(e);
        e.endingState().requestFlags[kLineRequestByte] = 0;
    }
    if (e.endingState().requestFlags[kBackdropRequestByte] != 0) {
        replaceTexture(backdrop, "Game/special/ending/64_ehbg3.png");
        // Cleared even when the picture could not be loaded, so a missing file is not tried again
        // every frame.
        e.endingState().requestFlags[kBackdropRequestByte] = 0;
    }
    if (e.endingState().sceneMode == kWindowMode) {
        // The corners need no request: in window mode they are read on each call, so the polygon
        // follows the event's memory.
        for (uint32_t i = 0; i < kWindowCorners; ++i) {
            polygon[i][0] = static_cast<int>(e.rd8(windowCornerX(i)));
            polygon[i][1] = static_cast<int>(e.rd8(windowCornerY(i)));
        }
    }
    e.endingFinish();
    return shadeReset;
}

// Room for a whole line is set aside at once, so decoding lines later need not allocate.
TextRoll::TextRoll() {
    for (int i = 0; i < kRollLines; ++i) {
        wanted[i].reserve(static_cast<size_t>(kRollLineBytes));
        shown[i].reserve(static_cast<size_t>(kRollLineBytes));
    }
}

// The row word picks the line, so it has to match the buffer's text when the request is served.
void TextRoll::takeLine(SpecialEventImpl& e) {
    uint8_t bytes[kRollLineBytes];
    for (int i = 0; i < kRollLineBytes; ++i) bytes[i] = static_cast<uint8_t>(e.rd8(kRollLineBuffer + static_cast<uint32_t>(i)));
    decodeRollLineInto(bytes, kRollLineBytes, wanted[rollLineIndex(e.rd16(kRollRowWord))]);
}

// Only lines whose text differs from what is shown touch their labels. Without a node the shown
// text still moves on, and labels made later start from it.
void TextRoll::rebuild(cocos2d::Node* node, float anchorX) {
    if (node != nullptr && labels[0][0] == nullptr) makeLabels(node, anchorX);
    for (int i = 0; i < kRollLines; ++i) {
        if (wanted[i] == shown[i]) continue;
        shown[i] = wanted[i];
        for (cocos2d::Label* label : labels[i]) {
            if (label != nullptr) label->setString(shown[i]);
        }
    }
}

void TextRoll::makeLabels(cocos2d::Node* node, float anchorX) {
    // Every line's pair is made at once, each ready for the longest line
    // with every letter the roll shows, so that the lines rolling in later
    // only change their text.
    std::string longest;
    // Two byte ranges give printable characters: 1 to 62 give 'A' to '~', and 224 to 255 wrap
    // round to ' ' to '?'. The stop and the blank tile are left out because they decode to
    // something else.
    for (int b = 1; b <= 0xFF; ++b) {
        if (b == kEsRollStop || b == specialevent::kRollBlankTile) continue;
        const char c = static_cast<char>((b + kEsRollLetterBias) & 0xFF);
        if (c >= ' ' && c <= '~') longest.push_back(c);
    }
    longest.push_back('.');
    // Padding with a wide letter keeps the sample at least as long as a full line.
    if (longest.size() < static_cast<size_t>(kRollLineBytes)) longest.resize(static_cast<size_t>(kRollLineBytes), 'W');
    for (int i = 0; i < kRollLines; ++i) {
        for (cocos2d::Label*& label : labels[i]) {
            label = createLabel(shown[i], kEsRollFontSize);
            if (label == nullptr) continue;
            prepareLabelFor(label, longest);
            label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
            label->setAnchorPoint(cocos2d::Vec2(anchorX, 1.0f));
            // An anchor of 0 means left-aligned text; any other value uses the middle of the
            // screen. place sets x again later.
            label->setPositionX(anchorX == 0.0f ? kEsRollLeftX : kEsRollCentreX);
            node->addChild(label);
        }
    }
}

// Both labels of a line carry the same text, each hung from its own base; line i sits i pitches
// lower, as y runs upwards.
void TextRoll::place(float x, float firstBase, float secondBase) {
    for (int i = 0; i < kRollLines; ++i) {
        const float step = static_cast<float>(kRollLinePitch * i);
        if (labels[i][0] != nullptr) labels[i][0]->setPosition(x, firstBase - step);
        if (labels[i][1] != nullptr) labels[i][1]->setPosition(x, secondBase - step);
    }
}

// Fireworks: six non-looping bursts as (cel, hold) frames.
const int kFireworkTable[] = {
    6,
    0, 1, 0, 30, 0, 0,
    0, 10, 1, 6, 0, 0, 2, 6, 0, 0, 3, 6, 0, 0, 4, 6, 0, 0, 5, 6, 0, 0, 6, 7, 0, 0, 10, 8, 0, 0, 11, 8, 0, 0,
    12, 8, 0, 0, 0, 1, 0, 0,
    0, 10, 1, 6, 0, 0, 2, 6, 0, 0, 3, 6, 0, 0, 4, 6, 0, 0, 5, 6, 0, 0, 6, 7, 0, 0, 7, 8, 0, 0, 8, 8, 0, 0,
    9, 8, 0, 0, 0, 1, 0, 0,
    0, 13, 1, 6, 0, 0, 2, 6, 0, 0, 3, 6, 0, 0, 4, 6, 0, 0, 5, 6, 0, 0, 13, 7, 0, 0, 14, 8, 0, 0, 15, 9, 0, 0,
    27, 9, 0, 0, 20, 8, 0, 0, 21, 7, 0, 0, 22, 7, 0, 0, 0, 30, 0, 0,
    0, 14, 1, 6, 0, 0, 2, 6, 0, 0, 3, 6, 0, 0, 4, 6, 0, 0, 5, 6, 0, 0, 17, 7, 0, 0, 14, 8, 0, 0, 15, 9, 0, 0,
    16, 10, 0, 0, 28, 9, 0, 0, 24, 9, 0, 0, 25, 8, 0, 0, 26, 7, 0, 0, 0, 0, 0, 0,
    0, 8, 17, 32, 0, 0, 18, 32, 0, 0, 24, 16, 0, 0, 25, 16, 0, 0, 19, 32, 0, 0, 26, 8, 0, 0, 19, 32, 0, 0,
    0, 16, 0, 0,
};
// The table opens with the number of animations. Each one has a loop flag and a frame count, then
// four numbers a frame, the first two being cel and hold: "0, 1, 0, 30, 0, 0" plays cel 0 once for
// 30. A changed frame list needs its count changed too.
const size_t kFireworkTableSize = sizeof(kFireworkTable) / sizeof(kFireworkTable[0]);

// The balloon: still cels, its basket swaying through cels 2-4.
const int kBalloonTable[] = {
    8,
    0, 1, 0, 1, 0, 0,
    0, 1, 1, 1, 0, 32,
    1, 3, 2, 4, 0, 32, 3, 4, 0, 32, 4, 4, 0, 32,
    0, 1, 5, 1, 0, 32,
    0, 1, 6, 1, 0, 0,
    0, 1, 7, 1, 0, 0,
    0, 1, 8, 1, 0, 0,
    0, 1, 9, 1, 0, 0,
};
// The size counts ints, not bytes: 1 + 8 x 2 + 10 frames x 4 = 57. The third animation is the only
// one with its loop flag set.
const size_t kBalloonTableSize = sizeof(kBalloonTable) / sizeof(kBalloonTable[0]);

}  // namespace ending
