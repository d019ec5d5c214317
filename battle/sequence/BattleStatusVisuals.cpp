// The units' status-effect visuals: the one effect a unit shows is picked
// from its status bits by priority (stepStatusEffect), applied once when it
// changes (updateUnitStatusVisual: an icon, a tint or a blink, after a
// reset of the last one), and the units are stepped one a call
// (updateStatusEffects). The status icon's frames (showStatusIcon) and the
// party pose animation of the special wait live here too.
#include <cstdint>

#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/menu/BattleMenu.h"
#include "battle/sequence/BattleStatusVisualAddresses.h"
#include "battle/sequence/BattleStatusVisualTables.h"
#include "battle/sequence/BattleStatusVisuals.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bvisual {

namespace sv = statusvisual;
using namespace statusvisual;
using cocos2d::Color4B;

constexpr uint32_t kNoVisual = 0xFF;
constexpr uint32_t kSpecialVisual = 0x80;  // the unit's byte 2 bit 0, with no status
constexpr uint32_t kVisualNone = 0x80;     // table visuals with bit 7 show nothing
constexpr uint32_t kRefreshDue = 0xFF;
constexpr uint8_t kDefeatedBit = 0x80;     // unit byte 29
constexpr int kDefeatedByte = 29;
constexpr int kSpecialByte = 2;
constexpr uint8_t kSpecialBit = 0x01;
constexpr uint32_t kDefaultParameter = 3;
constexpr uint32_t kUntargetableParameter = 0;
constexpr uint32_t kSpecialParameter = 18;
constexpr int32_t kSpecialSeen = 18;       // what the special visual is compared with
constexpr uint32_t kLockedParameter = 255;
constexpr int kFirstMonsterUnit = 3;
constexpr uint32_t kLastStepUnit = 11;     // the step wraps from 10 back to the first monster
// Palettes: sprite colours at 256 + 16 x slot + entry in the three banks;
// OBJ palette p is slot paletteRowMap[8 + p], p from bits 1-3 of the unit's
// OBJ attribute (the bits above are its priority).
constexpr int kSourceBank = 0;
constexpr int kWorkBank = 1;
constexpr int kOutputBank = 2;
constexpr int kSpriteColours = 256;
constexpr int kPaletteColours = 16;
constexpr int kObjPaletteRows = 8;
constexpr uint32_t kObjPaletteMask = 7;
constexpr int kResetLastEntry = 12;        // a reset restores entries 0-12
constexpr int kTintFirstEntry = 1;         // a tint restores entries 1-12 first
const Color4B kTintLight(255, 90, 74, 255);  // entry 3 of the tinted palette
const Color4B kTintDark(180, 16, 8, 255);    // entry 4
constexpr int kTintLightEntry = 3;
constexpr int kTintDarkEntry = 4;
// The icons: marker 30 + u shows unit u's icon at the unit plus the frame's
// offset; a y past the bottom of the picture is drawn at 0.
constexpr int kScreenOriginX = 64;
constexpr int kScreenOriginY = 0;
constexpr int kIconLowestY = 224;
// The party pose animation.
constexpr uint32_t kPoseFramesPerMember = 8;
constexpr uint32_t kPoseLastFrame = 8;
constexpr uint32_t kPoseModeKeep = 3;

using bunitnum::isUnit;

bool weakOrDefeated(const SceneBattle& b, uint32_t u) {
    return b.rd8(sv::kWeakMark + u) != 0 || (b.work->unitByte(static_cast<int>(u), kDefeatedByte) & kDefeatedBit) != 0;
}

// The sprite palette slot a party member is drawn with.
int memberPaletteSlot(const SceneBattle& b, uint32_t u) {
    const uint32_t objPalette = (b.rd8(sv::kObjAttribute + u) >> 1) & kObjPaletteMask;
    return b.gameWork->battleData.paletteRowMap[kObjPaletteRows + static_cast<int>(objPalette)];
}

void putColour(CommonData& common, int index, const Color4B& c) {
    if (index < 0 || index >= CommonData::kPaletteColors) return;
    common.paletteBanks[kWorkBank][index] = c;
    common.paletteBanks[kOutputBank][index] = c;
}

// Entries first..last of a sprite palette slot back to the source bank's colours.
void restoreEntries(CommonData& common, int slot, int first, int last) {
    for (int e = first; e <= last; ++e) {
        const int index = kSpriteColours + kPaletteColours * slot + e;
        if (index >= 0 && index < CommonData::kPaletteColors) putColour(common, index, common.paletteBanks[kSourceBank][index]);
    }
}

