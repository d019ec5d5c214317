/*
 * Gives the special events their common ground: the loaded engine data, the two routine lists, the
 * fade, sprite drawing and table-driven random numbers. loadBase puts the engine's fields back to
 * their start values, then loadEngineData fills the memory image from the data file. The routines
 * pass values through the word slot, which a caller fills before a list call and reads after
 * random. The virtual methods here are plain defaults for an event to override.
 */
#include "event/engine/SpecialEventImpl.h"

#include <algorithm>

#include "core/files/FileBuffer.h"
#include "core/map/Work20000.h"
#include "core/map/Work21000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventRaceState.h"
#include "event/engine/SpecialEventWhirlpoolState.h"

using namespace specialevent;

namespace {

constexpr const char* kEventDataFile = "Game/special/SpecialEvent.bin";
// The smallest data file that holds the whole bank-2 part.
constexpr size_t kEventDataMinimum = (kBankTwoSource - kEventFileArea) + kBankTwoSize;

// Brightness steps of the fade layer: 16 levels, 15 fully bright.
constexpr int kBrightnessLevels = 16;
constexpr int kOpacityPerLevel = 16;
constexpr int kOpacityMax = 255;
// The console screen the events draw is 192 pixels high, y counted downwards.
constexpr float kEventScreenHeight = 192.0f;

}  // namespace

// Both pointers are taken once, here, so a later change of the globals does not reach an event
// already built.
SpecialEventImpl::SpecialEventImpl() {
    image = memoryImage;
    gameWork = ::gameWork;
}

SpecialEventImpl::~SpecialEventImpl() {
    if (image != nullptr) image->fill(kHostClearStart, 0, kHostClearLength);
}

int SpecialEventImpl::eventRoutine(int, int argument) { return argument; }
bool SpecialEventImpl::load() {
    loadBase();
    return loadEngineData();
}
bool SpecialEventImpl::step() { return false; }
void SpecialEventImpl::draw(cocos2d::RenderTexture*) {}
void SpecialEventImpl::attach(SpecialEventScene*) {}
void SpecialEventImpl::layout(cocos2d::Node*) {}
SpecialEventImpl::StarValueRow* SpecialEventImpl::hostStarValues() { return nullptr; }

// The spare is kept until the event is destroyed, so what one routine writes the next finds again.
RaceState& SpecialEventImpl::raceState() {
    if (spareRace_ == nullptr) spareRace_ = std::make_unique<RaceState>();
    return *spareRace_;
}

UzuState& SpecialEventImpl::uzuState() {
    if (spareUzu_ == nullptr) spareUzu_ = std::make_unique<UzuState>();
    return *spareUzu_;
}

EndingState& SpecialEventImpl::endingState() {
    if (spareEnding_ == nullptr) spareEnding_ = std::make_unique<EndingState>();
    return *spareEnding_;
}

void SpecialEventImpl::loadBase() {
    phase = 0;
    textScrollPhase = 0;
    // Clears the 2 x 8 table as one run of 16 values; the count must follow if the array's size
    // changes, as must the 8 for layerOffsets below.
    std::fill(&layerScroll[0][0], &layerScroll[0][0] + 16, 0);
    mode7CenterX = mode7CenterY = mode7ScrollX = mode7ScrollY = 0;
    lineScroll = LineScroll{};
    std::fill(&layerOffsets[0][0], &layerOffsets[0][0] + 8, 0);
    // Only a spare that already exists needs the reset: one made later starts fresh.
    if (spareRace_ != nullptr) spareRace_->resetForLoad();
    if (spareUzu_ != nullptr) spareUzu_->resetForLoad();
    perspectiveMode = lineStepMode = 0;
    objectRoutineResult = frameRoutineResult = 0;
    scrollLayerIndex = 0;
    textScrollMode = 0;
    periodMask = 15;
    starFlag = 1;
}

bool SpecialEventImpl::loadEngineData() {
    // What the file holds goes to 0x40000; the bank-2 part is copied from
    // there whether or not the file was found or long enough, so the event
    // runs on whatever the memory image then holds.
    FileBuffer file(kEventDataFile);
    bool complete = true;
    if (!file.found()) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "special event: %s not found; the event runs on what the memory holds", kEventDataFile));
        complete = false;
    } else {
        if (file.size() < kEventDataMinimum) {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "special event: %s holds %zu bytes, fewer than the %zu its command lists need",
                kEventDataFile, file.size(), kEventDataMinimum));
            complete = false;
        }
        if (file.size() > kEventFileAreaSize) {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "special event: %s holds %zu bytes; only the first %u are read",
                kEventDataFile, file.size(), kEventFileAreaSize));
        }
        // A short file is still written as far as it goes, and a long one is cut so that it cannot
        // run past the area; of the two, only the short one makes the result false.
        image->writeBytes(kEventFileArea, file.data, std::min<size_t>(file.size(), kEventFileAreaSize));
    }
    const uint8_t* bankTwo = image->span(kBankTwoSource, kBankTwoSize);
    if (bankTwo != nullptr) image->writeBytes(kBankTwoArea, bankTwo, kBankTwoSize);
    return complete;
}

