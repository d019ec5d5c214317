// Field service opcodes: the battle request and its wait, map changes with
// ten-bit map numbers, brightness fades, the window quad's steps, the sound
// port commands the opcodes hand over, items, gold and sub-commands through
// their opcodes, and the scene hand-over request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/CommonData.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/SharedStateData.h"
#include "sound/game/SoundPort.h"
#include "field/script/AtelScript.h"
#include "field/render/FieldMap.h"
#include "tests/field/AtelScriptFixture.h"
#include "tests/field/FieldTestWork.h"
#include "tests/ui/EngineScene.h"
#include "field/objects/FieldObjectMotion.h"

namespace {

using ateltest::AtelFixture;

constexpr int32_t kPotion = 0x4001;  // an item of kind 4

class AtelServiceOpsTest : public AtelFixture {
protected:
    void TearDown() override {
        freeAllSoundFiles();
        resetSoundPort();
        AtelFixture::TearDown();
    }
};

TEST_F(AtelServiceOpsTest, BattleRequestWaitsAndContinuesOnceAfterTheBattle) {
    struct Case {
        const char* name;
        int32_t request, done;
        int moved;
        int32_t requestAfter, doneAfter, flags;
    };
    const Case cases[] = {
        {"asks for the battle", 0, 0, 0, 0x21, 0, 0x25},
        {"the field has not started it yet", 0x01, 0, 0, 0x01, 0, 0},
        {"the battle is over", 0, 0x01, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common().battleStartFlags = 0;
        const int moved = runOne("0xD8 0x25 0x40", [&] {
            play().fieldRequest = c.request;
            play().fieldDone = c.done;
            play().playerControl = 1;
        });
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(play().fieldRequest, c.requestAfter);
        EXPECT_EQ(play().fieldDone, c.doneAfter);
        EXPECT_EQ(common().battleStartFlags, c.flags);
        if (c.flags != 0) {
            EXPECT_EQ(context->sharedStateData->battleSetup, 0x40);
            EXPECT_EQ(play().playerControl, 0);
            EXPECT_EQ(context->subState, FieldContext::kBattleStart);
        }
    }
}

TEST_F(AtelServiceOpsTest, MapJumpKeepsTenBitsAndWaitsForThePendingJump) {
    EXPECT_EQ(runOne("0xE0 0x12 0x04 0x03 9 11"), 0);
    EXPECT_EQ(play().jumpMapId, 18);
    EXPECT_EQ(play().jumpX, 9);
    EXPECT_EQ(play().jumpY, 11);
    EXPECT_EQ(play().jumpDir, 3);
    EXPECT_EQ(play().fieldRequest & 0x80, 0x80);

    // A second jump while the first is pending changes nothing.
    EXPECT_EQ(runOne("0xE0 0x05 0x00 0x00 1 1", [&] {
                  play().fieldRequest = 0x80;
                  play().jumpMapId = 18;
              }),
              0);
    EXPECT_EQ(play().jumpMapId, 18);
}

TEST_F(AtelServiceOpsTest, ImmediateMapChangeStopsTheLogicAndKeepsThePreviousPlace) {
    load(1, {{"start"}}, "start: ret\n .db 0xDF 0x2C 0x01 0x02 4 6\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().mapId = 7;
    play().entryX = 1;
    play().entryY = 2;
    play().entryDirection = 1;
    context->mode = FieldContext::kModeRunning;
    EXPECT_EQ(interp->runObject(0), kAtelEndLogic);
    EXPECT_EQ(play().mapChangeFlag, 1);
    EXPECT_EQ(play().mapId, 0x12C);
    EXPECT_EQ(play().entryX, 4);
    EXPECT_EQ(play().entryY, 6);
    EXPECT_EQ(play().entryDirection, 2);
    EXPECT_EQ(play().returnMapId, 7);
    EXPECT_EQ(play().returnX, 1);
    EXPECT_EQ(play().returnY, 2);
    EXPECT_EQ(context->mode, FieldContext::kModeEntry);
}

TEST_F(AtelServiceOpsTest, FadeSetsTheTargetOrTheBrightness) {
    struct Case {
        const char* bytes;
        int32_t brightness, target, speed, step, doneBit;
    };
    const Case cases[] = {
        {"0xF0 0x00", 0, 0, 0, 0, 0},
        {"0xF0 0x2F", 9, 15, 2, 1, 0x02},
        {"0xF0 0x05", 9, 5, 0, 2, 0x02},
        {"0xF0 0x70", 7, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        context->service = FieldServiceState{};
        EXPECT_EQ(runOne(c.bytes, [&] {
                      play().brightness = 9;
                      play().fieldDone = 0;
                      play().fadeTarget[0] = play().fadeTarget[1] = 0;
                      play().fadeSpeed = 0;
                  }),
                  2);
        EXPECT_EQ(play().brightness, c.brightness);
        EXPECT_EQ(play().fadeTarget[0], c.target);
        EXPECT_EQ(play().fadeTarget[1], c.target);
        EXPECT_EQ(play().fadeSpeed, c.speed);
        EXPECT_EQ(context->service.fadeStep, c.step);
        EXPECT_EQ(play().fieldDone, c.doneBit);
    }
    // The fade wait stays while the fade runs.
    EXPECT_EQ(runOne("0xF2", [&] { play().fieldDone = 0x02; }), 0);
    EXPECT_EQ(runOne("0xF2", [&] { play().fieldDone = 0; }), 1);
}

TEST_F(AtelServiceOpsTest, WindowQuadStepsTruncateTowardZero) {
    // k = 3: corner 0 x from 10 to 20, corner 0 y from 20 to 10, the rest still.
    EXPECT_EQ(runOne("0xFE 3  10 20  20 10  0 0  0 0  0 0  0 0  0 0  0 0"), 18);
    const FieldServiceState& s = context->service;
    const int margin = objectmotion::viewRowMargin(*context);
    EXPECT_EQ(play().fieldSubMode, 6);
    EXPECT_EQ(s.quadTimer, 3);
    EXPECT_EQ(s.quadChannels[0], 10 * 256);
    EXPECT_EQ(s.quadDeltas[0], 853);  // 2560 / 3
    EXPECT_EQ(s.quadChannels[1], (20 + margin) * 256);
    EXPECT_EQ(s.quadDeltas[1], -853);
    EXPECT_EQ(s.quadDeltas[2], 0);

    // k = 0 shows the end at once.
    EXPECT_EQ(runOne("0xFE 0  10 20  20 10  0 0  0 0  0 0  0 0  0 0  0 0"), 18);
    EXPECT_EQ(s.quadChannels[0], 20 * 256);
    EXPECT_EQ(s.quadDeltas[0], 0);
}

TEST_F(AtelServiceOpsTest, SoundOpcodesHandTheirCommandsToThePort) {
    struct Case {
        const char* bytes;
        int length;
        SoundPortCommand last;
        int commands;
    };
    const Case cases[] = {
        {"0xE8 0x21", 2, {0x18, 0x21, 0x80, 0}, 1},
        {"0xEA 0x0C", 2, {0x10, 0x0C, 0, 0}, 1},
        {"0xEB 0x10 0x20", 3, {0x83, 0x10, 0x20, 0xFF}, 3},
        {"0xEC 0x81 0x00 0x40", 4, {0x81, 0x00, 0x40, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const int before = soundPort()->soundPortState.commandCount;
        EXPECT_EQ(runOne(c.bytes), c.length);
        EXPECT_EQ(soundPort()->soundPortState.commandCount - before, c.commands);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, c.last.command);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, c.last.p1);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, c.last.p2);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.p3, c.last.p3);
        EXPECT_EQ(state->image->read8(kSoundPortImageAddress), 0);  // taken by the port
    }
    EXPECT_EQ(state->image->read8(0x209AE), 0x0C);
    // No sound task waits to start: the wait moves on.
    EXPECT_EQ(runOne("0xEE"), 1);
}

TEST_F(AtelServiceOpsTest, ItemsAndGoldThroughTheirOpcodes) {
    // 0xCA adds one and plays the item sound.
    EXPECT_EQ(runOne("0xCA 0x01 0x40"), 3);
    EXPECT_EQ(common().getItemCount(kPotion), 1);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x19);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 4);

