// What the ford's scripts share (DemoFordBell.h): a lamp lights as a tile
// patch copies the ferry lamp's lit cell onto its own.
#include "tools/demodata/field/DemoFordBell.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoScript.h"

namespace demoford {
namespace {

// Field service opcodes the bell's event uses: a sound effect (waits a
// turn), a tile patch (copy a rectangle of cells from elsewhere on the map
// onto it: source first and last column and row, destination column and
// row, the layers it touches; the script goes on), a wait of 32 turns and
// a common flag entry set to a value.
constexpr uint8_t kSoundEffectOp = 0xE8;
constexpr uint8_t kTilePatchOp = 0xE5;
constexpr uint8_t kPatchLayer0 = 0x01;
constexpr uint8_t kWait32Op = 0xBD;
constexpr uint8_t kSetFlagOp = 0x3A;
// The bell rings a second before the first lamp lights; each lamp lights
// half a second after the one before it, and the last burns a second before
// the ending starts.
constexpr int kBellHalfSeconds = 2;
constexpr int kLampHalfSeconds = 1;
constexpr int kLastLampHalfSeconds = 2;

// Object 0's function that is the map's start-up list.
constexpr int kStartUpList = 1;

void bodyStartUp(demoscript::DemoScript& script, int object, uint8_t character, uint8_t column, uint8_t row,
                 std::optional<uint8_t> facing) {
    script.setFunction(object, demoscript::kStartUp, script.here());
    script.becomePartyBody(character);
    script.placeOnTile(column, row);
    if (facing) script.face(*facing);
    script.end();
}

}  // namespace

void partyBodiesOnTile(demoscript::DemoScript& script, uint8_t column, uint8_t row, std::optional<uint8_t> facing) {
    bodyStartUp(script, kPellBodyObject, demofield::kPellCharacter, column, row, facing);
    script.setFunction(kPellBodyObject, kStartUpList, script.here());
    script.end();
    script.partyBodyTurns();
    bodyStartUp(script, kDovBodyObject, demofield::kDovCharacter, column, row, facing);
    script.partyBodyTurns();
}

void waitHalfSeconds(demoscript::DemoScript& script, int halfSeconds) {
    for (int k = 0; k < halfSeconds; ++k) script.raw({kWait32Op});
}

void ringBellAndLightLamps(demoscript::DemoScript& script) {
    script.raw({kSoundEffectOp, static_cast<uint8_t>(kBellEffect)});
    waitHalfSeconds(script, kBellHalfSeconds);
    const size_t lamps = std::size(kLampColumns);
    for (size_t k = 0; k < lamps; ++k) {
        constexpr auto from = static_cast<uint8_t>(kFerryLampColumn);
        constexpr auto row = static_cast<uint8_t>(kBankRow);
        script.raw({kTilePatchOp, from, row, from, row, static_cast<uint8_t>(kLampColumns[k]), row, kPatchLayer0});
        waitHalfSeconds(script, k + 1 < lamps ? kLampHalfSeconds : kLastLampHalfSeconds);
    }
    script.raw({kSetFlagOp, demoending::kEndingNumber, demoending::kEndingWordEntry});
    script.specialEvent(demoending::kHighSpeedKind);
}

}  // namespace demoford