// Takes the first zero word as the free slot, so a list of 5, 0, 7 becomes 5, 9, 7 when 9 is
// added: the order is by slot, not by time of adding. Duplicates are not looked for, and an id of
// 0 would leave the slot free.
void SpecialEventImpl::appendToList(uint32_t list, int slots) {
    const uint32_t id = static_cast<uint32_t>(wordSlot()) & 0xFFFF;
    for (int i = 0; i < slots; ++i) {
        const uint32_t at = list + 2u * static_cast<uint32_t>(i);
        if (rd16(at) == 0) {
            wr16(at, id);
            return;
        }
    }
    cocos2d::logOnce(cocos2d::StringUtils::format(
        "special event: routine list at 0x%X is full; routine 0x%04X not added", list, id));
}

// Clears the first match only and does not close the gap, so the other routines keep their slots
// and a zero does not mark the list's end.
void SpecialEventImpl::removeFromList(uint32_t list, int slots) {
    const uint32_t id = static_cast<uint32_t>(wordSlot()) & 0xFFFF;
    for (int i = 0; i < slots; ++i) {
        const uint32_t at = list + 2u * static_cast<uint32_t>(i);
        if (rd16(at) == id) {
            wr16(at, 0);
            return;
        }
    }
}

void SpecialEventImpl::appendToWordList1() { appendToList(kObjectRoutineList, kObjectRoutineSlots); }
void SpecialEventImpl::removeFromWordList1() { removeFromList(kObjectRoutineList, kObjectRoutineSlots); }
void SpecialEventImpl::appendToWordList2() { appendToList(kFrameRoutineList, kFrameRoutineSlots); }
void SpecialEventImpl::removeFromWordList2() { removeFromList(kFrameRoutineList, kFrameRoutineSlots); }

void SpecialEventImpl::applyBrightness() {
    if (fadeLayer == nullptr) return;
    const int b = static_cast<int>(rd8(kBrightnessByte));
    if (b >= kBrightnessFull) {
        fadeLayer->setVisible(false);
        return;
    }
    fadeLayer->setVisible(true);
    // Brightness 8 gives (16 - 8) x 16 = 128. Brightness 0 gives 256, which must be limited to 255
    // first, since the cast to a byte would turn it into 0, a clear layer.
    fadeLayer->setOpacity(static_cast<GLubyte>(std::min(kOpacityMax, (kBrightnessLevels - b) * kOpacityPerLevel)));
}

namespace {

// Places a sprite's top-left corner at console pixel (x, y) and draws it at
// once into the render texture being filled.
cocos2d::Sprite* drawAtConsolePixel(cocos2d::Sprite* sprite, float x, float y) {
    if (sprite == nullptr) return nullptr;
    // The engine counts y upwards and the console downwards, so the sprite hangs from its top-left
    // corner and y is flipped: console y 10 becomes 182.
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    sprite->setPosition(x, kEventScreenHeight - y);
    sprite->visit();
    return sprite;
}

}  // namespace

// Null for a null texture or when the pool gives no sprite, so a caller that goes on to use the
// result must check it.
cocos2d::Sprite* SpecialEventImpl::drawTexture(cocos2d::Texture2D* texture, float x, float y) {
    if (texture == nullptr) return nullptr;
    return drawAtConsolePixel(drawnSprites_.take(texture), x, y);
}

cocos2d::Sprite* SpecialEventImpl::drawTextureRect(cocos2d::Texture2D* texture, float x, float y, float rectX,
                                                   float rectY, float rectWidth, float rectHeight) {
    if (texture == nullptr) return nullptr;
    return drawAtConsolePixel(drawnSprites_.take(texture, cocos2d::Rect(rectX, rectY, rectWidth, rectHeight)), x, y);
}

// Steps the index before reading, so a stored 0 gives entry 1 and a stored 255 wraps to entry 0.
// The sequence depends on the index byte and the table alone and repeats after 256 calls while
// nothing else writes them.
void SpecialEventImpl::random() {
    const uint32_t index = (rd8(kRandomIndexByte) + 1) & 0xFF;
    wr8(kRandomIndexByte, index);
    wordSlot() = static_cast<int32_t>(rd8(kRandomTable + index));
}
