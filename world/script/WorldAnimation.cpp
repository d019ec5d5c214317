// Object animation scripts: which frame an object shows, for how many
// steps, and the video-memory transfers that come with it. The runner runs
// commands until one stops, so a script can change bytes, branch and queue
// transfers and then show a frame in the same step.
#include "core/map/Work2E000.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;
using namespace worldscript;

constexpr uint32_t kAnAnimCommandCount = 8;
// Frames and transfers in the work bank are addressed 0x2000 lower in
// bank 2, whose window starts at image 0x20000.
constexpr uint32_t kAnWorkBank = 2;
constexpr uint32_t kAnWorkBankCode = 0x7E;
constexpr uint32_t kAnWorkWindowShift = 0x2000;

uint32_t animByte(const WorldImpl& w, uint32_t k) {
    const uint32_t base = Asm::bankBase(w.rd8(kCommandBank));
    return w.rd8(base + ((w.rd16(kCommandOffset) + k) & 0x1FFFFF));
}
uint32_t animWord(const WorldImpl& w, uint32_t k) { return animByte(w, k) | (animByte(w, k + 1) << 8); }
uint32_t objByte(const WorldImpl& w, uint32_t k) { return worldobj::kWorkBase + w.currentObject() + k; }

void animClear(WorldImpl& w) {
    w.wr8(objByte(w, animByte(w, 1)), 0);
    w.lengthReg() = 2;
}

void animInc(WorldImpl& w) {
    const uint32_t a = objByte(w, animByte(w, 1));
    w.wr8(a, (w.rd8(a) + 1) & 0xFF);
    w.lengthReg() = 2;
}

void animDec(WorldImpl& w) {
    const uint32_t a = objByte(w, animByte(w, 1));
    w.wr8(a, (w.rd8(a) - 1) & 0xFF);
    w.lengthReg() = 2;
}

// Displacement 0 stops the script on this command for good.
void animBranch(WorldImpl& w) {
    const int32_t displacement = static_cast<int8_t>(animByte(w, 1));
    w.lengthReg() = static_cast<int32_t>(static_cast<uint32_t>(displacement) & 0xFFFF);
}

// Shows frame w1 for b3 steps: the loading step and b3 - 1 counting steps;
// the step after that goes on to the next command. b3 = 0 or the hold bit
// shows the frame for good.
void animFrame(WorldImpl& w) {
    const uint32_t wait = objByte(w, kAnimWait);
    const bool held = (w.rd8(objByte(w, kSpriteAttr)) & kHoldFrameBit) != 0;
    if (!held) {
        const uint32_t left = w.rd8(wait);
        if (left == 0) {
            w.wr8(wait, animByte(w, 3));
        } else {
            w.wr8(wait, left - 1);
            if (left - 1 == 0) {
                w.lengthReg() = 4;
                return;
            }
        }
    }
    const uint32_t bank = w.rd8(kCommandBank);
    uint32_t frame = animWord(w, 1);
    if (bank == kAnWorkBank) frame = (frame - kAnWorkWindowShift) & 0xFFFF;
    w.wr8(worldstart::kSpriteFrameBank, bank);
    w.wr16(worldstart::kSpriteFrameOffset, frame);
    worldobj::queueObjectSprite(w);
    w.setCarry(false);
    w.lengthReg() = 0;
}

void animWait(WorldImpl& w) {
    const uint32_t wait = objByte(w, kAnimWait);
    const uint32_t left = w.rd8(wait);
    if (left == 0) {
        w.wr8(wait, animByte(w, 1));
    } else {
        w.wr8(wait, left - 1);
        if (left - 1 == 0) {
            w.lengthReg() = 2;
            return;
        }
    }
    w.setCarry(false);
    w.lengthReg() = 0;
}

void animTransfer(WorldImpl& w) {
    uint32_t bank = animByte(w, 1);
    uint32_t source = animWord(w, 2);
    if (bank == kAnWorkBankCode) {
        bank = kAnWorkBank;
        source = (source - kAnWorkWindowShift) & 0xFFFF;
    }
    // Animation data cannot wait for room: a request that finds the queue
    // full is dropped.
    if (!worldsprite::queueTransfer(w, bank, source, animWord(w, 4), animWord(w, 6))) {
        worldscript::logScriptFault(w, "transfer queue full; animation transfer dropped", w.rd8(kCommandBank),
                                    w.rd16(kCommandOffset));
    }
    w.lengthReg() = 8;
}

// The end: every later call stops here again and shows nothing.
void animEnd(WorldImpl& w) {
    w.setCarry(true);
    w.lengthReg() = 0;
}

using AnimHandler = void (*)(WorldImpl&);
// The animation commands, indexed by the command byte.
constexpr AnimHandler kAnimHandlers[kAnAnimCommandCount] = {
    animClear, animInc, animDec, animBranch, animFrame, animWait, animTransfer, animEnd,
};

}  // namespace

void worldscript::startObjectAnimation(WorldImpl& w) {
    const uint32_t n = static_cast<uint32_t>(w.lengthReg()) & 0xFF;
    const uint32_t x = w.currentObject();
    w.wr16(fieldAddress(x, kAnimPointer), w.rd16(kAnimationTable + 2 * n));
    w.wr8(fieldAddress(x, worldobj::kAnimBank), kAnimationBank);
    w.wr8(fieldAddress(x, kAnimWait), 0);
}

void worldscript::runAnimationScript(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    w.wr8(kCommandBank, w.rd8(fieldAddress(x, worldobj::kAnimBank)));
    w.wr16(kCommandOffset, w.rd16(fieldAddress(x, kAnimPointer)));
    for (int32_t commands = 0;; ++commands) {
        const uint32_t command = animByte(w, 0);
        if (commands == WorldImpl::kMaxScriptOpsPerRun || command >= kAnAnimCommandCount) {
            // No command, or a loop that never shows a frame: the animation
            // stays on this command as on its end.
            worldscript::logScriptFault(w, command >= kAnAnimCommandCount ? "unknown animation command; animation stopped"
                                                        : "animation runs without stopping; step ended",
                           w.rd8(kCommandBank), w.rd16(kCommandOffset));
            w.lengthReg() = 0;
            w.setCarry(false);
        } else if (!worldscript::takeStepScriptOp(w, w.rd8(kCommandBank), w.rd16(kCommandOffset))) {
            // The step's budget is spent: the animation goes on from here
            // next step.
            w.lengthReg() = 0;
            w.setCarry(false);
        } else {
            kAnimHandlers[command](w);
        }
        const uint32_t length = static_cast<uint32_t>(w.lengthReg()) & 0xFFFF;
        if (length == 0) {
            w.wr16(fieldAddress(w.currentObject(), kAnimPointer), w.rd16(kCommandOffset));
            return;
        }
        w.setCarry(false);
        w.wr16(kCommandOffset, (w.rd16(kCommandOffset) + length) & 0xFFFF);
    }
}