void startIcon(SceneBattle& b, uint32_t u, int kind, int period) {
    b.wr8(sv::kIconOn + u, b.rd8(sv::kIconOn + u) + 1);
    b.wr8(sv::kIconSubStep + u, 0);
    b.wr8(sv::kIconFrame + u, 0xFF);
    b.work->statusIconKind[u] = kind;
    b.work->statusIconTimer[u] = 1;
    b.work->statusIconPeriod[u] = period;
}

}  // namespace bvisual

void bseq::updateStatusEffects(SceneBattle& b) {
    using namespace bvisual;
    const uint32_t u = b.rd8(sv::kNextUnit);
    b.wr16(sv::kUnit, u);
    if (isUnit(u) && b.work->unitPresent[u] != 0) bseq::stepStatusEffect(b);
    uint32_t next = (u + 1) & 0xFF;
    if (next == kLastStepUnit) {
        next = kFirstMonsterUnit;
        b.wr8(sv::kPassCounter, b.rd8(sv::kPassCounter) + 1);
    }
    b.wr8(sv::kNextUnit, next);
    for (uint32_t v = 0; v < static_cast<uint32_t>(SceneBattle::kUnits); ++v) {
        b.wr16(sv::kUnit, v);
        b.updateUnitStatusVisual();
    }
}

void bseq::stepStatusEffect(SceneBattle& b) {
    using namespace bvisual;
    const uint32_t u = b.rd16(sv::kUnit);
    if (!isUnit(u)) return;
    BattleWork& w = *b.work;
    const uint32_t fallback = w.unitUntargetable[u] != 0 ? kUntargetableParameter : kDefaultParameter;
    b.wr8(sv::kVisual + u, kNoVisual);
    w.unitHidden[u] = 0;
    const bool weak = b.rd8(sv::kWeakMark + u) != 0;
    if (weakOrDefeated(b, u)) {
        w.unitHidden[u] = 1;
        b.wr8(sv::kRefresh + u, kRefreshDue);
    }
    bool first = true;
    for (const StatusVisualEntry& e : kStatusVisualTable) {
        const bool weakEntry = first && weak;
        first = false;
        if ((w.unitByte(static_cast<int>(u), e.unitByte) & e.mask) == 0 && !weakEntry) continue;
        uint32_t parameter = e.parameter;
        if (parameter == kLockedParameter) {
            if (w.commandLocks != 0) continue;
            parameter = kDefaultParameter;
        }
        if ((e.visual & kVisualNone) == 0) {
            b.wr8(sv::kVisual + u, e.visual);
            if (static_cast<int32_t>(e.visual) != w.statusVisualSeen[u]) b.wr8(sv::kRefresh + u, kRefreshDue);
        }
        b.wr8(sv::kChosenParameter, parameter);
        return;
    }
    if ((w.unitByte(static_cast<int>(u), kSpecialByte) & kSpecialBit) != 0 && w.unitUntargetable[u] == 0) {
        b.wr8(sv::kVisual + u, kSpecialVisual);
        if (w.statusVisualSeen[u] != kSpecialSeen && u < static_cast<uint32_t>(SceneBattle::kPartySlots)) b.wr8(sv::kRefresh + u, kRefreshDue);
        b.wr8(sv::kChosenParameter, kSpecialParameter);
        return;
    }
    b.wr8(sv::kChosenParameter, fallback);
}

void SceneBattle::ownUpdateUnitStatusVisual() {
    using namespace bvisual;
    const uint32_t u = rd16(sv::kUnit);
    if (!isUnit(u)) return;
    BattleWork& w = *work;
    const uint32_t visual = rd8(sv::kVisual + u);
    if (w.unitPresent[u] == 0 || static_cast<int32_t>(visual) == w.statusVisualSeen[u]) return;
    w.statusVisualSeen[u] = static_cast<int32_t>(visual);
    wr8(sv::kIconOn + u, 0);
    wr8(sv::kIconSubStep + u, 0);
    wr8(sv::kBlinkCounter + u, 0);
    w.unitHidden[u] = weakOrDefeated(*this, u) ? 1 : 0;
    const uint32_t shown = (visual & kVisualNone) != 0 ? 0 : visual;
    if (shown >= static_cast<uint32_t>(kAppliedVisuals)) return;
    const VisualApply& apply = kVisualApplyTable[shown];
    if (apply.resetFirst) resetUnitVisual();
    switch (apply.effect) {
    case VisualEffect::kNone: return;
    case VisualEffect::kIcon: startIcon(*this, u, apply.iconKind, apply.iconPeriod); return;
    case VisualEffect::kTint:
        startIcon(*this, u, apply.iconKind, apply.iconPeriod);
        wr8(sv::kTintCounter + u, rd8(sv::kTintCounter + u) + 1);
        if (u < static_cast<uint32_t>(kPartySlots)) {
            // Only a party member's palette is tinted; a monster shows the icon alone.
            CommonData& common = gameWork->commonData;
            const int slot = memberPaletteSlot(*this, u);
            restoreEntries(common, slot, kTintFirstEntry, kResetLastEntry);
            putColour(common, kSpriteColours + kPaletteColours * slot + kTintLightEntry, kTintLight);
            putColour(common, kSpriteColours + kPaletteColours * slot + kTintDarkEntry, kTintDark);
        }
        return;
    case VisualEffect::kBlink:
        wr8(sv::kBlinkCounter + u, rd8(sv::kBlinkCounter + u) + 1);
        wr8(sv::kIconSubStep + u, 0);
        return;
    }
}