    // 0xC9 goes on when the item is held and jumps by d when not.
    EXPECT_EQ(runOne("0xC9 0x01 0x40 9"), 4);
    EXPECT_EQ(runOne("0xC9 0x02 0x40 9"), 3 + 9);
    // 0xCC compares the gold.
    EXPECT_EQ(runOne("0xCC 0x64 0x00 9", [&] { common().names.money() = 100; }), 4);
    EXPECT_EQ(runOne("0xCC 0x65 0x00 9", [&] { common().names.money() = 100; }), 12);
    EXPECT_EQ(runOne("0xCD 0xFF 0xFF", [&] { common().names.money() = 9'999'990; }), 3);
    EXPECT_EQ(common().names.money(), 9'999'999);
    EXPECT_EQ(runOne("0xCE 0x10 0x00", [&] { common().names.money() = 5; }), 3);
    EXPECT_EQ(common().names.money(), 0);
}

TEST_F(AtelServiceOpsTest, PartySlotSubCommandsActOnActiveMembersOnly) {
    struct Case {
        const char* bytes;
        int order[4];  // party order entries 0-3 afterwards
        int result;    // the sub-command result byte; -1: the leave's own
    };
    const Case cases[] = {
        {"0xD4 1", {0, 2, 128, 1}, -1},   // member 1 leaves for the reserve head
        {"0xD4 5", {0, 1, 2, 3}, 255},    // not active: the lookup's answer only
        {"0xD6 2", {0, 1, 2, 3}, 11},     // active: the start-up sub-command
        {"0xD6 3", {0, 1, 2, 3}, 255},    // a reserve member is not active
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(runOne(c.bytes, [&] {
                      for (int e = 0; e < 9; ++e) play().partyOrder[e] = e < 4 ? e : 128;
                  }),
                  2);
        EXPECT_TRUE(interp->continues());
        for (int e = 0; e < 4; ++e) EXPECT_EQ(play().partyOrder[e], c.order[e]) << e;
        if (c.result >= 0) {
            EXPECT_EQ(state->image->read8(0x2E4C1), c.result);
        }
    }
}

