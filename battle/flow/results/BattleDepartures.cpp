// A unit leaving the fight: a scripted battle event, or a sound and the
// vanish effect, and for a few units a special path that also sets story
// bytes. The vanish effect lets time pass in the steps of the console's
// graphics uploads of the unit's pictures: the uploads carry no data here,
// but they still take their frames.
#include <cstdint>
#include <cstdio>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleFlowSounds.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/results/BattleDepartures.h"
#include "battle/frame/BattleFrameWaits.h"
#include "core/map/Work11000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"

namespace bdepart {

constexpr int kStyleEvent = 0;          // departure styles that always take the event path
constexpr int kStyleEventB = 2;
constexpr int32_t kPlainDeparture = 0x10;  // SharedStateData::departureFlags
constexpr uint8_t kDepartsWithEvent = 0x01;
constexpr int kDepartureEvent = 0x38;
constexpr int kSpecialEvent = 0x40;
constexpr uint8_t kStepSelector = 7;
constexpr int kScreenEffectBytes = 9;
constexpr uint8_t kScreenEffectPendingBit = 0x80;
constexpr int kVanishLeadFrames = 10;
constexpr int kVanishUploads = 64;
constexpr int kUploadMode = 2;
// The subtraction is kept to 16 bits, so a table entry of 0x7000 becomes 0x5000 and one below
// 0x2000 wraps round.
constexpr uint32_t kSourceBias = 0x2000;   // console source addresses are 0x2000 above the image's
constexpr uint32_t kLargePiece = 0x1000;
constexpr uint32_t kSmallPiece = 0x400;
constexpr uint8_t kStoryClearBit = 0x01;
constexpr int32_t kMapWithSecondStoryByte = 219;
// A frame logic that never takes a piece, or an event that never ends,
// must not hold the battle: the wait gives up after a minute of frames.
constexpr int kWaitLimit = 60 * 60;

// Frames pass (the plain frame body) while the pending-pieces byte is set.
void waitForPiece(SceneBattle& b) {
    // The limit is tested before each frame, so at most 3600 frames pass here; a byte that is
    // already 0 costs none.
    for (int frames = 0; b.rd8(effimage::kPendingPieces) != 0; ++frames) {
        if (frames >= kWaitLimit) {
            std::fprintf(stderr, "battle: graphics upload piece not taken within %d frames; going on\n", kWaitLimit);
            // Cleared by hand, so that the next wait does not sit through the whole limit again
            // for the same piece.
            b.wr8(effimage::kPendingPieces, 0);
            return;
        }
        b.endPlainFrame();
    }
}

// The length is written before the pending byte that announces the piece. The byte has just been
// set to 1, so at least one frame passes, and on return the caller may overwrite the source and
// destination.
void sendPiece(SceneBattle& b, uint32_t length) {
    b.wr16(effimage::kUploadPieceLength, length);
    b.wr8(effimage::kPendingPieces, 1);
    waitForPiece(b);
}

// The unit's screen x goes along as the sound's parameter. The effect takes no unit: it reads the
// departing unit's byte, which must already be set.
void soundPath(SceneBattle& b, int unit) {
    b.playSound(bflowsound::kVanish, static_cast<int>(b.rd8(flowimage::kUnitScreenX + static_cast<uint32_t>(unit))));
    bflow::playVanishEffect(b);
}

void runEvent(SceneBattle& b, int id) {
    b.scratch[battleslot::kValue] = id;
    bframe::runBattleEventAndWait(b);
}

}  // namespace bdepart

// Chooses between three endings: sound and vanish effect, vanish effect with event 0x40 and the
// story bytes, or event 0x38 alone. The low byte of the unit number is stored first because the
// vanish effect reads it from there.
void bflow::playUnitDeparture(SceneBattle& b, int unit) {
    using namespace bdepart;
    const int u = unit & 0xFF;
    b.wr8(effimage::kDepartingUnit, static_cast<uint32_t>(u));
    int frames = 0;
    // At least one round of frames always passes; more follow while the byte stays nonzero, up to
    // the limit.
    do {
        b.endPlainFrame();
        b.waitFrame();
    } while (b.rd8(battleimage::kEventFinished) != 0 && ++frames < kWaitLimit);
    const int style = static_cast<int>(b.rd8(effimage::kDepartureStyle));
    bool eventPath = true;
    // Styles 0 and 2 skip both the plain-departure flag and the unit's special byte, but the
    // unit's event bit further down can still send them to the sound path.
    if (style != kStyleEvent && style != kStyleEventB) {
        if ((b.shared->departureFlags & kPlainDeparture) != 0) {
            soundPath(b, u);
            return;
        }
        eventPath = b.rd8(effimage::kUnitDepartSpecial + static_cast<uint32_t>(u)) == 0;
    }
    if (!eventPath) {
        bflow::playVanishEffect(b);
        runEvent(b, kSpecialEvent);
        // Written only after the event has run. Byte A is the source byte with bit 0 cleared, so
        // 0x07 is stored as 0x06.
        b.wr8(effimage::kStoryByteA, b.rd8(effimage::kStorySourceA) & ~static_cast<uint32_t>(kStoryClearBit));
        if (b.play->mapId == kMapWithSecondStoryByte) b.wr8(effimage::kStoryByteB, b.rd8(effimage::kStorySourceB));
        return;
    }
    if ((b.rd8(effimage::kUnitDepartEvent + static_cast<uint32_t>(u)) & kDepartsWithEvent) == 0) {
        soundPath(b, u);
        return;
    }
    CommonData& common = b.gameWork->commonData;
    // The two glow fields are swapped for the length of the event and swapped back once it
    // returns.
    common.battleGlow = 1;
    common.battleGlowOnce = 0;
    runEvent(b, kDepartureEvent);
    common.battleGlow = 0;
    common.battleGlowOnce = 1;
}

