/*
 * Turns each category operation into one queued action: target word 0 is the category index,
 * target word 1 and the first argument carry the operands, and the type number picks the
 * operation.
 */
#include "sound/mixer/CategoryHandle.h"

#include "sound/engine/ActionQueue.h"
#include "sound/engine/ReturnCode.h"

namespace TAVO::Sd {

using Driver::ACTION;
using Driver::FloatWord;
using Driver::IntWord;

namespace {

int queueCategory(int type, int index, uint32_t word1, uint32_t a1) {
    const int result = Driver::SubmitAction(type, [&](ACTION& action) {
        action.target[0] = IntWord(index);
        action.target[1] = word1;
        action.args[0] = a1;
    });
    // Callers see the queue's lack of an action as -1; other results pass through unchanged.
    return result == kResultNoAction ? -1 : result;
}

// Puts a in bits 0 to 7 and b in bits 8 to 15: a = 1, b = 2 gives 0x0201.
uint32_t twoBytes(uint8_t a, uint8_t b) {
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8;
}

}  // namespace

int CategoryHandle::Stop(float fadeTime) const {
    return queueCategory(0, index_, FloatWord(fadeTime), 0);
}

int CategoryHandle::Pause(float fadeTime) const {
    return queueCategory(1, index_, FloatWord(fadeTime), 0);
}

int CategoryHandle::Resume(float fadeTime) const {
    return queueCategory(2, index_, FloatWord(fadeTime), 0);
}

int CategoryHandle::SetFirstParam(float value, float time) const {
    return queueCategory(4, index_, FloatWord(value), FloatWord(time));
}

int CategoryHandle::SetFlagsA(uint8_t a, uint8_t b) const {
    return queueCategory(7, index_, twoBytes(a, b), 0);
}

int CategoryHandle::SetFlagsB(uint8_t a, uint8_t b) const {
    return queueCategory(8, index_, twoBytes(a, b), 0);
}

}  // namespace TAVO::Sd
