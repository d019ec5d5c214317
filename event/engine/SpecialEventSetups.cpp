// The set-up routine the driver runs on an ending's first step, and the
// endings' closing fade.
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventListStarts.h"
#include "event/engine/SpecialEventTypes.h"

using namespace specialevent;

namespace {

// Where each ending's two command lists start (objects 0x0A00, 0x0B00).
constexpr ListStarts kBalloonLists{0x705F, 0x72D1};
constexpr ListStarts kMachineLists{0x73E0, 0x7736};
constexpr ListStarts kSecondMachineLists{0x75A3, 0x769F};
constexpr uint32_t kEndingFirstText = 0x85E1;         // the balloon's and the first machine's first page
constexpr int kSecondMachineStartFrame = 6740;        // the second machine opens late in the piece
constexpr int kEndingSceneMode = 10;
constexpr uint32_t kEndingLineEffects = 0x6F7A;
// The shaded pages' timing: shown 64 frames, hidden 320, the first at once.
constexpr uint32_t kEndingShownTime = 0x0040;
constexpr uint32_t kEndingHiddenTime = 0x0140;
constexpr uint32_t kEndingFirstCountdown = 0x0001;
// The machines' line effect on channel 6 starts its table two entries on.
constexpr uint32_t kMachineChannelTable = kTransferChannels + 6 * kChannelStride + kChannelTableField;
constexpr uint32_t kMachineTableSkip = 6;
constexpr uint8_t kEndingLineEffectChannels = 0x1F;  // channels 0-4
constexpr uint8_t kEndingFadeStep = 1;

// The endings' display mirrors.
struct EndingMirror {
    uint32_t at;
    uint8_t value;
};
constexpr EndingMirror kEndingMirrors[] = {
    {kMode7Select, 0xC0},     {kBgMode, 7},          {kObjectWindowMask, 3}, {kWindowMain, 0x11},
    {kMainScreen, 1},         {kSubScreen, 0x10},    {kColourMathSelect, 2}, {kColourMathLayers, 5},
    {kBg1Tilemap, 0x70},      {kBg2Tilemap, 0x74},   {kBg12Tiles, 0x66}};

// Covers the first machine ending and both forms of the second; the balloon ending is the one set
// up here that it leaves out.
bool isMachineEnding(int type) {
    return type == kTimeMachineEndingType || type == kSecondTimeMachineType || type == kSecondTimeMachineToFieldType;
}

}  // namespace

void SpecialEventImpl::setupEnding() {
    // Effects, requests, the marker, the sprite ranges and the screen mode
    // start afresh.
    EndingState& ending = endingState();
    // Must come before sceneMode is set below, or the fresh record would wipe the mode again.
    ending = EndingState{};
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) ch.type = 0;
        gameWork->commonData.palAnimaTablesLoaded = 0;
    }
    // Comes before frameCount gets the second machine's start frame, so that value stands whatever
    // the reset leaves there.
    resetFrameCounters();
    if (eventType == kTimeMachineEndingType) ending.sceneMode = kEndingSceneMode;
    if (eventType == kSecondTimeMachineType || eventType == kSecondTimeMachineToFieldType) {
        frameCount = kSecondMachineStartFrame;
        ending.sceneMode = kEndingSceneMode;
    }
    // The last branch takes the remaining types, so a new ending type would get the second
    // machine's lists unless it is given a branch of its own.
    if (eventType == kBalloonEndingType) setListStarts(*this, kBalloonLists);
    else if (eventType == kTimeMachineEndingType) setListStarts(*this, kMachineLists);
    else setListStarts(*this, kSecondMachineLists);
    // The second machine's endings leave the page text word as they find it.
    if (eventType == kBalloonEndingType || eventType == kTimeMachineEndingType) wr16(kPageText, kEndingFirstText);
    // Needs the list starts set just above. It runs the first object's list alone, and the values
    // written after it replace whatever its commands put in the same places.
    runList(*this, kFirstListObject);
    perspectiveMode = 1;
    if (gameWork != nullptr) {
        // The channels were already stopped before the list ran; stopping them again drops an
        // animation the list may have started, and this time the spare field is cleared too.
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) {
            ch.type = 0;
            ch.spare = 0;
        }
    }
    wr16(kShownTime, kEndingShownTime);
    wr16(kHiddenTime, kEndingHiddenTime);
    wr16(kPageCountdown, kEndingFirstCountdown);
    wr8(kEndingCopyByte, rd8(kImageByteOne));
    setupLineEffects(kEndingLineEffects);
    if (isMachineEnding(eventType)) {
        // Adds to the table word already there, so it has to follow setupLineEffects and must run
        // just once per set-up.
        wr16(kMachineChannelTable, (rd16(kMachineChannelTable) + kMachineTableSkip) & 0xFFFF);
    }
    wr8(kLineEffectCopy, kEndingLineEffectChannels);
    // With both step and timer at 1, fadeStep changes the brightness on its first call and on
    // every call after that.
    wr8(kFadeStepByte, kEndingFadeStep);
    wr8(kFadeTimerByte, kEndingFadeStep);
    for (const EndingMirror& m : kEndingMirrors) wr8(m.at, m.value);
}

// Runs as a small state machine, one move per call: 0 waits for the player, 1 darkens the screen,
// 2 to 6 let a few calls pass, and 7 sets the done byte.
void SpecialEventImpl::endingFinish() {
    constexpr uint32_t kFirstListEnd = 0x72A4;
    constexpr uint32_t kSecondListEnd = 0x7370;
    constexpr int kLastStage = 9;
    constexpr int kFinalState = 6;
    constexpr int kDecideBit = 0x80;
    if (endingFinishState == 0) {
        // Both lists must stand exactly on their end positions; a stage above 9 serves instead.
        // Even then nothing happens until the decide bit is in the input word.
        const bool listsDone = rd16(objectAddress(kFirstListObject, kObjectPosition)) == kFirstListEnd &&
                               rd16(objectAddress(kSecondListObject, kObjectPosition)) == kSecondListEnd;
        if ((listsDone || stage > kLastStage) && (inputWord & kDecideBit) != 0) endingFinishState = 1;
        return;
    }
    if (endingFinishState == 1) {
        const uint32_t b = rd8(kBrightnessByte);
        if (b > 0) wr8(kBrightnessByte, b - 1);
        // Testing the old value moves on in the same call that writes 0, and also when the screen
        // was dark already. From 15 the fade takes 15 calls.
        if (b <= 1) endingFinishState = 2;
        return;
    }
    // Five calls carry the state from 2 to 7, and the sixth falls through to the done byte. The
    // state then stays at 7, so further calls write the byte again.
    if (endingFinishState <= kFinalState) {
        ++endingFinishState;
        return;
    }
    wr8(kDoneWord, 1);
}
