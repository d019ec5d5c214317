// The field sub-modes: screen effects that event scripts start and that then
// run by themselves, one step per field logic step (a spotlight or half disc
// opening and closing, the animated window quad, two story set-ups, the
// jump into a special event and the scripted spotlight sequence); the
// brightness and colour ramps; and the map fade-in after every map entry.
// They change effect state only; the field draw paints it.
#include <algorithm>

#include "core/map/Work11000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/render/FieldMap.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/script/FieldScripts.h"
#include "field/logic/FieldBattleHandOver.h"
#include "field/logic/FieldFrameLogic.h"
#include "field/logic/FieldSubModes.h"

namespace {

constexpr int kSmFlagsOpening = 0x20;  // PlayData sub-mode flags: a spot or disc step ran
constexpr int kSmQuadChannels = FieldServiceState::kQuadChannels;
constexpr int32_t kSmChannelMax = 0xFFFF;
constexpr int kSmQuadNegativeMap = 337;   // the quad's corners may go negative here
constexpr int kSmQuadCoverChapter = 4;    // with map 87: the staff cover shows with the quad
constexpr int kSmQuadCoverMap = 87;
constexpr int kSmQuadHiddenMaps[] = {334, 414};  // the quad moves without being shown
constexpr int kSmFlashKeptMaps[] = {415, 85};    // the colour flash outlives the window effects
constexpr int kSmFlagChapter = 66;
constexpr int kSmChapterBits = 0x3F;

// The two story set-ups: the spot centre and radius, and the scroll of the
// spotlight scene's layers.
constexpr int kSmSceneSpotX = 124;
constexpr int kSmSceneSpotY = 6;
constexpr int kSmSpotlightSceneRadius = 41;
constexpr int kSmSpotCircleSceneRadius = 39;
constexpr int kSmSceneLayer1FineY = 256;
constexpr int kSmSceneLayer2FineX = 61501;
constexpr int kSmSceneLayer2FineY = 448;
constexpr int kSmLayerModeSpotCircle = 2;

// Sub-mode numbers.
constexpr int kSmGrowSpotlight = 1;
constexpr int kSmShrinkSpotlight = 2;
constexpr int kSmGrowHalfDisc = 4;
constexpr int kSmShrinkHalfDisc = 5;
constexpr int kSmWindowQuad = 6;
constexpr int kSmSpotlightScene = 7;
constexpr int kSmSpotlightSceneShown = 8;
constexpr int kSmSpotCircleScene = 9;
constexpr int kSmSpotCircleSceneShown = 10;
constexpr int kSmSpecialEvent = 11;
constexpr int kSmSequenceDone = 13;
constexpr int kSmClearWindows = 14;

using namespace fieldsubmodesplaces;  // the places of this file, in core/map/

// The special-event jump of sub-mode 11.
constexpr uint32_t kSmDisplayControl = 0x2200;  // the console's display-control shadow
constexpr uint8_t kSmDisplayBlank = 0x81;
constexpr uint32_t kSmHdmaEnable = 0x220C;
constexpr int kSmEventJumpWord = 4;             // PlayData map-jump word 4 (int 1046)
constexpr int32_t kSmEventJumpValue = 0x80;
constexpr uint8_t kSmEventKind = 0x85;          // special event kind 5 from the field

// The scripted spotlight sequence (sub-mode 12).
constexpr uint8_t kSmSeqValueA = 19;
constexpr uint8_t kSmSeqValueB = 17;
constexpr uint8_t kSmSeqSpotBytes[3] = {34, 0, 0};  // to 0x2EBD9-0x2EBDB
constexpr int kSmSeqSpotX = 120;
constexpr int kSmSeqSpotY = 32;
constexpr int kSmSeqWaitFrames = 31;   // states 1 and 4
constexpr int kSmSeqSweepFrames = 19;  // states 3 and 5
constexpr int kSmSeqRadiusStep = 2;

template <size_t N>
bool smMapIn(int map, const int (&maps)[N]) {
    return std::find(std::begin(maps), std::end(maps), map) != std::end(maps);
}

void smSpot(PlayData& play, int x, int y, int radius) {
    play.spotX = x;
    play.spotY = y;
    play.spotRadius = radius;
}

// The window effects end: the quad and the half disc go, and the colour
// flash with them except on the two maps that keep it.
void smEndWindows(FieldContext& field) {
    field.effects.windowQuad = 0;
    field.effects.halfDisc = 0;
    if (field.service.colourFlag != 0 && !smMapIn(field.enteredMapId, kSmFlashKeptMaps)) field.service.colourFlag = 0;
}

void growSpotlight(FieldContext& field) {
    PlayData& play = *field.playData;
    FieldServiceState& s = field.service;
    field.effects.spotlightB = 1;
    if (s.spotCounter >= s.spotLimit) {
        play.fieldSubMode = 0;
        s.spotCounter = std::max(s.spotLimit - 1, 0);  // a limit of 0 ends at radius 0, not below
    }
    play.subModeFlags |= kSmFlagsOpening;
    smSpot(play, s.spotSourceX, s.spotSourceY, s.spotCounter);
    ++s.spotCounter;
}

void shrinkSpotlight(FieldContext& field) {
    PlayData& play = *field.playData;
    FieldServiceState& s = field.service;
    if (s.spotCounter != 0) {
        --s.spotCounter;
        smSpot(play, s.spotSourceX, s.spotSourceY, s.spotCounter);
        return;
    }
    play.fieldSubMode = 0;
    field.effects.spotlightB = 0;
}

void growHalfDisc(FieldContext& field) {
    PlayData& play = *field.playData;
    FieldServiceState& s = field.service;
    field.effects.halfDisc = 1;
    if (s.spotCounter < s.spotLimit) {
        play.subModeFlags |= kSmFlagsOpening;
        smSpot(play, s.spotSourceX, s.spotSourceY, s.spotCounter);
        ++s.spotCounter;
        return;
    }
    play.fieldSubMode = 0;
    --s.spotCounter;
}

void shrinkHalfDisc(FieldContext& field) {
    PlayData& play = *field.playData;
    FieldServiceState& s = field.service;
    field.effects.halfDisc = 1;
    if (s.spotCounter != 0) {
        play.subModeFlags |= kSmFlagsOpening;
        --s.spotCounter;
        smSpot(play, s.spotSourceX, s.spotSourceY, s.spotCounter);
        return;
    }
    play.fieldSubMode = 0;
    smEndWindows(field);
}

void animateWindowQuad(FieldContext& field) {
    PlayData& play = *field.playData;
    FieldServiceState& s = field.service;
    if (s.quadTimer != 0) {
        --s.quadTimer;
    } else {
        for (int32_t& delta : s.quadDeltas) delta = 0;
        play.fieldSubMode = 0;
    }
    const int chapter = field.commonData->flagEntry(kSmFlagChapter) & kSmChapterBits;
    if (chapter == kSmQuadCoverChapter && play.mapId == kSmQuadCoverMap) field.effects.staffCover = 1;
    for (int i = 0; i < kSmQuadChannels; ++i) {
        int32_t v = s.quadChannels[i] + s.quadDeltas[i];
        if (s.quadDeltas[i] >= 0) {
            v = std::min(v, kSmChannelMax);
        } else if (play.mapId != kSmQuadNegativeMap) {
            v = std::max(v, 0);
        }
        s.quadChannels[i] = v;
        int* corners = (i & 1) == 0 ? field.effects.quadX : field.effects.quadY;
        corners[i / 2] = v >> 8;
    }
    field.effects.spotlightB = 0;
    if (!smMapIn(play.mapId, kSmQuadHiddenMaps)) field.effects.windowQuad = 1;
    field.effects.halfDisc = 0;
}

void setupSpotlightScene(FieldContext& field) {
    PlayData& play = *field.playData;
    FieldScrollData& scroll = *field.fieldScrollData;
    field.effects.spotlightA = 1;
    smSpot(play, kSmSceneSpotX, kSmSceneSpotY, kSmSpotlightSceneRadius);
    scroll.fineY[1] = kSmSceneLayer1FineY;
    scroll.fineX[2] = kSmSceneLayer2FineX;
    scroll.fineY[2] = kSmSceneLayer2FineY;
    play.fieldSubMode = kSmSpotlightSceneShown;
}

void setupSpotCircleScene(FieldContext& field) {
    PlayData& play = *field.playData;
    if (field.fieldMap != nullptr) field.fieldMap->layerSet.layerMode = kSmLayerModeSpotCircle;
    smSpot(play, kSmSceneSpotX, kSmSceneSpotY, kSmSpotCircleSceneRadius);
    field.effects.spotCircle = 1;
    play.fieldSubMode = kSmSpotCircleSceneShown;
}

int startSpecialEventMode(FieldContext& field) {
    PlayData& play = *field.playData;
    fieldframe::tickPalette(field);
    field.image->write8(kSmEventStartByte, 1);
    if (const int result = fieldframe::endFrame(field); result != kFrameContinue) return result;
    fieldbattle::takeBattleSnapshot(field, true);
    fieldframe::tickPalette(field);
    if (const int result = fieldframe::endFrame(field); result != kFrameContinue) return result;
    field.image->write8(kSmDisplayControl, kSmDisplayBlank);
    field.image->write8(kSmHdmaEnable, 0);
    play.mapJump[kSmEventJumpWord] = kSmEventJumpValue;
    field.image->write8(serviceimage::kSpecialEventNumber, kSmEventKind);
    field.image->write8(serviceimage::kSpecialEventStep, 0);
    field.startSpecialEvent();
    return kFrameContinue;
}

}  // namespace

