// The set-up routine the driver runs on an ending's first step, and the
// endings' closing fade.
#include <algorithm>

#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventListStarts.h"

using namespace specialevent;

namespace {

// Where each ending's two command lists start (objects 0x0A00, 0x0B00).
constexpr ListStarts kBalloonLists{0x705F, 0x72D1};       // type 10
constexpr ListStarts kMachineLists{0x73E0, 0x7736};       // type 11
constexpr ListStarts kSecondMachineLists{0x75A3, 0x769F}; // types 14, 15
constexpr uint32_t kEndingTextWord = 0x2E382;
constexpr uint32_t kEndingFirstText = 0x85E1;             // types 10 and 11
constexpr int kSecondMachineStartFrame = 6740;            // types 14, 15 open late in the piece
constexpr int kEndingSceneMode = 10;
constexpr uint32_t kEndingLineEffects = 0x6F7A;

}  // namespace

void SpecialEventImpl::setupEnding() {
    std::fill(std::begin(effectHide), std::end(effectHide), 0);
    std::fill(std::begin(effectKind), std::end(effectKind), 0);
    std::fill(std::begin(effectShow), std::end(effectShow), 0);
    paletteEffectRequest = 0;
    std::fill(std::begin(requestFlags), std::end(requestFlags), 0);
    flashRequest = 0;
    markerX = markerY = 0;
    spriteRangeStart = spriteRangeEnd = spriteScanStart = -1;
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) ch.type = 0;
        gameWork->commonData.palAnimaTablesLoaded = 0;
    }
    resetFrameCounters();
    sceneMode = 0;
    if (eventType == 11) sceneMode = kEndingSceneMode;
    if (eventType == 14 || eventType == 15) {
        frameCount = kSecondMachineStartFrame;
        sceneMode = kEndingSceneMode;
    }
    if (eventType == 10) setListStarts(*this, kBalloonLists);
    else if (eventType == 11) setListStarts(*this, kMachineLists);
    else setListStarts(*this, kSecondMachineLists);
    if (eventType == 10 || eventType == 11) wr16(kEndingTextWord, kEndingFirstText);
    runList(*this, kFirstListObject);
    perspectiveMode = 1;
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) {
            ch.type = 0;
            ch.spare = 0;
        }
    }
    wr16(0x2E07D, 0x0040);
    wr16(0x2E07F, 0x0140);
    wr16(0x2E081, 0x0001);
    wr8(0x2E396, rd8(0x0001));
    setupLineEffects(kEndingLineEffects);
    if (eventType == 11 || eventType == 14 || eventType == 15) wr16(0x2362, (rd16(0x2362) + 6) & 0xFFFF);
    wr8(kLineEffectCopy, 0x1F);
    wr8(kFadeStepByte, 1);
    wr8(kFadeTimerByte, 1);
    const struct {
        uint32_t at;
        uint32_t value;
    } mirrors[] = {{0x011A, 0xC0}, {0x0105, 7},   {0x0125, 3},    {0x012E, 0x11}, {0x012C, 1},   {0x012D, 0x10},
                   {0x0130, 2},    {0x0131, 5},   {0x0107, 0x70}, {0x0108, 0x74}, {0x010B, 0x66}};
    for (const auto& m : mirrors) wr8(m.at, m.value);
}

void SpecialEventImpl::endingFinish() {
    constexpr uint32_t kFirstListEnd = 0x72A4;
    constexpr uint32_t kSecondListEnd = 0x7370;
    constexpr int kLastStage = 9;
    constexpr int kFinalState = 6;
    constexpr int kDecideBit = 0x80;
    if (endingFinishState == 0) {
        const bool listsDone = rd16(objectAddress(kFirstListObject, kObjectPosition)) == kFirstListEnd &&
                               rd16(objectAddress(kSecondListObject, kObjectPosition)) == kSecondListEnd;
        if ((listsDone || stage > kLastStage) && (inputWord & kDecideBit) != 0) endingFinishState = 1;
        return;
    }
    if (endingFinishState == 1) {
        const uint32_t b = rd8(kBrightnessByte);
        if (b > 0) wr8(kBrightnessByte, b - 1);
        if (b <= 1) endingFinishState = 2;
        return;
    }
    if (endingFinishState <= kFinalState) {
        ++endingFinishState;
        return;
    }
    wr8(kDoneWord, 1);
}
