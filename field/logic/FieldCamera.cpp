// The field camera: the view follows the leader inside the map's scroll
// window, moving only while the leader is past the middle of the screen;
// event scripts pan it and shake it; the layers take the camera motion plus
// their own drift in 1/16-pixel steps.
#include <algorithm>

#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelObjectFields.h"
#include "field/logic/FieldCamera.h"

namespace {

// Turns a requested move into scrolled layers. The view edges count 8-pixel columns and rows, the
// window edges count 16-pixel chips, and moves count 1/16 pixels. placeCamera sets the view
// outright. For a step, limitLeaderMove copies the request for the leader, followLeader then
// cancels what the camera may not do, integrateScroll turns velocities into whole-pixel steps, and
// scrollLayers spends them one pixel at a time. alignScroll runs the last two by itself. The
// functions pass their results on through FieldScrollData, so that order matters.
constexpr int kViewColumns = 32;     // the picture is 256 pixels wide
constexpr int kViewRows = 24;        // and keeps 24 rows of 8 pixels
constexpr int kPlaceMarginLeft = 8;  // chips left of the leader when the camera is placed
constexpr int kPlaceMarginTop = 7;   // chips above the leader
// The 24 rows are 12 chips: 7 above the leader, its own row and 4 below. From this margin on, the
// view is set against the bottom edge instead of the leader.
constexpr int kPlaceMarginBottom = 5;
constexpr int kScreenMiddleX = 128;  // the leader must be past it for the camera to follow
constexpr int kScreenMiddleY = 120;
constexpr int kUnitsPerPixel = 16;
constexpr int kPanStep = 16;         // a pan moves one pixel a step
constexpr int kPanArrivedX = 1;
constexpr int kPanArrivedY = 2;
constexpr int kPanBoth = 3;
constexpr int kPanArrivedState = 2;
constexpr int kShakePhases = 8;
constexpr int kShakeOffsets[kShakePhases][2] = {{0, 0}, {0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}};
constexpr int kDetachLayer1 = 2;     // layer-detach word bits
constexpr int kDetachLayer2 = 4;
constexpr int kMapFlagQuarterFollow = 0x400;  // detached layers take a quarter of the camera motion
constexpr int kQuarter = 4;
constexpr int kChipPixels = 16;
constexpr int kLayer2RowStep = 4;
constexpr int kHalfSpeedBit = 0x80;       // layer-mode byte: layer 1 moves at half the camera's speed
constexpr int kHalfSpeedSubChip = 31;     // layer 1's counter at half speed: two camera pixels a layer pixel
constexpr int kHalfSpeedColumnPixels = 15;  // camera pixels before layer 1's view gains a column
// Map 127 keeps the top of the map hidden until its story variable opens it.
constexpr int kMapTopStop = 127;
constexpr int kTopStopVariable = 1022;
constexpr int kTopStopRow = 32;

// Steps slots per layer: x left, x right, y up, y down.
constexpr int kStepLeft = 0;
constexpr int kStepRight = 1;
constexpr int kStepUp = 2;
constexpr int kStepDown = 3;
// Index into steps is 4 * layer + slot, so layer 2 moving down is 4 * 2 + 3 = 11.
constexpr int kStepsPerLayer = 4;

// Reads the sign from bit 7 of the low byte, so it is meaningful for -128 to 127: 16 is positive,
// -16 (low byte 0xF0) is not, and 0 counts as no move.
bool movesPositive(int component) { return component != 0 && (component & 0x80) == 0; }

}  // namespace

