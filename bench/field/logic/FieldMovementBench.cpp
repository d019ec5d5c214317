// Field logic steps of movement on a synthetic 32 x 32 chip map: the leader
// walks back and forth under the held pad (input, collision, camera), the
// two followers replay its steps, and 61 other objects move, animate and
// are sorted into the depth list every step. Items are logic steps.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/runtime/MemoryImage.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectPosition.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualStick.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/objects/FieldPartyFollow.h"
#include "field/logic/FieldLeaderMove.h"

namespace {

// Times one field logic step per iteration on a GameWork filled by hand. setUpMap writes the
// grids, play data and objects. The two fake input devices become the active ones, so the step
// counter alone decides which way is held. Each iteration moves the leader, runs the party step
// for the first three objects, rewrites the move words of the others and then runs the object
// routines over the result. The globals are swapped in before the FieldContext is built and
// restored only after it is destroyed.
constexpr int kBenchObjects = 64;
constexpr int kBenchMapChips = 32;
constexpr int kBenchTurnSteps = 192;  // the leader turns round every 192 steps

// Only the held state carries a button. Pressed, released and repeated stay 0, so a turn shows up
// as a changed held mask without a press edge.
class BenchPad : public VirtualController {
public:
    uint32_t getHeld() const override { return held; }
    uint32_t getPressed() const override { return 0; }
    uint32_t getReleased() const override { return 0; }
    uint32_t getRepeated() const override { return 0; }
    void reset() override {}
    bool isConnected() const override { return true; }
    uint32_t held = PadButton::kRight;
};

class BenchStick : public VirtualStick {
public:
    uint32_t getButtons() const override { return 0; }
    void setEnabled(bool) override {}
    bool isEnabled() const override { return true; }
};

void setUpMap(GameWork& work) {
    for (TileAttributeGrid& grid : work.commonData.attributeGrids) grid.resize(kBenchMapChips, kBenchMapChips);
    for (uint8_t& c : work.commonData.attributeGrids[2].cells()) c = 1;  // level-1 floor
    FieldScrollData& s = work.fieldScrollData;
    // With 32 chips this is 0x1F1F, 31 in each byte. The low bits are solid only because 32 is a
    // power of two; 48 would give 0x2F, a mask with a hole in it.
    s.packedMask[0] = (kBenchMapChips - 1) << 8 | (kBenchMapChips - 1);
    s.windowRight = s.windowBottom = kBenchMapChips - 1;
    work.playData.playerControl = 1;
    work.playData.collisionOn = 1;
    work.playData.animQueueHead = work.playData.animQueueTail = kNoObject;
    // Every pattern shows four cels for four steps each.
    work.commonData.slotAddressBytes.assign(1024, 0);
    work.commonData.intervalAddressBytes.assign(1024, 4);
    // Starting at 3 and stepping by 4 makes each group of four bytes read 4, 4, 4, 0.
    for (size_t i = 3; i < work.commonData.intervalAddressBytes.size(); i += 4) work.commonData.intervalAddressBytes[i] = 0;
    for (int k = 0; k < kBenchObjects; ++k) {
        AtelObject& o = work.commonData.fieldObjects[k];
        o.v[atelword::kRunClass] = k < 3 ? k : 3;
        o.v[atelword::kVisible] = 1;
        o.v[atelword::kAnimQueueLink] = kNoObject;
        o.v[atelmotion::kPattern] = 1;
        o.v[atelmotion::kCelsPerDirection] = 4;
        // Lays the objects out 8 by 8, three chips apart, with 0x80 as half of a 256-unit chip.
        // Object 10 is in column 2, row 1: x = 10 * 256 + 128 = 2688 and y = 7 * 256 + 128 = 1920.
        // The last object reaches chip 25 both ways, inside the 32.
        setAtelPosition(o, (4 + k % 8 * 3) * 256 + 0x80, (4 + k / 8 * 3) * 256 + 0x80);
    }
    // Party entries hold twice the object's index, so 0, 2 and 4 name objects 0 to 2. The step
    // loop passes partyBodyStep the same doubled form.
    for (int k = 0; k < 3; ++k) work.playData.partyObjects[k] = 2 * k;
}

void BM_FieldMovementStep(benchmark::State& state) {
    MemoryImage* image = createMemoryImage();
    image->clear();
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    BenchPad pad;
    BenchStick stick;
    VirtualController* savedPad = activeVirtualController;
    VirtualStick* savedStick = activeVirtualStick;
    activeVirtualController = &pad;
    activeVirtualStick = &stick;
    {
        FieldContext context(image, work.get());
        setUpMap(*work);
        context.atel().objectCount = kBenchObjects;
        objectmotion::clearDepthLinks(context);
        context.placeCamera(8, 8);
        objectmotion::placeObjects(context);
        int step = 0;
        for (auto _ : state) {
            pad.held = (step / kBenchTurnSteps) % 2 == 0 ? PadButton::kRight : PadButton::kLeft;
            fieldleader::moveLeader(context);
            for (int k = 0; k < 3; ++k) partyfollow::partyBodyStep(context, 2 * k);
            // The scripts keep the other objects pacing inside their tiles.
            for (int k = 3; k < kBenchObjects; ++k) {
                AtelObject& o = work->commonData.fieldObjects[k];
                o.v[atelword::kMoveCount] = 1;
                // The value flips every 64 steps, and adding k sends neighbours opposite ways: at
                // step 0 object 3 gets 0xFF, which is -1 as a signed byte, and object 4 gets 1.
                o.v[atelmotion::kStepX] = (step / 64 + k) % 2 == 0 ? 1 : 0xFF;
            }
            objectmotion::runObjectRoutines(context);
            benchmark::DoNotOptimize(context.listCount);
            ++step;
        }
        state.SetItemsProcessed(state.iterations());
    }
    // The globals must stop pointing at pad, stick and work before these locals go out of scope.
    activeVirtualController = savedPad;
    activeVirtualStick = savedStick;
    gameWork = saved;
}
BENCHMARK(BM_FieldMovementStep);

}  // namespace