// Needs the departing unit's byte set beforehand. After the lead frames it makes 64 passes, each
// queuing one upload, waiting a frame and raising the counter, which therefore ends at 64.
void bflow::playVanishEffect(SceneBattle& b) {
    using namespace bdepart;
    b.wr8(effimage::kEffectStepSelector, kStepSelector);
    if (b.rd8(effimage::kDepartureStyle) == kStyleEvent) {
        for (int i = 0; i < kScreenEffectBytes; ++i) {
            const uint32_t at = static_cast<uint32_t>(i);
            b.wr8(effimage::kScreenEffectParams + at, b.rd8(effimage::kVanishEffectBlock + at));
        }
        // The pending bit goes in after the nine parameter bytes are in place, and the OR keeps
        // the other bits of that byte.
        b.wr8(effimage::kScreenEffectPending, b.rd8(effimage::kScreenEffectPending) | kScreenEffectPendingBit);
    }
    bframe::waitFrames(b, kVanishLeadFrames);
    b.wr8(effimage::kVanishCounter, 0);
    for (int i = 0; i < kVanishUploads; ++i) {
        const uint32_t u = b.rd8(effimage::kDepartingUnit);
        const uint32_t lock = b.rd8(effimage::kUnitPoseLock + u);
        // The pose lock picks the upload's length from a table of 16-bit entries, hence the factor
        // 2; it is read afresh on each pass, so a change during the effect counts.
        b.wr16(effimage::kUploadLength, b.rd16(effimage::kUploadLengths + 2 * lock));
        b.scratch[battleslot::kValue] = kUploadMode;
        b.scratch[battleslot::kSecond] = static_cast<int32_t>((b.rd16(effimage::kUploadSources + 2 * u) - kSourceBias) & 0xFFFF);
        b.scratch[battleslot::kThird] = static_cast<int32_t>(b.rd16(effimage::kUploadDestinations + 2 * u));
        bflow::queueGraphicsTransfer(b);
        b.waitFrame();
        b.wr8(effimage::kVanishCounter, b.rd8(effimage::kVanishCounter) + 1);
    }
}

// Takes its arguments from the scratch slots (mode, source, destination) and the length from the
// image, then returns once the last piece is taken or given up.
void bflow::queueGraphicsTransfer(SceneBattle& b) {
    using namespace bdepart;
    b.wr8(effimage::kUploadInProgress, 1);
    // A piece still pending from before must go first, since the writes below replace the source,
    // destination and mode it uses.
    waitForPiece(b);
    uint32_t source = static_cast<uint32_t>(b.scratch[battleslot::kSecond]) & 0xFFFF;
    uint32_t destination = static_cast<uint32_t>(b.scratch[battleslot::kThird]) & 0xFFFF;
    uint32_t remaining = b.rd16(effimage::kUploadLength);
    b.wr16(effimage::kUploadSource, source);
    b.wr8(effimage::kUploadMode, static_cast<uint32_t>(b.scratch[battleslot::kValue]));
    b.wr16(effimage::kUploadDestination, destination);
    b.wr16(effimage::kUploadRemaining, remaining);
    b.wr16(effimage::kUploadPieceCount, 0);
    const uint32_t piece = b.rd8(battleimage::kFramesForUpload) != 0 ? kLargePiece : kSmallPiece;
    // With 0x400 pieces, a length of 0x900 goes out as 0x400, 0x400 and 0x100. An exact multiple
    // leaves a full piece for the call after the loop, and a length of 0 still sends one empty
    // piece.
    while (remaining > piece) {
        sendPiece(b, piece);
        source = (source + piece) & 0xFFFF;
        // The destination moves half as far as the source, as an address counted in 16-bit words
        // does: 0x200 for a 0x400 piece.
        destination = (destination + piece / 2) & 0xFFFF;
        remaining -= piece;
        b.wr16(effimage::kUploadSource, source);
        b.wr16(effimage::kUploadDestination, destination);
        b.wr16(effimage::kUploadRemaining, remaining);
    }
    sendPiece(b, remaining);
    // This word does not count the pieces: it is 0 while they go out and 1 when the transfer is
    // done.
    b.wr16(effimage::kUploadPieceCount, 1);
    b.wr8(effimage::kUploadInProgress, 0);
}