// Takes the leader's chip position and doubles it into view columns. With a window of 0 to 40,
// column 20 gives viewLeft 2 * 20 - 16 = 24 and viewRight 56; columns up to 8 give 0. viewRight
// and viewBottom lie one past the last shown column and row.
void FieldContext::placeCamera(int column, int row) {
    FieldScrollData& s = *fieldScrollData;
    if (column <= s.windowLeft + kPlaceMarginLeft) {
        s.viewLeft = 2 * s.windowLeft;
    } else if (column <= s.windowRight - kPlaceMarginLeft) {
        s.viewLeft = 2 * column - 2 * kPlaceMarginLeft;
    } else {
        // The window's right chip is inclusive, hence the + 2: windowRight 40 ends the view at 82
        // and starts it at 50. The max keeps viewLeft from going negative when the window ends
        // less than 32 columns from the map's left edge.
        s.viewLeft = std::max(kViewColumns, 2 * s.windowRight + 2) - kViewColumns;
    }
    s.viewRight = s.viewLeft + kViewColumns;
    if (row <= s.windowTop + kPlaceMarginTop) {
        s.viewTop = 2 * s.windowTop;
    } else if (row <= s.windowBottom - kPlaceMarginBottom) {
        s.viewTop = 2 * row - 2 * kPlaceMarginTop;
    } else {
        s.viewTop = std::max(kViewRows, 2 * s.windowBottom + 2) - kViewRows;
    }
    s.viewBottom = s.viewTop + kViewRows;
    if ((image->read8(fieldimage::kLayerModeFlags) & kHalfSpeedBit) != 0) {
        // viewLeft is even in each branch above, so the halving is exact: 24 becomes 12. Layer 1's
        // view keeps the full width although it travels half as far.
        s.layer1ViewLeft = s.viewLeft / 2;
        s.layer1ViewRight = s.layer1ViewLeft + kViewColumns;
        s.layer1ViewTop = s.viewTop / 2;
        s.layer1ViewBottom = s.layer1ViewTop + kViewRows;
    }
    // The view now starts on a chip boundary. Later code relies on the pairing of an even viewLeft
    // with counters 0 to 7 and an odd one with 8 to 15.
    for (int layer = 0; layer < 3; ++layer) s.subChipX[layer] = s.subChipY[layer] = 0;
}

// Has to run before followLeader, which may zero moveX and moveY: the leader's own copy is taken
// here, so the leader can go on walking while the camera stands still. Without a leader both
// copies stay 0.
void fieldcamera::limitLeaderMove(FieldContext& c) {
    FieldScrollData& s = *c.fieldScrollData;
    s.leaderMoveX = s.leaderMoveY = 0;
    const AtelObject* leader = c.leaderObject();
    if (leader == nullptr) return;
    // Positions hold 256 units a chip (16 pixels of 16 units), so the high byte is the chip.
    const int column = (leader->v[atelword::kPosX] >> 8) & 0xFF;
    const int row = (leader->v[atelword::kPosY] >> 8) & 0xFF;
    if (s.moveX != 0) {
        const bool allowed = movesPositive(s.moveX) ? column < s.windowRight : column > s.windowLeft;
        if (allowed) s.leaderMoveX = s.moveX;
    }
    if (s.moveY != 0) {
        const bool allowed = movesPositive(s.moveY) ? row <= s.windowBottom : row > s.windowTop;
        if (allowed) s.leaderMoveY = s.moveY;
    }
}

