// The field's side of the event scripts: the script file of a map read into
// the image, the map start running the objects' start-up code and start-up
// list, and the field frame running the objects that are due.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/map/Work14000.h"
#include "core/runtime/MemoryImage.h"
#include "field/map/FieldMapFiles.h"
#include "field/script/AtelScript.h"
#include "shell/SceneFlow.h"
#include "tests/field/AtelScriptFixture.h"
#include "tests/support/FileLayerSandbox.h"
#include "field/script/FieldScripts.h"
#include "field/logic/FieldEntry.h"
#include "field/logic/FieldFrameLogic.h"

namespace {

using ateltest::AtelFixture;

// A script file: the object count byte, then the tables and code.
std::vector<uint8_t> scriptFile(int objects, const std::vector<std::vector<std::string>>& tables,
                                const std::string& code) {
    std::string source;
    for (const auto& entries : tables) source += ateltest::objectRow(entries);
    scriptasm::Script script = scriptasm::assemble(ateltest::opcodes(), source + code);
    EXPECT_TRUE(script.ok()) << script.error;
    std::vector<uint8_t> file{static_cast<uint8_t>(objects)};
    file.insert(file.end(), script.bytes.begin(), script.bytes.end());
    return file;
}

class FieldScriptsTest : public AtelFixture {
protected:
    void SetUp() override {
        AtelFixture::SetUp();
        SceneFlow::reset();
    }
    void writeScript(int number, const std::vector<uint8_t>& bytes) {
        char name[64];
        std::snprintf(name, sizeof name, "Game/field/atel/Atel_%04d.dat", number);
        sandbox.folder.write(name, bytes);
    }
    testsupport::FileLayerSandbox sandbox;
};

// Object 0 marks its start-up and the start-up list; object 1 counts its
// turns; object 2 changes the map once variable 3 is set.
constexpr const char* kMapScript = R"(
start0: set 5 1
 ret
list: set 7 2
 ret
start1: ret
count: inc 0
 yield
 back 4
start2: ret
leave: cmp 3 1 0 stay
 change_map 0x0102 0 4 5
stay: yield
 back 13
)";

TEST_F(FieldScriptsTest, MapEntryLoadsTheScriptAndRunsItsStartUpThenEveryFrameRunsTheObjects) {
    writeScript(7, scriptFile(3, {{"start0", "list"}, {"start1"}, {"start2"}}, kMapScript));
    // The shared routines come from the common block.
    for (uint32_t i = 0; i < 0x46; ++i) state->image->write8(atelscript::kCommonRoutines + i, 0xB1);
    context->scriptNumber = 7;
    fieldentry::enterMap(*context);
    EXPECT_EQ(context->atelObjectCount, 3);
    EXPECT_EQ(state->image->read8(atelscript::kSharedRoutines), 0xB1);
    EXPECT_EQ(state->image->read8(atelscript::kSharedRoutines + 0x85), 0xB1);

    ASSERT_EQ(fieldscript::startMapScripts(*context), kFrameContinue);
    EXPECT_EQ(var(1), 5);  // object 0's start-up code
    EXPECT_EQ(var(2), 7);  // the start-up list
    EXPECT_EQ(context->atel().stepValues[0], 72);
    EXPECT_EQ(context->atel().stepValues[1], 120);

    // Objects start with interval 4: object 1 runs on frames 1 and 5.
    for (int frame = 0; frame < 5; ++frame) ASSERT_EQ(fieldscript::runEventScripts(*context), kFrameContinue);
    EXPECT_EQ(var(0), 2);

    // The frame loop reaches the scripts through the player frame.
    obj(1).v[atelword::kRunInterval] = 1;
    obj(1).v[atelword::kWaitCounter] = 0;
    context->mode = FieldContext::kModeRunning;
    context->logicFrames = 1;
    ASSERT_EQ(fieldframe::frameLogic(*context), kFrameContinue);
    EXPECT_EQ(var(0), 3);

    // A map change in a turn ends the frame's logic.
    obj(2).v[atelword::kRunInterval] = 1;
    obj(2).v[atelword::kWaitCounter] = 0;
    play().vars[512 + 2 * 3] = 1;
    EXPECT_EQ(fieldscript::runEventScripts(*context), kFrameMapChange);
}

