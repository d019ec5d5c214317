// Native calls of the command lists: a routine id (the console address of a
// routine) names an inline action or one of the running event's routines.
#include "core/map/Work20000.h"
#include "core/map/Work21000.h"
#include "core/map/Work25000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"

using namespace specialevent;

namespace {

using namespace specialeventnativeplaces;  // the places of this file, in core/map/

// Routine 0x8D83: a 32-byte table cleared and five start words.
constexpr uint32_t kTableClearTableBytes = 32;
constexpr uint32_t kTableClearStart[5] = {0x00E0, 0x0080, 0x0080, 0x0080, 0x0080};
// Four set-up words that routines 0x9886, 0x988B and 0x9890 write; the
// first differs for 0x9890.
constexpr uint32_t kSetupWord0 = windowCornerX(0);
constexpr uint32_t kSetupWord1 = windowCornerX(1);
constexpr uint32_t kSetupWord2 = windowCornerX(2);
constexpr uint32_t kSetupWord3 = windowCornerX(3);
constexpr uint32_t kSetupFirstValue = 0x1400;
constexpr uint32_t kSetupFirstValueHigh = 0x1600;
// The rotation view's display set-up.
constexpr uint32_t kRotationMode7Select = 0x80;
constexpr uint32_t kRotationLayers = 0x1001;  // main layer 1, sub layer 1
constexpr uint32_t kRotationBgMode = 7;
constexpr uint32_t kTextFixedColour = 0xFF;

// The scene modes the native calls switch to.
constexpr int kSceneModeRotation = 3;
constexpr int kSceneModeText = 4;

// The list position the text screen of the second machine's return to the
// field jumps to.
constexpr uint32_t kTextJumpPosition = 0x72A5;
// The text screen's tilemap: 1,024 entries, rows of tiles x..x+3 repeated
// eight times, x stepping 0, 4, 8, 12; the port's address word names 0x1000.
constexpr uint32_t kTextTilemapBase = 0x1000;
constexpr int kTextTilemapRows = 32;
constexpr int kTextTilemapRepeats = 8;
constexpr int kTextTileGroup = 4;

void setChannel(PalAnimaChannel& ch, const int (&values)[9]) {
    ch.type = values[0];
    ch.count = values[1];
    ch.firstColour = values[2];
    ch.step = values[3];
    ch.tick = values[4];
    ch.period = values[5];
    ch.p6 = values[6];
    ch.p7 = values[7];
    ch.p8 = values[8];
}

}  // namespace