// Cancels each axis on its own, so a diagonal move can go on along one axis. Without a leader the
// screen-middle test is skipped, but the window limits still hold.
void fieldcamera::followLeader(FieldContext& c) {
    FieldScrollData& s = *c.fieldScrollData;
    const AtelObject* leader = c.leaderObject();
    const int screenX = leader != nullptr ? leader->v[atelword::kScreenX] : 0;
    const int screenY = leader != nullptr ? leader->v[atelword::kScreenY] : 0;
    if (s.moveX > 0) {
        // Two cases: with chips left before the window's edge, the leader's screen position
        // decides; in the last chip, only the pixels left in it do. There a move of 32 (2 pixels)
        // passes at counter 12, since 2 + 12 < 16, and is cancelled at 14.
        const bool allowed = (s.viewRight / 2 < s.windowRight && (leader == nullptr || screenX > kScreenMiddleX)) ||
                             (s.viewRight / 2 == s.windowRight && s.moveX / kUnitsPerPixel + s.subChipX[0] < kChipPixels);
        if (!allowed) s.moveX = 0;
    } else if (s.moveX < 0) {
        // Mirror of the case above: in the window's first chip the counter must hold at least as
        // many pixels as the move takes, so the view cannot slip past the edge.
        const bool allowed = (s.windowLeft < s.viewLeft / 2 && (leader == nullptr || screenX < kScreenMiddleX + 1)) ||
                             (s.windowLeft == s.viewLeft / 2 && s.subChipX[0] >= -s.moveX / kUnitsPerPixel);
        if (!allowed) s.moveX = 0;
    }
    if (s.moveY > 0) {
        const bool allowed = (s.viewBottom / 2 < s.windowBottom && (leader == nullptr || screenY > kScreenMiddleY)) ||
                             (s.viewBottom / 2 == s.windowBottom && s.moveY / kUnitsPerPixel + s.subChipY[0] < kChipPixels);
        if (!allowed) s.moveY = 0;
    } else if (s.moveY < 0) {
        const bool allowed = (s.windowTop < s.viewTop / 2 && (leader == nullptr || screenY < kScreenMiddleY + 1)) ||
                             (s.windowTop == s.viewTop / 2 && s.subChipY[0] >= -s.moveY / kUnitsPerPixel);
        if (!allowed) s.moveY = 0;
    }
}