void SceneBattle::ownResetUnitVisual() {
    using namespace bvisual;
    const uint32_t u = rd16(sv::kUnit);
    if (!isUnit(u)) return;
    for (uint32_t place : {sv::kEffectByteA, sv::kIconOn, sv::kEffectByteB, sv::kBlinkCounter, sv::kTintCounter}) wr8(place + u, 0);
    if (u < static_cast<uint32_t>(kPartySlots)) restoreEntries(gameWork->commonData, memberPaletteSlot(*this, u), 0, kResetLastEntry);
}

// While unit u's icon shows: its timer counts down, and at 0 restarts from
// the period and moves the icon to its next frame.
void bseq::showStatusIcon(SceneBattle& b, int unit) {
    using namespace bvisual;
    const uint32_t u = static_cast<uint32_t>(unit);
    if (!isUnit(u) || b.rd8(sv::kIconOn + u) == 0) return;
    BattleWork& w = *b.work;
    w.statusIconTimer[u] -= 1;
    if (w.statusIconTimer[u] <= 0) {
        w.statusIconTimer[u] = w.statusIconPeriod[u];
        b.wr8(sv::kIconFrame + u, (b.rd8(sv::kIconFrame + u) + 1) & (kStatusIconFrames - 1));
    }
    const int kind = w.statusIconKind[u];
    if (kind < 0 || kind >= kStatusIconKinds) return;
    const StatusIconFrame& frame = kStatusIconTable[kind][b.rd8(sv::kIconFrame + u) & (kStatusIconFrames - 1)];
    if (frame.sprite == kNoIconSprite || b.menu == nullptr) return;
    int y = bseq::unitScreenY(b, unit) + frame.dy;
    if (y < 0 || y > kIconLowestY) y = 0;
    EffectSpriteEntry& marker = b.menu->effectSprites[BattleMenu::kUnitStatusIcons + unit];
    marker.visible = 1;
    marker.x = bseq::unitScreenX(b, unit) + frame.dx + kScreenOriginX;
    marker.y = y + kScreenOriginY;
    marker.cel = frame.sprite;
}

void bseq::animatePartyPoses(SceneBattle& b) {
    using namespace bvisual;
    if (b.rd8(sv::kPoseToggle) == 0) {
        b.wr8(sv::kPoseToggle, 1);
        return;
    }
    b.wr8(sv::kPoseBusy, 1);
    for (uint32_t m = 0; m < static_cast<uint32_t>(SceneBattle::kPartySlots); ++m) {
        b.wr16(sv::kPoseMember, m);
        if (b.rd8(sv::kPoseKeepDefeated) == 0 && (b.work->unitByte(static_cast<int>(m), kDefeatedByte) & kDefeatedBit) != 0) continue;
        if (b.work->unitPresent[m] == 0) continue;
        const uint32_t countdown = (b.rd8(sv::kPoseCountdown + m) - 1) & 0xFF;
        b.wr8(sv::kPoseCountdown + m, countdown);
        if (countdown != 0) continue;
        // The frame index stops at 8, so a finished member never reads past
        // its eight frames.
        const uint32_t k = (b.rd8(sv::kPoseFrame + m) + 1) & 0xFF;
        if (k >= kPoseLastFrame) {
            b.wr8(sv::kPoseFrame + m, kPoseLastFrame);
            continue;
        }
        b.wr8(sv::kPoseFrame + m, k);
        const uint32_t duration = b.rd8(sv::kPoseDurations + kPoseFramesPerMember * m + k);
        b.wr8(sv::kPoseCountdown + m, duration);
        if (duration == 0) continue;
        b.work->poseUnit = static_cast<int32_t>(m);
        b.work->poseValue = static_cast<int32_t>(b.rd8(sv::kPoseNumbers + kPoseFramesPerMember * m + k));
        if (b.rd8(sv::kPoseMode + m) != kPoseModeKeep) bframe::setUnitPose(b);
    }
    b.wr8(sv::kPoseBusy, 0);
    b.wr8(sv::kPoseToggle, 0);
}