int fieldsubmode::runSubModeRoutine(FieldContext& c, int subMode) {
    switch (subMode) {
    case kSmGrowSpotlight: growSpotlight(c); break;
    case kSmShrinkSpotlight: shrinkSpotlight(c); break;
    case kSmGrowHalfDisc: growHalfDisc(c); break;
    case kSmShrinkHalfDisc: shrinkHalfDisc(c); break;
    case kSmWindowQuad: animateWindowQuad(c); break;
    case kSmSpotlightScene: setupSpotlightScene(c); break;
    case kSmSpotCircleScene: setupSpotCircleScene(c); break;
    case kSmSpecialEvent: return startSpecialEventMode(c);
    case kSmClearWindows: smEndWindows(c); break;
    default: break;
    }
    return kFrameContinue;
}

// The scripted spotlight sequence: a fixed set-up, a wait, a circle that
// opens, holds and closes, then sub-mode 13 for the waiting script.
int fieldsubmode::subMode12Step(FieldContext& c) {
    PlayData& play = *c.playData;
    FieldScrollData& scroll = *c.fieldScrollData;
    FieldServiceState& s = c.service;
    int& f = c.effects.subMode12Frames;
    auto next = [&c, &f](int state) {
        c.subMode12State = state;
        f = 0;
    };
    switch (c.subMode12State) {
    case 0:
        c.image->write8(kSmSeqByteA, kSmSeqValueA);
        c.image->write8(kSmSeqByteB, kSmSeqValueB);
        c.image->write8(kSmScreenEffectByte, 1);
        scroll.fineY[2] = scroll.fineY[1];
        scroll.fineX[2] = scroll.fineX[1];
        c.image->write8(kSmSeqCopyToA, c.image->read8(kSmSeqCopyFrom));
        c.image->write8(kSmSeqCopyToB, c.image->read8(kSmSeqCopyFrom));
        if (const int result = fieldframe::endFrame(c); result != kFrameContinue) return result;
        next(1);
        return kFrameContinue;
    case 1:
        if (f < kSmSeqWaitFrames) {
            ++f;
            fieldframe::tickPalette(c);
            return fieldframe::endFrame(c);
        }
        next(2);
        [[fallthrough]];
    case 2:
        for (uint32_t k = 0; k < 3; ++k) c.image->write8(fieldimage::kEntryBytesBD9 + k, kSmSeqSpotBytes[k]);
        play.subModeFlags |= kSmFlagsOpening;
        play.spotX = kSmSeqSpotX;
        play.spotY = kSmSeqSpotY;
        s.spotCounter = 1;
        if (const int result = fieldframe::endFrame(c); result != kFrameContinue) return result;
        next(3);
        return kFrameContinue;
    case 3:
        if (f < kSmSeqSweepFrames) {
            ++f;
            play.spotRadius = s.spotCounter;
            s.spotCounter += kSmSeqRadiusStep;
            fieldframe::tickPalette(c);
            return fieldframe::endFrame(c);
        }
        next(4);
        [[fallthrough]];
    case 4:
        if (f < kSmSeqWaitFrames) {
            ++f;
            play.spotRadius = s.spotCounter;
            fieldframe::tickPalette(c);
            return fieldframe::endFrame(c);
        }
        next(5);
        [[fallthrough]];
    case 5:
        if (f < kSmSeqSweepFrames) {
            ++f;
            play.spotRadius = s.spotCounter;
            s.spotCounter -= kSmSeqRadiusStep;
            fieldframe::tickPalette(c);
            return fieldframe::endFrame(c);
        }
        if (const int result = fieldframe::endFrame(c); result != kFrameContinue) return result;
        play.fieldSubMode = kSmSequenceDone;
        fieldframe::tickPalette(c);
        c.subMode12Active = 0;
        next(0);
        return fieldframe::endFrame(c);
    default:
        return kFrameContinue;
    }
}

