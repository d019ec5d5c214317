// The warp between two maps: one of four timed routines replaces the field
// logic, one call per logic frame. They count frames and set the warp
// phase, radius and brightness and the colours of the two warp pictures;
// the field draw paints that state. At its end the next map entry builds a
// fresh field scene.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/files/TextureLoader.h"
#include "core/map/Work10000.h"
#include "core/map/Work17000.h"
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/Bgr555.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/logic/FieldWarpTables.h"
#include "field/render/PalettedProgram.h"
#include "sound/game/SoundPort.h"
#include "field/logic/FieldWarp.h"

namespace {

using namespace fieldwarp;

constexpr int kWpOpeningEnds = 32;
constexpr uint8_t kWpBlank = 0x80;        // brightness shadow at the end: forced blank
constexpr int kWpPulseStep = 152;         // kind 3: added to the pulse position each frame
constexpr int kWpPulseHighMask = 0x1F;
constexpr int kWpKindPulsing = 3;
constexpr int kWpObjectColours = 15;      // object palette entries 1-15 cycle
constexpr int kWpCycleShift = 2;
constexpr int kWpBackgroundFirst = 16;    // background colours 16-47 pulse
using namespace fieldwarpplaces;  // the places of this file, in core/map/
constexpr uint32_t kWpRestoreEnd = 0x200;
constexpr int kWpBlueMask = 0x7C00;
constexpr int kWpGreenShift = 5;

// Frame counts of each kind: the opening ends at 32 for all of them.
struct WarpKindTimes {
    int closingStarts;
    int darkStarts;
    int endCount;
};
constexpr WarpKindTimes kWpKinds[] = {{672, 704, 767}, {160, 192, 255}, {64, 96, 159}, {672, 704, 767}};
constexpr int kWpKindMax = 3;

uint32_t wpPack(int r, int g, int b) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 | 0xFF000000u;
}

}  // namespace

void fieldwarp::setupWarp(FieldContext& c) {
    c.image->write8(fieldimage::kBrightnessShadow, kBrightnessFull);
    c.image->write16(kWarpStartIndex, 0);
    c.image->write8(kWarpRadius, 0);
    c.image->write16(kWarpFrameCounter, 0);
}

void fieldwarp::loadWarpPictures(FieldContext& c) {
    for (WarpPicture& picture : c.warpPictures) {
        if (picture.path == nullptr || picture.texture != nullptr) continue;
        std::vector<cocos2d::Color4B> colours;
        cocos2d::Texture2D* texture = loadPalettedBmpTexture(picture.path, colours);
        if (texture == nullptr) {
            cocos2d::logOnce(std::string("field: no warp picture ") + picture.path);
            continue;
        }
        texture->retain();
        picture.texture = texture;
        picture.palette.clear();
        for (const cocos2d::Color4B& c : colours) picture.palette.push_back(wpPack(c.r, c.g, c.b));
        // The new state comes with the one reference the picture keeps.
        if (picture.state == nullptr) picture.state = makePalettedProgramState();
    }
}

void fieldwarp::tickWarpFrame(FieldContext& c) {
    c.image->write16(kWarpFrameCounter, static_cast<uint16_t>(c.image->read16(kWarpFrameCounter) + 1));
    // The port's fades and ramps step in the sound loop every display
    // frame; the warp only records the map for the port.
    if (SoundPort* port = soundPort()) port->soundPortState.mapNumber = c.playData->mapId;
}

void fieldwarp::cycleWarpObjectPalette(FieldContext& c) {
    if (c.warpStepped != 0) return;
    std::vector<uint32_t>& palette = c.warpPictures[1].palette;
    if (palette.size() > static_cast<size_t>(kWpObjectColours)) {
        std::rotate(palette.begin() + 1, palette.begin() + 1 + kWpCycleShift, palette.begin() + 1 + kWpObjectColours);
    }
    uint16_t colours[kWpObjectColours];
    for (int k = 0; k < kWpObjectColours; ++k)
        colours[k] = c.image->read16(kWarpObjectColours + 2 * static_cast<uint32_t>(k));
    for (int k = 0; k < kWpObjectColours; ++k) {
        c.image->write16(kWarpObjectColours + 2 * static_cast<uint32_t>(k),
                         colours[(k + kWpCycleShift) % kWpObjectColours]);
    }
}

void fieldwarp::pulseWarpBackgroundPalette(FieldContext& c) {
    const int b = c.image->read16(kWarpFrameCounter) & 0xFF;
    std::vector<uint32_t>& palette = c.warpPictures[0].palette;
    for (int k = 0; k < kWarpColourWeights; ++k) {
        const int r = ((128 + warpSine(b)) * kWarpColourWeightTable[k]) >> 8;
        const int g = ((128 + warpSine(255 - b)) * kWarpColourWeightTable[k]) >> 8;
        const uint32_t at = kWarpBackgroundColours + 2 * static_cast<uint32_t>(k);
        const auto colour = static_cast<uint16_t>((c.image->read16(at) & kWpBlueMask) | (g << kWpGreenShift) | r);
        c.image->write16(at, colour);
        const size_t entry = static_cast<size_t>(kWpBackgroundFirst + k);
        if (entry < palette.size()) {
            const cocos2d::Color4B c = bgr555ToColor4B(colour);
            palette[entry] = wpPack(c.r, c.g, c.b);
        }
    }
}

void fieldwarp::restoreWarpBlock(FieldContext& c) {
    for (uint32_t i = c.image->read16(kWarpStartIndex); i < kWpRestoreEnd; ++i) {
        c.image->write8(kWpRestoreTo + i, c.image->read8(kWpRestoreFrom + i));
    }
}

void fieldwarp::runWarpRoutine(FieldContext& c, int kind) {
    // The opcode that starts the warp allows kinds up to 3.
    const int k = std::clamp(kind, 0, kWpKindMax);
    const WarpKindTimes& times = kWpKinds[k];
    fieldwarp::tickWarpFrame(c);
    const int frame = c.image->read16(kWarpFrameCounter);
    if (k == kWpKindPulsing) {
        const int pulse = c.image->read16(fieldimage::kWarpWord) + kWpPulseStep;
        const int high = (pulse >> 8) & kWpPulseHighMask;
        c.image->write16(fieldimage::kWarpWord, static_cast<uint16_t>((high << 8) | (pulse & 0xFF)));
        c.image->write8(fieldimage::kBrightnessShadow, static_cast<uint8_t>(kWarpBrightnessTable[high]));
    }
    fieldwarp::cycleWarpObjectPalette(c);
    int radius = 0;
    uint8_t phase = kWarpPhaseDark;
    if (frame < kWpOpeningEnds) {
        radius = kWarpRadiusTable[frame & 31];
        phase = kWarpPhaseOpening;
    } else if (frame < times.closingStarts) {
        phase = kWarpPhaseRunning;
    } else if (frame < times.darkStarts) {
        radius = kWarpRadiusTable[frame & 31];
        phase = kWarpPhaseClosing;
    }
    c.image->write8(kWarpRadius, static_cast<uint8_t>(radius));
    c.image->write8(kWarpPhase, phase);
    fieldwarp::pulseWarpBackgroundPalette(c);
    if (frame == times.endCount) {
        c.image->write8(fieldimage::kBrightnessShadow, kWpBlank);
        fieldwarp::restoreWarpBlock(c);
        c.mode = FieldContext::kModeEntry;
        c.entryState = 0;
        c.rebuildPending = 1;
    }
}