// Adds this step's velocities to the 1/16-pixel sums and splits off whole pixels into steps, which
// scrollLayers reads next. Calling it twice before scrollLayers would overwrite the first set of
// steps.
void fieldcamera::integrateScroll(FieldContext& c) {
    FieldScrollData& s = *c.fieldScrollData;
    PlayData& play = *c.playData;
    // While the pan state is nonzero, the pan overwrites the moves that followLeader let through,
    // so the leader and the window do not hold it back.
    if (c.image->read8(fieldimage::kPanState) != 0) {
        int arrived = c.image->read8(fieldimage::kPanArrived);
        if (s.viewLeft < s.targetColumn) {
            s.moveX = kPanStep;
        } else if (s.viewLeft > s.targetColumn) {
            s.moveX = -kPanStep;
        } else if (s.fineX[0] % kChipPixels != 0) {
            // The column matches as soon as the view enters it, which from the right happens at
            // its far end. Stepping on leftwards brings the fine position to a multiple of 16
            // before the axis counts as arrived.
            s.moveX = -kPanStep;
        } else {
            arrived |= kPanArrivedX;
        }
        if (s.viewTop < s.targetRow) {
            s.moveY = kPanStep;
        } else if (s.viewTop > s.targetRow) {
            s.moveY = -kPanStep;
        } else if (s.fineY[0] % kChipPixels != 0) {
            s.moveY = -kPanStep;
        } else {
            arrived |= kPanArrivedY;
        }
        // The bits are kept in the image between steps, so an axis that arrives first waits for
        // the other. Clearing them readies the byte for the next pan.
        if (arrived == kPanBoth) {
            c.image->write8(fieldimage::kPanState, kPanArrivedState);
            arrived = 0;
        }
        c.image->write8(fieldimage::kPanArrived, static_cast<uint8_t>(arrived));
    }
    c.shakeX = c.shakeY = 0;
    int nudgeX = 0;
    int nudgeY = 0;
    if (play.shakeOn != 0) {
        play.shakePhase = (play.shakePhase + 1) & (kShakePhases - 1);
        // The shake goes into its own offsets and not into the scroll sums, so it leaves no
        // displacement behind when it ends.
        c.shakeX = kShakeOffsets[play.shakePhase][0];
        c.shakeY = kShakeOffsets[play.shakePhase][1];
    } else {
        // Nudges are applied once, with reversed sign, and then cleared. During a shake they stay
        // stored and take effect on the first step after it.
        nudgeX = -s.nudgeX;
        nudgeY = -s.nudgeY;
        s.nudgeX = s.nudgeY = 0;
    }
    const int cameraX = s.moveX + nudgeX;
    const int cameraY = s.moveY + nudgeY;
    s.subPixel[0] += cameraX + s.extraVelocity[0];
    s.subPixel[1] += cameraY + s.extraVelocity[1];
    s.extraDriftY += s.extraVelocity[1];
    const int speeds[2][2] = {{s.layer1SpeedX, s.layer1SpeedY}, {s.layer2SpeedX, s.layer2SpeedY}};
    const int detachBits[2] = {kDetachLayer1, kDetachLayer2};
    for (int k = 0; k < 2; ++k) {
        const int layer = k + 1;
        int addX = speeds[k][0] + s.extraVelocity[2 * layer];
        int addY = speeds[k][1] + s.extraVelocity[2 * layer + 1];
        if ((s.layerDetach & detachBits[k]) == 0) {
            addX += cameraX;
            addY += cameraY;
        } else if ((c.mapFlags & kMapFlagQuarterFollow) != 0) {
            // Uses the move without the nudge. A camera move of 16 adds 4, so a detached layer
            // gains one pixel every four steps.
            addX += s.moveX / kQuarter;
            addY += s.moveY / kQuarter;
        }
        s.subPixel[2 * layer] += addX;
        s.subPixel[2 * layer + 1] += addY;
    }
    for (int axis = 0; axis < 6; ++axis) {
        int& sub = s.subPixel[axis];
        const int layer = axis / 2;
        const bool vertical = (axis & 1) != 0;
        const int negative = kStepsPerLayer * layer + (vertical ? kStepUp : kStepLeft);
        const int positive = kStepsPerLayer * layer + (vertical ? kStepDown : kStepRight);
        // A sum of 40 gives 2 positive steps and keeps 8; -20 gives 1 negative step and keeps -4.
        // Both slots are written each time, so no old count survives.
        s.steps[positive] = sub >= 0 ? sub / kUnitsPerPixel : 0;
        s.steps[negative] = sub < 0 ? -sub / kUnitsPerPixel : 0;
        // The remainder keeps the sign of the sum, so slow drifts add up in either direction
        // without losing fractions.
        sub %= kUnitsPerPixel;
    }
    if (s.extraTimer != 0) {
        // Runs after the velocities were added, so a timer of 3 applies them for three steps. A
        // timer of 0 leaves them running.
        if (s.extraTimer == 1) std::fill(std::begin(s.extraVelocity), std::end(s.extraVelocity), 0);
        --s.extraTimer;
    }
}