// The brightness ramp: one step toward the target every (delay + 1) logic
// frames; a ramp that reaches black ends at once.
void fieldsubmode::brightnessRampStep(FieldContext& c) {
    PlayData& play = *c.playData;
    const int target = play.fadeTarget[0];
    if (play.brightness == target) {
        play.fieldDone &= ~kDoneBrightnessRamp;
        return;
    }
    if (c.effects.brightnessCounter != 0) {
        --c.effects.brightnessCounter;
        return;
    }
    c.effects.brightnessCounter = play.fadeSpeed;
    play.brightness += play.brightness < target ? 1 : -1;
    if (play.brightness == 0) play.fieldDone &= ~kDoneBrightnessRamp;
}

// The colour ramp: the fixed colour word, as a whole number, one step toward
// the effect colour every (delay + 1) logic frames.
void fieldsubmode::windowRampStep(FieldContext& c) {
    PlayData& play = *c.playData;
    FieldServiceState& s = c.service;
    if (play.fixedColour == s.effectColour) {
        play.fieldDone &= ~kDoneWindowRamp;
        return;
    }
    if (s.effectDuration[1] != 0) {
        --s.effectDuration[1];
        return;
    }
    s.effectDuration[1] = s.effectDuration[0];
    play.fixedColour += play.fixedColour < s.effectColour ? 1 : -1;
}

