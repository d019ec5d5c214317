// The whirlpool's engine routines: the set-up, the party's four figures
// turning about the whirlpool's centre (their polar start from the field
// positions, the radius countdown, the placement and the walking
// animation), the view words, the wave lines and the resampling direction.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/map/Work23000.h"
#include "core/map/Work25000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/engine/SpecialEventListStarts.h"
#include "event/engine/SpecialEventWhirlpoolRoutines.h"
#include "event/engine/SpecialEventWhirlpoolState.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectWords.h"

using namespace specialevent;

namespace {

// Figure records: 22 bytes each, the three members then the extra figure.
constexpr uint32_t kWpRecordBytes = 22;
// The figures' byte offsets are 0, 22, 44 and 66. An offset of 88 is the first past the last
// record and goes back to 0.
constexpr uint32_t kWpRecordSpan = 4 * kWpRecordBytes;  // the pointer wraps here
constexpr int kWpFigures = 4;
constexpr int kWpMembers = 3;
using namespace specialeventwhirlpoolroutinesplaces;  // the places of this file, in core/map/
constexpr uint32_t kWpStartAValues[kWpFigures] = {0x0080, 0x0200, 0x0280, 0x1880};
constexpr uint32_t kWpStartBValues[kWpFigures] = {0x3A08, 0x3C20, 0x3E28, 0x3388};
constexpr uint32_t kWpStartCValue = 0x3000;
constexpr uint32_t kWpExtraFigure = 6;            // the figure number of the fourth record

// Shared words.
constexpr uint32_t kWpRandomDirection = 0xFF;

// The circle's centre on the console screen.
constexpr int32_t kWpCentreScreenX = 128;
constexpr int32_t kWpCentreScreenY = 112;
// Facing from the quadrant of the angle (0 up, 1 down, 2 left, 3 right).
constexpr uint8_t kWpFacingByQuadrant[4] = {3, 1, 2, 0};

// The arc-tangent: 64 words of tan(2k units) x 256 for one octant.
constexpr int kWpArcEntries = 64;
// Angles count 1,024 units to a turn, so 128 is 45 degrees, 256 is 90 and 512 is 180.
constexpr uint32_t kWpOctant = 128;
constexpr uint32_t kWpQuarter = 256;
constexpr uint32_t kWpHalf = 512;
constexpr uint32_t kWpTurn = 1024;
// A random direction differing from the last is drawn at most this often.
constexpr int kWpDirectionTries = 64;

// The set-up: the lists, line effects and fade of the whirlpool, and the
// circle window's centre, kept in the play data.
constexpr ListStarts kWpLists{0x50E7, 0x5135};
constexpr uint32_t kWpLineEffects = 0x52E4;
constexpr uint32_t kWpFadeWord = 0x0202;
constexpr int32_t kWpSpotX = 0x80;
constexpr int32_t kWpSpotY = 0x70;

// A shared-state party position: the tile and pixel of a member and the
// state byte that follows them. Positions 0-2 are the snapshot's party
// records, position 3 (the extra figure) the record that follows them, the
// first monster record.
struct WpPartyPosition {
    int32_t tileX;
    int32_t tileY;
    int32_t pixelX;
    int32_t pixelY;
    int32_t state;
};

// Any n from 3 up reads the first monster record, so the caller has to keep n within the four
// figures. A negative n would index before the party records.
WpPartyPosition wpPartyPosition(const SharedStateData& shared, int n) {
    if (n < kWpMembers) {
        const SnapshotPartyRecord& r = shared.partyRecords[n];
        return {r.offsetX, r.offsetY, r.subTileX, r.subTileY, r.cel};
    }
    const SnapshotMonsterRecord& r = shared.monsterRecords[0];
    return {r.offsetX, r.offsetY, r.subTileX, r.subTileY, r.cel};
}

// The mask folds any index into the 64 field objects, so null comes back only when there is no
// game work.
AtelObject* wpRecord(GameWork* work, int index) {
    if (work == nullptr) return nullptr;
    return &work->commonData.fieldObjects[index & 63];
}

// An index outside the table reads as 0, the same value that ends an animation in
// uzuAnimateFigure. A bad pattern therefore falls back to frame 0 instead of reading past the
// table.
int wpIntervalByte(const GameWork* work, int index) {
    const std::vector<uint8_t>& table = work->commonData.intervalAddressBytes;
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

}  // namespace

// Treats each radius byte as a signed number and moves it one step towards zero: 5 becomes 4,
// while 0xFE (-2) becomes 0xFF and then 0. The bytes 0 and 0x80 stay as they are. The flag is
// tested on the value after the step and is only ever set here, not cleared.
void uzuCountDown(SpecialEventImpl& e, UzuState& uzu) {
    for (int n = 0; n < kWpFigures; ++n) {
        const uint32_t at = kWpRadius + kWpRecordBytes * static_cast<uint32_t>(n);
        uint32_t r = e.rd8(at);
        if (r >= 0x01 && r <= 0x7F) --r;
        else if (r >= 0x81) r = (r + 1) & 0xFF;
        e.wr8(at, r);
        if (r <= 0x7F) uzu.uzuFlags[0] = 1;
    }
}

// Passes a view word on only when it differs from the value last seen, so a spotRadius written
// elsewhere stands until the source word changes. When both words change in one call the circle
// word wins, because it is stored second. The seen words are updated even without game work.
void uzuStoreViewWords(SpecialEventImpl& e, UzuState& uzu) {
    PlayData* play = e.gameWork != nullptr ? &e.gameWork->playData : nullptr;
    const uint32_t radius = e.rd16(kWpRadiusSource);
    if (radius != e.rd16(kWpRadiusSeen)) {
        e.wr16(kWpRadiusSeen, radius);
        if (play != nullptr) play->spotRadius = static_cast<int32_t>(radius);
    }
    const uint32_t circle = e.rd16(kWpCircleSource);
    if (circle != e.rd16(kWpCircleSeen)) {
        e.wr16(kWpCircleSeen, circle);
        if (play != nullptr) play->spotRadius = static_cast<int32_t>(circle);
        uzu.uzuValue = static_cast<int>(circle);
    }
}

// A fixed direction byte other than 0xFF is used directly through its low four bits. Otherwise a
// new direction is drawn on every fourth count of the frame counter, and the counts between keep
// the previous one.
void uzuPickDirection(SpecialEventImpl& e, UzuState& uzu) {
    const uint32_t fixed = e.rd8(kWpFixedDirection);
    if (fixed != kWpRandomDirection) {
        uzu.uzuDirection = static_cast<int>(fixed & 0x0F);
        return;
    }
    if ((e.rd16(kFrameCounterWord) & 3) != 0) return;
    const uint32_t last = e.rd8(kWpLastDirection);
    uint32_t value = last;
    // Redraws while the value equals the last one. The limit on tries ends the loop if the random
    // source keeps repeating, and the old direction then stays.
    for (int tries = 0; tries < kWpDirectionTries && value == last; ++tries) {
        e.eventRandom();
        // The two kept bits give 0, 16, 32 or 48, so the value is 32, 48, 64 or 80 and the
        // direction stored below is 2, 3, 4 or 5.
        value = (static_cast<uint32_t>(e.wordSlot()) & 0x30) + 32;
    }
    e.wr8(kWpLastDirection, value);
    uzu.uzuDirection = static_cast<int>(value >> 4);
}

void uzuWave(SpecialEventImpl& e, UzuState& uzu) {
    const uint32_t phase = (e.rd16(kWpWavePhase) + e.rd16(kWpWaveRate)) & 0xFFFF;
    e.wr16(kWpWavePhase, phase);
    // Moves every line one place towards the start and drops the oldest. The ranges overlap, which
    // a forward std::copy allows because the destination begins before the source. The last place
    // is then free for the new offset.
    std::copy(uzu.lineHistory + 1, uzu.lineHistory + UzuState::kLineHistory, uzu.lineHistory);
    e.wordSlot() = static_cast<int32_t>(phase);
    e.sine();
    uzu.lineHistory[UzuState::kLineHistory - 1] = signed16(static_cast<uint32_t>(e.wordSlot())) >> 2;
}

// Builds the four words of a turn and zoom matrix from the view angle. A and D share the cosine
// term, while B and C hold the sine term with opposite signs. The zoom loses its two low bits
// first, so k runs from 0 to 63 before the fortress case.
void uzuMatrixWords(SpecialEventImpl& e) {
    uint32_t k = (e.rd16(kWpZoom) & 0xFF) >> 2;
    if ((static_cast<int>(e.rd16(kEventWord)) & kEventTypeMask) == kSkyFortressType) {
        k *= 0x101;  // the fortress's zoom byte counts in both halves
    }
    // Scales the size of the sine and puts the sign back afterwards, so positive and negative
    // values round alike. With k = 32 and a sine of 256 the product 8,192 is halved to 4,096 and
    // quartered to 1,024; a sine of -256 gives 0xFC00, the same amount as a negative word.
    auto scaled = [&](uint32_t angle) {
        e.wordSlot() = static_cast<int32_t>(angle & 0xFFFF);
        e.sine();
        const int32_t v = signed16(static_cast<uint32_t>(e.wordSlot()));
        const uint32_t magnitude = static_cast<uint32_t>(v < 0 ? -v : v) & 0xFFFF;
        const uint32_t s = (((magnitude * k) >> 1) & 0xFFFF) >> 2;
        return v < 0 ? (0x10000 - s) & 0xFFFF : s;
    };
    const uint32_t angle = e.rd16(kViewAngleWord);
    // A quarter turn added to the angle turns the sine into the cosine.
    const uint32_t c = scaled(angle + static_cast<uint32_t>(kQuarterTurn));
    const uint32_t s = scaled(angle);
    e.wr16(kWpMatrixA, c);
    e.wr16(kWpMatrixD, c);
    e.wr16(kWpMatrixB, s);
    // The mask matters when s is 0, where the subtraction alone would give 0x10000 and not fit a
    // word.
    e.wr16(kWpMatrixC, (0x10000 - s) & 0xFFFF);
    e.wr16(kWpOriginX, e.rd16(kWpViewX));
    e.wr16(kWpCentreX, e.rd16(kWpViewX));
    e.wr16(kWpOriginY, e.rd16(kWpViewY));
    e.wr16(kWpCentreY, e.rd16(kWpViewY));
}

// Advances the shared angle once, then places the three members from it, so they turn together and
// keep their distances in angle. The fourth figure is not placed here.
void uzuRotateParty(SpecialEventImpl& e, const UzuState& uzu) {
    e.wr16(kWpCommonAngle, (e.rd16(kWpCommonAngle) + e.rd16(kWpTurnRate)) & 0xFFFF);
    for (uint32_t i = 0; i < kWpMembers * kWpRecordBytes; i += kWpRecordBytes) uzuPlaceMember(e, uzu, i);
}

// Here i is the byte offset of the record (0, 22, 44), not the figure number. The figure's own
// angle from uzuStart is added to the shared one, and the resulting point goes both to the memory
// image and to the field object.
void uzuPlaceMember(SpecialEventImpl& e, const UzuState& uzu, uint32_t i) {
    const uint32_t angle = (e.rd16(kWpCommonAngle) + e.rd16(kWpAngle + i)) & 0xFFFF;
    // Adding 128 centres each quadrant on its axis: angle 100 gives 228 >> 8 = 0 and facing 3,
    // while angle 200 gives 328 >> 8 = 1 and facing 1.
    e.wr8(kWpFacing + i, kWpFacingByQuadrant[((angle + 128) >> 8) & 3]);
    // The byte is read as signed, as uzuCountDown counts it: 0xF0 is -16 and puts the figure on
    // the opposite side of the centre.
    const int32_t radius = static_cast<int8_t>(static_cast<uint8_t>(e.rd8(kWpRadius + i)));
    e.wordSlot() = static_cast<int32_t>(angle + static_cast<uint32_t>(kQuarterTurn));
    e.sine();
    const int32_t x = ((signed16(static_cast<uint32_t>(e.wordSlot())) * radius) >> 8) + kWpCentreScreenX;
    // The slot has to be loaded again, because the sine call left its result there.
    e.wordSlot() = static_cast<int32_t>(angle);
    e.sine();
    const int32_t y = ((signed16(static_cast<uint32_t>(e.wordSlot())) * radius) >> 8) + kWpCentreScreenY;
    e.wr8(kWpScreenX + i, static_cast<uint32_t>(x) & 0xFF);
    e.wr8(kWpScreenY + i, static_cast<uint32_t>(y) & 0xFF);
    AtelObject* record = wpRecord(e.gameWork, findFigureRecord(e, uzu, static_cast<int>(i / kWpRecordBytes)));
    if (record == nullptr) return;
    record->v[atelword::kScreenX] = x & 0xFF;
    record->v[atelword::kScreenY] = y & 0xFF;
}

void uzuAnimateParty(SpecialEventImpl& e, const UzuState& uzu) {
    // Besides stepping the animation of all four figures, this copies at most one changed state
    // byte per call. The search goes round the records from a stored pointer, so each changed
    // record gets its turn.
    e.wr16(kWpAnimateMark, 0xFFFF);
    uint32_t pointer = e.rd16(kWpRecordPointer);
    if (pointer >= kWpRecordSpan) pointer = 0;
    for (int visit = 0; visit < kWpFigures; ++visit) {
        const uint32_t i = pointer;
        pointer += kWpRecordBytes;
        if (pointer >= kWpRecordSpan) pointer = 0;
        if (e.rd8(kWpState + i) != e.rd8(kWpStateCopy + i)) {
            e.wr8(kWpStateCopy + i, e.rd8(kWpState + i));
            break;
        }
    }
    // The pointer is left just after the record that was copied: a change found at 44 stores 66.
    // When nothing changed, four visits bring it back to where it began.
    e.wr16(kWpRecordPointer, pointer);
    for (int n = 0; n < kWpFigures; ++n) uzuAnimateFigure(e, uzu, n);
}

// A changed facing skips the wait and steps the animation at once. Otherwise the delay counts
// down, and the frame advances on the call that brings it to 0 or finds it there already.
void uzuAnimateFigure(SpecialEventImpl& e, const UzuState& uzu, int n) {
    AtelObject* record = wpRecord(e.gameWork, findFigureRecord(e, uzu, n));
    if (record == nullptr) return;
    const uint32_t i = kWpRecordBytes * static_cast<uint32_t>(n);
    const uint32_t facing = e.rd8(kWpFacing + i);
    int32_t* v = record->v;
    if (facing != e.rd8(kWpFacingCopy + i)) {
        v[atelword::kDirection] = static_cast<int32_t>(facing);
        v[atelmotion::kFrameIndex] = 0;
        e.wr8(kWpFacingCopy + i, facing);
    } else if (v[atelword::kFrameDelay] > 0) {
        if (--v[atelword::kFrameDelay] != 0) return;
    }
    v[atelmotion::kFrameIndex] = (v[atelmotion::kFrameIndex] + 1) & 0xFF;
    // Four interval bytes belong to each pattern: pattern 2 with first interval 10 starts at entry
    // 18, and frame 3 reads byte 21.
    const int entry = 4 * v[atelmotion::kPattern] + v[atelmotion::kFirstInterval];
    const int delay = wpIntervalByte(e.gameWork, entry + v[atelmotion::kFrameIndex]);
    if (delay != 0) {
        v[atelword::kFrameDelay] = delay;
        return;
    }
    // A delay of 0 marks the end of the sequence, so the animation starts over with the first
    // frame's delay.
    v[atelmotion::kFrameIndex] = 0;
    v[atelword::kFrameDelay] = wpIntervalByte(e.gameWork, entry);
}

int findFigureRecord(const SpecialEventImpl& e, const UzuState& uzu, int n) {
    if (e.gameWork == nullptr) return 0;
    if (n < kWpMembers) {
        const int32_t operand = e.gameWork->playData.partyObjects[n];
        if ((operand & PlayData::kEmptySlot) != 0) return 0;
        // The party slot holds twice the record number, so 0x0E means record 7.
        return (operand >> 1) & 63;
    }
    const AtelObject* records = e.gameWork->commonData.fieldObjects;
    for (int r = 0; r < 64; ++r) {
        const int visible = records[r].v[atelword::kVisible];
        // A record with bit 0x80 set in its visible word is passed over just like one that is not
        // shown.
        if (visible == 0 || (visible & 0x80) != 0) continue;
        if (records[r].v[atelword::kCharaNumber] == uzu.recordKey) return r;
    }
    return 0;
}

// Without game work every position is zero and every figure takes the extra figure's number, but
// the records are still filled in.
void uzuStart(SpecialEventImpl& e) {
    for (int n = 0; n < kWpFigures; ++n) {
        const uint32_t i = kWpRecordBytes * static_cast<uint32_t>(n);
        WpPartyPosition pos{};
        uint32_t figure = kWpExtraFigure;
        if (e.gameWork != nullptr) {
            pos = wpPartyPosition(e.gameWork->sharedStateData, n);
            if (n < kWpMembers) figure = static_cast<uint32_t>(e.gameWork->playData.partyOrder[n]) & 0xFFFF;
        }
        e.wr8(kWpState + i, static_cast<uint32_t>(pos.state) & 0xFF);
        // The copy starts equal to the state, so uzuAnimateParty sees no change until the state
        // byte moves.
        e.wr8(kWpStateCopy + i, static_cast<uint32_t>(pos.state) & 0xFF);
        e.wr16(kWpFigure + i, figure);
        const uint32_t palette = e.rd8(kWpFigurePalettes + (figure & 7));
        e.wr8(kWpPaletteA + i, palette);
        e.wr8(kWpPaletteB + i, (palette + 1) & 0xFF);
        e.wr16(kWpStartA + i, kWpStartAValues[n]);
        e.wr16(kWpStartB + i, kWpStartBValues[n]);
        e.wr16(kWpStartC + i, kWpStartCValue);
        // Tile and pixel join into one byte: tile 5 with pixel 3 gives 0x53, or 83. The OR works
        // as a sum as long as the pixel part stays below 16.
        const uint32_t x = static_cast<uint32_t>((pos.tileX << 4) | pos.pixelX) & 0xFF;
        const uint32_t y = static_cast<uint32_t>((pos.tileY << 4) | pos.pixelY) & 0xFF;
        e.wr8(kWpScreenX + i, x);
        e.wr8(kWpScreenY + i, y);

        // The polar form about the centre.
        const int32_t dx = static_cast<int32_t>(x) - kWpCentreScreenX;
        const int32_t dy = static_cast<int32_t>(y) - kWpCentreScreenY;
        e.wr16(kWpDx, static_cast<uint32_t>(dx) & 0xFFFF);
        e.wr16(kWpDy, static_cast<uint32_t>(dy) & 0xFFFF);
        const int32_t ax = std::abs(static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>(dx & 0xFF))));
        const int32_t ay = std::abs(static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>(dy & 0xFF))));
        // The octant angle of the smaller over the larger side.
        const int32_t large = std::max(ax, ay);
        const int32_t small = std::min(ax, ay);
        // The ratio is in 256ths, so sides of 50 and 100 give 128. A figure exactly on the centre
        // has no larger side and takes 0 instead of dividing by it.
        const uint32_t ratio = large == 0 ? 0 : static_cast<uint32_t>(small * 256 / large);
        // The first table entry that reaches the ratio gives the angle as twice its index, for
        // example entry 38 gives 76. If none does, the sides are almost equal and 45 degrees
        // stands.
        uint32_t phi = kWpOctant;
        for (int k = 0; k < kWpArcEntries; ++k) {
            if (e.rd16(kWpArcTable + 2u * static_cast<uint32_t>(k)) >= ratio) {
                phi = 2u * static_cast<uint32_t>(k);
                break;
            }
        }
        // The table covers only half a quadrant. When the vertical side is larger the angle is
        // taken from the other axis: 76 becomes 180.
        const uint32_t alpha = ax >= ay ? phi : kWpQuarter - phi;
        // The engine's sine is negative over the first half turn: the screen
        // offset (dx, dy) lies at the angle of (-dx, -dy).
        const bool xPositive = -dx >= 0;
        const bool yPositive = -dy >= 0;
        // For dx = 100 and dy = -50 the reversed x is negative and the reversed y positive, so an
        // alpha of 76 becomes 512 - 76 = 436.
        uint32_t angle = alpha;
        if (!xPositive && yPositive) angle = kWpHalf - alpha;
        else if (!xPositive && !yPositive) angle = kWpHalf + alpha;
        else if (xPositive && !yPositive) angle = kWpTurn - alpha;
        e.wr16(kWpAngle + i, angle & 0x3FF);
        const float length = std::sqrt(static_cast<float>(ax * ax + ay * ay));
        const uint32_t whole = static_cast<uint32_t>(length);
        e.wr16(kWpLength, whole & 0xFFFF);
        e.wr8(kWpRadius + i, whole & 0xFF);
    }
}

void setupUzu(SpecialEventImpl& e, UzuState& uzu) {
    std::fill(std::begin(uzu.lineHistory), std::end(uzu.lineHistory), 0);
    if (e.gameWork != nullptr) {
        e.gameWork->playData.spotX = kWpSpotX;
        e.gameWork->playData.spotY = kWpSpotY;
    }
    e.wr16(kFadeStepByte, kWpFadeWord);
    setListStarts(e, kWpLists);
    runList(e, kFirstListObject);
    runList(e, kSecondListObject);
    e.setupLineEffects(kWpLineEffects);
    e.wr8(kBrightnessByte, kBrightnessFull);
    // Fills the angles and radii that uzuRotateParty and uzuCountDown work from, so it has to run
    // before either of them.
    uzuStart(e);
}