// Spends the steps pixel by pixel, so that a fast move crosses each column and row boundary in
// turn. Layer 0 goes first because the left stop of the other layers reads its new position.
void fieldcamera::scrollLayers(FieldContext& c) {
    FieldScrollData& s = *c.fieldScrollData;
    // Layer 0 carries the view: a column or row boundary every 8 pixels.
    for (int n = s.steps[kStepRight]; n > 0; --n) {
        // The boundary is tested before the counter moves: going from 7 to 8 or from 15 to 0
        // enters a new column.
        if ((s.subChipX[0] & 7) == 7) {
            ++s.viewLeft;
            ++s.viewRight;
        }
        s.subChipX[0] = (s.subChipX[0] + 1) & 15;
        ++s.fineX[0];
    }
    for (int n = s.steps[kStepLeft]; n > 0; --n) {
        if ((s.subChipX[0] & 7) == 0) {
            // Leaving the loop drops the remaining steps, and the counter and fine position stay
            // as they are at the map's left edge.
            if (s.viewLeft == 0) break;
            --s.viewLeft;
            --s.viewRight;
        }
        s.subChipX[0] = (s.subChipX[0] - 1) & 15;
        --s.fineX[0];
    }
    for (int n = s.steps[kStepDown]; n > 0; --n) {
        if ((s.subChipY[0] & 7) == 7) {
            ++s.viewTop;
            ++s.viewBottom;
        }
        s.subChipY[0] = (s.subChipY[0] + 1) & 15;
        ++s.fineY[0];
    }
    const bool topStops = c.playData->mapId == kMapTopStop && c.playData->vars[kTopStopVariable] == 0;
    for (int n = s.steps[kStepUp]; n > 0; --n) {
        if ((s.subChipY[0] & 7) == 0) {
            if (topStops && s.viewTop <= kTopStopRow) {
                // The limit is 32 rows of 8 pixels, 256 pixels down the map. The step count is
                // cleared too, whereas the stop at row 0 just ends the loop.
                s.subChipY[0] = 0;
                s.steps[kStepUp] = 0;
                break;
            }
            // The view has no rows above row 0.
            if (s.viewTop == 0) break;
            --s.viewTop;
            --s.viewBottom;
        }
        s.subChipY[0] = (s.subChipY[0] - 1) & 15;
        --s.fineY[0];
    }
    // Layers 1 and 2 move their own fine position; leftwards they stop where
    // layer 0's view has run out of columns.
    const bool halfSpeed = (c.image->read8(fieldimage::kLayerModeFlags) & kHalfSpeedBit) != 0;
    // Layer 1 is finished here, so the loop below starts at layer 2; otherwise its steps would be
    // applied twice.
    if (halfSpeed) fieldcamera::scrollLayer1HalfSpeed(c);
    for (int layer = halfSpeed ? 2 : 1; layer < 3; ++layer) {
        const int base = kStepsPerLayer * layer;
        for (int n = s.steps[base + kStepRight]; n > 0; --n) {
            s.subChipX[layer] = (s.subChipX[layer] + 1) & 15;
            ++s.fineX[layer];
        }
        for (int n = s.steps[base + kStepLeft]; n > 0; --n) {
            if (s.viewLeft == 0 && (s.subChipX[0] & 7) == 0) break;
            s.subChipX[layer] = (s.subChipX[layer] - 1) & 15;
            --s.fineX[layer];
        }
        for (int n = s.steps[base + kStepDown]; n > 0; --n) {
            s.subChipY[layer] = (s.subChipY[layer] + 1) & 15;
            ++s.fineY[layer];
            if (layer == 2)
                c.image->write8(fieldimage::kLayer2RowPhase,
                                c.image->read8(fieldimage::kLayer2RowPhase) + kLayer2RowStep);
        }
        for (int n = s.steps[base + kStepUp]; n > 0; --n) {
            s.subChipY[layer] = (s.subChipY[layer] - 1) & 15;
            --s.fineY[layer];
            if (layer == 2)
                c.image->write8(fieldimage::kLayer2RowPhase,
                                c.image->read8(fieldimage::kLayer2RowPhase) - kLayer2RowStep);
        }
    }
}