// The map fade-in: one brightness step per call while the scripts and the
// objects run; 0 once full (or at once when the fade-in is skipped, or when
// the map is left unseen), 1 while it goes on, else a script's stop code.
int fieldsubmode::mapFadeInStep(FieldContext& c) {
    PlayData& play = *c.playData;
    if (play.skipFadeIn == 0) {
        const bool fromBlack = play.brightness == 0;
        // A fade-in that finds the screen already full keeps it full: the
        // display takes only 0-15, where 16 would show black for a frame.
        play.brightness = std::min(play.brightness + 1, kBrightnessFull);
        if (const int result = fieldscript::runEventScripts(c); result != kFrameContinue) {
            c.entryState = 0;
            return result;
        }
        // Scripts that hand the screen to another scene on the map's first
        // step (a new game's opening asking for the hero's name) leave the
        // map unseen: it stays black, the hand-over finds nothing to fade
        // out, and the map comes in when the scene hands the screen back.
        // Fading it in only to fade it out would flash a place the player
        // cannot yet act in.
        const bool leftUnseen = fromBlack && (play.fieldRequest & kRequestLeave) != 0;
        if (leftUnseen) play.brightness = 0;
        fieldframe::tickPalette(c);
        objectmotion::runObjectRoutines(c);
        if (const int result = fieldframe::endFrame(c); result != kFrameContinue) return result;
        if (!leftUnseen) {
            if (play.brightness < kBrightnessFull) return 1;
            play.brightness = kBrightnessFull;
        }
    }
    play.skipFadeIn = 0;
    c.image->write8(fieldimage::kResumeByte407, 0);
    return kFrameContinue;
}