TEST_F(AtelServiceOpsTest, SceneRequestWaitsForTheReturnAndRestoresSaving) {
    load(1, {{"start"}}, "start: ret\n .db 0xC8 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().opcodeBudget = 1;
    common().saveEnabled = 1;
    interp->runObject(0);
    EXPECT_EQ(play().fieldRequest & 0x40, 0x40);
    EXPECT_EQ(play().leaveRequest, 0);
    EXPECT_EQ(common().saveEnabled, 0);
    EXPECT_EQ(context->transitionState, -1);
    const int at = pos(0);
    interp->runObject(0);  // the field has not left yet
    EXPECT_EQ(pos(0), at);
    // The pushed scene has returned.
    play().fieldRequest = 0;
    play().fieldDone = 0x40;
    interp->runObject(0);
    EXPECT_EQ(pos(0), at + 2);
    EXPECT_EQ(play().fieldDone & 0x40, 0);
    EXPECT_EQ(common().saveEnabled, 1);
}

TEST_F(AtelServiceOpsTest, ExtendedOpcodesStartEffectsAndStayWhereTheyWait) {
    struct Case {
        const char* bytes;
        int moved;
        int32_t subMode;
    };
    const Case cases[] = {
        {"0xFF 0x91", 2, 2}, {"0xFF 0x98", 2, 5}, {"0xFF 0x9A", 2, 9},
        {"0xFF 0x90 40 50 30", 5, 1}, {"0xFF 0xA4", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(runOne(c.bytes, [&] { play().fieldSubMode = 0; }), c.moved);
        EXPECT_EQ(play().fieldSubMode, c.subMode);
    }
    EXPECT_EQ(context->service.spotLimit, 30);
    EXPECT_EQ(context->service.spotSourceX, 40);
}

TEST_F(AtelServiceOpsTest, ExtendedOpcodeBelowTheWarpsStartsTheSpecialEvent) {
    // Kind 13 leaves the field with report 18; the object stays on the
    // opcode, and the kind waits in the image for the event scene.
    load(1, {{"start"}}, "start: ret\n .db 0xFF 0x0D\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int at = pos(0);
    play().opcodeBudget = 1;
    EXPECT_EQ(interp->runObject(0), 3);
    EXPECT_EQ(pos(0), at);
    EXPECT_EQ(state->reports, std::vector<int>{18});
    EXPECT_EQ(state->image->read16(0x2E384), 13u);
}

}  // namespace

namespace {

using ateltest::AtelFixture;

TEST_F(AtelServiceOpsTest, ColourScrollPatchAndSwitchOpcodes) {
    // The colour effect: a timed effect raises the two ramp bits and yields.
    EXPECT_EQ(runOne("0xF1 0x45 0x83", [&] { play().fieldDone = 0; }), 3);
    EXPECT_EQ(context->service.colourFlag, 1);
    EXPECT_EQ(context->service.effectDuration[0], 3);
    EXPECT_EQ(context->service.colourMath & 0xE0, 0x40);
    EXPECT_EQ(state->image->read8(0x2EBE0), 151);
    EXPECT_EQ(play().fieldDone, 0x18);
    EXPECT_EQ(runOne("0xF3", [&] { play().fieldDone = 0x08; }), 0);
    EXPECT_EQ(runOne("0xF1 0 0"), 3);
    EXPECT_EQ(context->service.colourFlag, 0);

    // Scroll parameters: only the pairs the flags select.
    EXPECT_EQ(runOne("0xE6 7 9 2 4"), 5);
    EXPECT_EQ(context->service.scrollParamWord, 4);
    EXPECT_EQ(context->service.scrollParamX[0], 0);
    EXPECT_EQ(context->service.scrollParamY[1], 9);

    // Tile patch requests: the seven bytes and the request bit; map 414
    // refuses the waiting form once its first fade is done.
    EXPECT_EQ(runOne("0xE5 1 2 3 4 5 6 0x3B", [&] { play().fieldRequest = 0; }), 8);
    EXPECT_EQ(state->image->read8(0x2E13E), 1);
    EXPECT_EQ(state->image->read8(0x2E144), 0x3B);
    EXPECT_EQ(state->image->read8(0x2E145), 0x03);
    EXPECT_EQ(play().fieldRequest, 0x20);
    EXPECT_EQ(runOne("0xE4 9 9 9 9 9 9 0x01", [&] {
                  play().fieldRequest = 0;
                  play().mapId = 414;
                  play().fieldDone = 0x01;
              }),
              8);
    EXPECT_EQ(play().fieldRequest, 0);
    EXPECT_EQ(state->image->read8(0x2E13E), 1);

    // Field switches: saving, and the bits of switches 10-12.
    common().saveEnabled = 1;
    EXPECT_EQ(runOne("0xFD 3"), 2);
    EXPECT_EQ(common().saveEnabled, 0);
    runOne("0xFD 11");
    runOne("0xFD 12");
    EXPECT_EQ(context->service.switchBits, 0x06);
}

TEST_F(AtelServiceOpsTest, ScrollSetupVisitsTheSelectedLayersThenContinues) {
    load(1, {{"start"}}, "start: ret\n .db 0x85 3 4 0x05\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().opcodeBudget = 1;
    context->fieldScrollData->fineX[0] = 9;
    context->fieldScrollData->fineX[2] = 9;
    context->fieldScrollData->fineX[1] = 9;
    const int at = pos(0);
    std::vector<int> layers;  // the layer number written at each turn
    int turns = 0;
    while (pos(0) == at && turns < 20) {
        state->image->write8(0x2E146, 0);
        interp->runObject(0);
        layers.push_back(state->image->read8(0x2E146));
        ++turns;
    }
    // Layer 1 at the first turn, layer 3 three turns later (layer 2 skipped),
    // then the count runs to its end and the opcode continues.
    EXPECT_EQ(layers.front(), 1);
    EXPECT_EQ(layers[3], 3);
    EXPECT_EQ(pos(0), at + 4);
    EXPECT_EQ(context->service.scrollSetupCount, 0);
    EXPECT_EQ(context->fieldScrollData->fineX[0], 0);
    EXPECT_EQ(context->fieldScrollData->fineX[1], 9);
    EXPECT_EQ(context->fieldScrollData->fineX[2], 0);
    EXPECT_EQ(play().scrollWork[0], 3);
}

TEST_F(AtelServiceOpsTest, GatherFollowersWaitsForTheSharedRoutine) {
    // Objects 1 and 2 are the followers, at a level above the base.
    load(3, {{"start"}, {"idle"}, {"idle"}}, "start: ret\n .db 0xDA\n halt\nidle: ret\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().partyObjects[0] = 0;
    play().partyObjects[1] = 2;
    play().partyObjects[2] = 4;
    obj(1).v[atelword::kRunClass] = 1;
    obj(2).v[atelword::kRunClass] = 2;
    play().opcodeBudget = 1;
    const int at = pos(0);
    interp->runObject(0);
    EXPECT_EQ(pos(0), at);
    EXPECT_EQ(var(255), 1);  // two followers sent
    EXPECT_EQ(obj(1).v[atelword::kScriptPos], 0x26FF);
    EXPECT_EQ(obj(2).v[atelword::kScriptPos], 0x26FF);
    EXPECT_EQ(state->image->read8(0x2E154) & 1, 1);
    interp->runObject(0);
    EXPECT_EQ(pos(0), at);  // the shared routine has not counted up yet
    play().vars[512 + 2 * 255] = 3;
    play().playerControl = 0;
    interp->runObject(0);
    EXPECT_EQ(pos(0), at + 1);
    EXPECT_EQ(play().playerControl, 1);
    EXPECT_EQ(state->image->read8(0x2E154) & 1, 0);
}

}  // namespace

namespace {

// Layer priorities need a field map.
class AtelLayerPriorityTest : public uitest::EngineScene {};

TEST_F(AtelLayerPriorityTest, PriorityOpcodeSetsOrRestoresOneOfFourLayers) {
    fieldtest::FieldTestWork state;
    FieldContext context(state.image, state.work.get());
    FieldMap* map = FieldMap::create();
    ASSERT_NE(map, nullptr);
    map->retain();
    context.fieldMap = map;
    const uint8_t defaults[4] = {3, 2, 1, 0};
    for (int l = 0; l < 4; ++l) map->layerPriority[l] = map->defaultPriority[l] = defaults[l];
    AtelInterpreter& in = context.atel();
    struct Case {
        uint8_t layer, priority;
        uint8_t after[4];
    };
    const Case cases[] = {
        {1, 0, {3, 0, 1, 0}},
        {1, 0xFF, {3, 2, 1, 0}},
        {3, 2, {3, 2, 1, 2}},
        {5, 1, {3, 2, 1, 2}},  // no such layer
    };
    for (const Case& c : cases) {
        const uint8_t bytes[] = {1, 0x00, 0x00, 0xA3, c.layer, c.priority};  // one object, its table word, the opcode
        state.image->clear();
        atelscript::copyScript(*state.image, bytes, sizeof bytes);
        in.position = 2;
        in.opcode = 0xA3;
        atelHandler(0xA3)(in);
        EXPECT_EQ(in.next, 5);
        for (int l = 0; l < 4; ++l) EXPECT_EQ(map->layerPriority[l], c.after[l]) << int(c.layer) << " " << l;
    }
    // The sort put layer 0 (priority 3) first.
    EXPECT_EQ(map->stageOrder[0], 0);
    context.fieldMap = nullptr;
    map->release();
}

}  // namespace

namespace {

using ateltest::AtelFixture;

TEST_F(AtelServiceOpsTest, SendPartyWritesEachMembersTileAndWaitsForAllToReturn) {
    // The leader (object 1) and follower 1 (object 2) walk; slot 2 is empty.
    load(3, {{"start"}, {"idle"}, {"idle"}}, "start: ret\n .db 0xD9 5 0x86 0x87 9 1 1\n halt\nidle: ret\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().partyObjects[0] = 2;
    play().partyObjects[1] = 4;
    play().partyObjects[2] = 128;
    play().playerControl = 1;
    play().opcodeBudget = 1;
    const int at = pos(0);
    interp->runObject(0);
    EXPECT_EQ(pos(0), at);
    EXPECT_EQ(play().playerControl, 0);
    EXPECT_EQ(var(254), 2);  // 4 - two members sent
    EXPECT_EQ(obj(1).v[atelword::kScriptPos], 0x271F);
    EXPECT_EQ(obj(2).v[atelword::kScriptPos], 0x273F);
    EXPECT_EQ(obj(1).v[atelword::kPriorityLevel], 0);
    EXPECT_EQ(state->image->read8(0x14728), 5);
    EXPECT_EQ(state->image->read8(0x14729), 6);
    EXPECT_EQ(state->image->read8(0x1472B), 0x01);  // y had bit 7
    EXPECT_EQ(state->image->read8(0x14748), 7);
    EXPECT_EQ(state->image->read8(0x1474B), 0x02);  // x had bit 7

    // All arrived, but the members still run the shared routine at level 0.
    play().vars[512 + 2 * 254] = 4;
    interp->runObject(0);
    EXPECT_EQ(pos(0), at);
    EXPECT_EQ(play().follower1Read, play().historyWrite);
    // Back at their own levels: the opcode ends.
    obj(1).v[atelword::kPriorityLevel] = 7;
    obj(2).v[atelword::kPriorityLevel] = 7;
    interp->runObject(0);
    EXPECT_EQ(pos(0), at + 7);
    EXPECT_EQ(var(254), 0);
}

}  // namespace