TEST_F(FieldScriptsTest, MissingOrOverlongScriptFilesNeverReachBeyondTheScriptArea) {
    // A long file stops before the shared routines.
    std::vector<uint8_t> longFile(0x3000, 0xB2);
    longFile[0] = 2;
    writeScript(8, longFile);
    state->image->write8(atelscript::kSharedRoutines, 0x5A);
    state->image->write8(atelscript::kCommonRoutines, 0x5A);
    context->scriptNumber = 8;
    fieldscript::loadAtel(*context);
    EXPECT_EQ(context->atelObjectCount, 2);
    EXPECT_EQ(state->image->read8(atelscript::kSharedRoutines - 1), 0xB2);
    EXPECT_EQ(state->image->read8(atelscript::kSharedRoutines), 0x5A);

    // A map without its file, or without the description that names it
    // (whose script 0 is another map's), keeps nothing of the previous
    // map's objects.
    writeScript(0, longFile);
    for (int script : {9, MapInfo::kNoScript}) {
        context->scriptNumber = 8;
        fieldscript::loadAtel(*context);
        context->scriptNumber = script;
        fieldscript::loadAtel(*context);
        EXPECT_EQ(context->atelObjectCount, 0) << script;
        ASSERT_EQ(fieldscript::startMapScripts(*context), kFrameContinue) << script;
        EXPECT_EQ(context->atel().objectCount, 0) << script;
        EXPECT_EQ(fieldscript::runEventScripts(*context), kFrameContinue) << script;
    }
}

TEST_F(FieldScriptsTest, StartUpCodeReachingAMapChangeStopsTheMapStart) {
    writeScript(3, scriptFile(2, {{"first"}, {"second"}}, "first: change_map 0x0005 1 2 3\n second: set 9 1\n ret\n"));
    context->scriptNumber = 3;
    fieldscript::loadAtel(*context);
    EXPECT_EQ(fieldscript::startMapScripts(*context), kFrameMapChange);
    EXPECT_EQ(var(1), 0);  // object 1's start-up never ran
}

TEST_F(FieldScriptsTest, RestartAndRedirectMoveAnObjectBetweenItsStartUpAndTheSharedRoutine) {
    load(2, {{"start"}, {"start1", "talk"}}, "start: ret\nstart1: inc 4\n ret\ntalk: yield\n ret\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    EXPECT_EQ(var(4), 1);
    const int afterStartUp = pos(1);

    // Object 1 runs its talk function at level 3 when it is sent away.
    interp->currentOperand = 0;
    interp->call(2, 0x31);
    const int talk = pos(1);
    interp->redirect(2);
    EXPECT_EQ(pos(1), atelscript::kSharedRoutinePosition);
    EXPECT_EQ(obj(1).v[atelword::kPriorityLevel], 0);
    EXPECT_EQ(atelFunctionSlot(obj(1), 3), talk);
    // Already at level 0, or not run: nothing changes.
    interp->redirect(2);
    EXPECT_EQ(atelFunctionSlot(obj(1), 0), 0);
    obj(0).v[atelword::kRunClass] = 0x80;
    const int pos0 = pos(0);
    interp->redirect(0);
    EXPECT_EQ(pos(0), pos0);
    interp->redirect(0x80);

    // The restart runs function 0 again and forgets every pending level.
    interp->currentOperand = 2;
    EXPECT_EQ(interp->restartObject(), kAtelRun);
    EXPECT_EQ(var(4), 2);
    EXPECT_EQ(pos(1), afterStartUp);
    EXPECT_EQ(obj(1).v[atelword::kPriorityLevel], 7);
    for (int level = 0; level < 8; ++level) EXPECT_EQ(atelFunctionSlot(obj(1), level), 0) << level;
}

}  // namespace