namespace {

// One pixel of the half-speed layer: the fine position moves every second
// pixel, the phase (-1, 0, 1) holding the half pixel not yet taken.
void halfStepForward(int32_t& fine, int32_t& phase) {
    // Two forward pixels from phase 0 give 1, then 0 with fine + 1. From phase -1 the first pixel
    // merely undoes the half step taken backwards.
    if (phase == 1) {
        ++fine;
        phase = 0;
    } else {
        ++phase;
    }
}

void halfStepBack(int32_t& fine, int32_t& phase) {
    // Mirror of the forward step, so one pixel forward and one back restore both fine and phase.
    if (phase == -1) {
        --fine;
        phase = 0;
    } else {
        --phase;
    }
}

// One axis of layer 1 in half-speed mode: a counter of 0 to 31 moves one per
// camera pixel, so each 16 camera pixels move layer 1's own view by a column
// or row; backwards it stops where that view reaches 0.
void halfSpeedAxis(int forward, int back, int32_t& sub, int32_t& viewFirst, int32_t& viewLast, int32_t& fine,
                   int32_t& phase) {
    for (int n = forward; n > 0; --n) {
        if ((sub & kHalfSpeedColumnPixels) == kHalfSpeedColumnPixels) {
            ++viewFirst;
            ++viewLast;
        }
        // Going from 15 to 16 and from 31 to 0 are the two column changes in a round of 32, during
        // which fine moves 16.
        sub = (sub + 1) & kHalfSpeedSubChip;
        halfStepForward(fine, phase);
    }
    for (int n = back; n > 0; --n) {
        if ((sub & kHalfSpeedColumnPixels) == 0) {
            // The stop comes before sub and phase change, so the half pixel held in phase is kept.
            if (viewFirst == 0) break;
            --viewFirst;
            --viewLast;
        }
        sub = (sub - 1) & kHalfSpeedSubChip;
        halfStepBack(fine, phase);
    }
}

}  // namespace

// The steps arrive at full rate and are halved here. In this mode subChipX[1] and subChipY[1] run
// to 31 instead of 15, and layer 1 has view edges of its own.
void fieldcamera::scrollLayer1HalfSpeed(FieldContext& c) {
    FieldScrollData& s = *c.fieldScrollData;
    const int base = kStepsPerLayer;
    halfSpeedAxis(s.steps[base + kStepRight], s.steps[base + kStepLeft], s.subChipX[1], s.layer1ViewLeft,
                  s.layer1ViewRight, s.fineX[1], s.layer1PhaseX);
    halfSpeedAxis(s.steps[base + kStepDown], s.steps[base + kStepUp], s.subChipY[1], s.layer1ViewTop,
                  s.layer1ViewBottom, s.fineY[1], s.layer1PhaseY);
}

// Brings the view onto a chip boundary over several calls. State 1 picks the directions and takes
// the first step, state 2 repeats it until each counter is 0, and other values are reset to 0. The
// leader's moves are zeroed throughout.
void fieldcamera::alignScroll(FieldContext& c) {
    FieldScrollData& s = *c.fieldScrollData;
    PlayData& play = *c.playData;
    const AtelObject* leader = c.leaderObject();
    const int screenX = leader != nullptr ? leader->v[atelword::kScreenX] : 0;
    const int screenY = leader != nullptr ? leader->v[atelword::kScreenY] : 0;
    if (play.scrollAlignState == 1) {
        s.moveX = s.moveY = s.leaderMoveX = s.leaderMoveY = 0;
        // The leader's half of the screen picks the direction. With counter 5 and no other motion,
        // a leader at 100 means 5 pixels left, one at 140 means 11 pixels right.
        if (s.subChipX[0] != 0) s.moveX = screenX < kScreenMiddleX ? -kPanStep : kPanStep;
        if (s.subChipY[0] != 0) s.moveY = screenY < kScreenMiddleY ? -kPanStep : kPanStep;
        if (s.moveX == 0 && s.moveY == 0) {
            play.scrollAlignState = 0;
            return;
        }
        fieldcamera::integrateScroll(c);
        fieldcamera::scrollLayers(c);
        play.scrollAlignState = 2;
        return;
    }
    if (play.scrollAlignState == 2) {
        s.leaderMoveX = s.leaderMoveY = 0;
        // The moves chosen in state 1 have to survive in moveX and moveY between calls. Each axis
        // stops by itself, and one pixel a call means the counter cannot jump over 0.
        if (s.subChipX[0] == 0) s.moveX = 0;
        if (s.subChipY[0] == 0) s.moveY = 0;
        if (s.moveX == 0 && s.moveY == 0) {
            play.scrollAlignState = 0;
            return;
        }
        fieldcamera::integrateScroll(c);
        fieldcamera::scrollLayers(c);
        return;
    }
    play.scrollAlignState = 0;
}