void SpecialEventImpl::callNative() {
    const uint32_t id = rd16(kNativeIdWord);
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    PalAnimaChannel* channels = gameWork != nullptr ? gameWork->commonData.palAnimaChannels : nullptr;
    switch (id) {
    case 0x3F59: {  // random branch of the running list
        random();
        const uint32_t v = rd16(kBranchTableA + (static_cast<uint32_t>(wordSlot()) & 2));
        wr16(objectAddress(d, kObjectPosition), (v - kListAddressBias) & 0xFFFF);
        break;
    }
    case 0x5640:
        starFlag = 0;
        wr16(kFirstListPosition, 0x3604);
        break;
    case 0x564D:
        wr16(kFirstListPosition, 0x3635);
        break;
    case 0x5D7D:
        if (channels != nullptr) setChannel(channels[0], {80, 16, 288, 4, 0, 1, 0, 0, 255});
        break;
    case 0x638E: eventRoutine(54, 0); break;
    case 0x6393: eventRoutine(55, 0); break;
    case 0x63B2: eventRoutine(53, 0); break;
    case 0x7216:
        if (rd8(kBranchGateByte) != 0) {
            random();
            const uint32_t v = rd16(kBranchTableB + (static_cast<uint32_t>(wordSlot()) & 6));
            wr16(kFirstListPosition, (v - kListAddressBias) & 0xFFFF);
        }
        break;
    case 0x7E61: eventRoutine(12, 0); break;
    case 0x7E78: eventRoutine(3, 0); break;
    case 0x8285: eventRoutine(6, 0); break;
    case 0x82AF: eventRoutine(21, 0); break;
    case 0x8720: eventRoutine(34, 0); break;
    case 0x875C: eventRoutine(33, 0); break;
    case 0x8991: eventRoutine(24, 0); break;
    case 0x8A85: eventRoutine(26, 0); break;
    case 0x8B3F: eventRoutine(29, 0); break;
    case 0x8BA4:  // the rotation view
        endingState().requestFlags[1] = 1;
        endingState().sceneMode = kSceneModeRotation;
        image->fill(kObjectRoutineList, 0, 2 * kObjectRoutineSlots);
        image->fill(kFrameRoutineList, 0, 2 * kFrameRoutineSlots);
        wr8(kLineEffectEnable, 0);
        wr8(kLineEffectCopy, 0);
        wr8(kScreenDisplay, kForcedBlank);
        wr8(kMode7Select, kRotationMode7Select);
        wr16(kMainScreen, kRotationLayers);
        wr16(kWindowMain, 0);
        wr8(kBgMode, kRotationBgMode);
        break;
    case 0x8C60:  // the text screen
        endingState().sceneMode = kSceneModeText;
        wr8(kFixedColour, kTextFixedColour);
        image->fill(kObjectRoutineList, 0, 2 * kObjectRoutineSlots);
        wr8(kLineEffectEnable, 0);
        if (eventType == kSecondTimeMachineToFieldType) {
            wr16(kFirstListPosition, kTextJumpPosition);
            break;
        }
        wr16(kBg3TileBase, kTextTilemapBase);
        {
            // Into the event's own tilemap: the image place the port's bank
            // byte (0x0183, left at 2 by a race) would name holds the engine
            // data.
            uint16_t* tilemap = endingState().textTilemap;
            int at = 0;
            for (int row = 0; row < kTextTilemapRows; ++row) {
                const int x = (row % kTextTileGroup) * kTextTileGroup;
                for (int r = 0; r < kTextTilemapRepeats; ++r) {
                    for (int t = 0; t < kTextTileGroup; ++t) tilemap[at++] = static_cast<uint16_t>(x + t);
                }
            }
        }
        break;
    case 0x8D83:
        image->fill(kTableClearTable, 0, kTableClearTableBytes);
        for (uint32_t i = 0; i < 5; ++i) wr16(kTableClearWords + 2 * i, kTableClearStart[i]);
        break;
    case 0x9692: eventRoutine(37, 0); break;
    case 0x9886:
    case 0x988B:
    case 0x9890:
        wr16(kSetupWord0, id == 0x9890 ? kSetupFirstValueHigh : kSetupFirstValue);
        wr16(kSetupWord1, 0x0200);
        wr16(kSetupWord3, 0x0020);
        wr16(kSetupWord2, 0x0070);
        break;
    case 0x98A9:
        textCursorX = static_cast<int>(rd16(kTextCursorXWord));
        textCursorY = static_cast<int>(rd16(kTextCursorYWord));
        break;
    case 0x98FF: eventRoutine(40, 0); break;
    case 0x9F1A:
        if (channels != nullptr) setChannel(channels[0], {80, 15, 273, 1, 0, 1, 0, 0, 255});
        endingState().flashRequest = 1;
        break;
    case 0x9F39: eventRoutine(41, 0); break;
    case 0x9F58:
        if (channels != nullptr) setChannel(channels[1], {80, 64, 1, 1, 0, 2, 0, 0, 255});
        endingState().paletteEffectRequest = 1;
        break;
    case 0x9F7A:
        if (channels != nullptr) setChannel(channels[2], {80, 63, 65, 1, 0, 2, 0, 0, 255});
        break;
    default:  // the ids the table does not list do nothing
        break;
    }
}
