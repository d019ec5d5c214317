#include "bench/app/SceneWalks.h"

#include <SDL.h>

#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "core/state/BattleWork.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "platform/input/KeyState.h"
#include "shell/MovieName.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tools/demodata/DemoEnding.h"
#include "ui/input/PadButton.h"

namespace benchapp {

namespace {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

// Most frames a walk waits for a scene to show.
constexpr int kWalkSceneLimit = 900;
// Frames a scene runs after it shows, before it is measured: fades,
// slides and the pages' hand-overs settle.
constexpr int kWalkSettleFrames = 40;

// The field's hand-overs the field scripts make on the way through the demo
// game: the name entry of slot 0, a special event (the race), the world.
constexpr int kFieldResultNameEntrySlot0 = 7;
constexpr int kFieldResultSpecialEvent = 10;
constexpr int kFieldResultWorld = 1;
// The race's event word, cleared so that the special event is the race.
constexpr uint32_t kRaceEventWord = 0x2E384;
// The field's leave request for the stall's shop: bit 0x80 with the shop
// number (0) below it, raised by the request flag 0x40.
constexpr int32_t kLeaveForShop = 0x80;
constexpr int32_t kRequestLeave = 0x40;
// Where the field's gate puts the party on the world: the middle of the
// island below its road, facing down.
constexpr int kWorldEntryColumn = 96;
constexpr int kWorldEntryRow = 70;
constexpr int kWorldEntryFacingDown = 1;
// The script variable whose 1 starts the high-speed ending.
constexpr int kEndingVariableInt = 512 + 2 * demoending::kEndingVariable;
// Frames the ending streams before its confirm takes the staff roll.
constexpr int kEndingStreamFrames = 120;
// The gallery's ending row that the settings remember as reached (the
// gallery stays shut until one is).
constexpr int kReachedEndingRow = 8;
// The demo's movie file, as a field script names movie 1.
constexpr const char* kDemoMovieName = "001.dat";
// Pacing the room: frames each way.
constexpr int kPaceFrames = 48;

bool walked(apptest::PadWalk& walk, bool ok, std::string* error) {
    if (!ok) *error = walk.failure();
    return ok;
}

// Holds left (-1) or right (1) alone with the default keys, or neither (0).
void holdSideways(int direction) {
    platform::input::KeyState& keys = platform::input::keyState();
    keys.keyUp(SDL_SCANCODE_A);
    keys.keyUp(SDL_SCANCODE_D);
    if (direction == 0) return;
    keys.setFocused(true);
    if (direction < 0) {
        keys.keyDown(SDL_SCANCODE_A, SDLK_a);
    } else {
        keys.keyDown(SDL_SCANCODE_D, SDLK_d);
    }
}

bool fieldThen(RunningProgram& program, std::string* error, std::initializer_list<apptest::WalkStep> steps) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    return walked(walk, walk.run(steps), error);
}

// From the field, hands the scene flow a field result and waits for scene.
bool fieldResult(RunningProgram& program, std::string* error, int result, int scene) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    SceneFlow::advance(result);
    return walked(walk, walk.run({waitForScene(scene, kWalkSceneLimit), idle(kWalkSettleFrames)}), error);
}

}  // namespace

bool walkToTitleMenu(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    // Decide skips the logo and the movie, then the title's opening; the
    // next opens the menu.
    return walked(walk,
                  walk.run({waitForScene(kSceneLogo, kWalkSceneLimit),
                            tapUntilScene(PadButton::kDecide, kSceneTitle, kWalkSceneLimit), tap(PadButton::kDecide),
                            tap(PadButton::kDecide), idle(kWalkSettleFrames)}),
                  error);
}

bool walkToField(RunningProgram& program, std::string* error) {
    return fieldThen(program, error, {idle(kWalkSettleFrames)});
}

bool walkToStoreRoom(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkSavedGameToCottage(walk, kWalkSceneLimit), error)) return false;
    if (!apptest::walkIntoStoreRoom(walk)) {
        *error = "the store room did not open";
        return false;
    }
    return walked(walk, walk.run({idle(kWalkSettleFrames)}), error);
}

bool walkToFieldMenu(RunningProgram& program, std::string* error) {
    return fieldThen(program, error,
                     {tapUntilScene(PadButton::kY, kSceneMenu, kWalkSceneLimit), idle(kWalkSettleFrames)});
}

bool walkToBattle(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    Battle* battle = apptest::startDemoBattle(walk);
    if (battle == nullptr || battle->scene == nullptr || battle->scene->work == nullptr) {
        *error = "the battle did not open";
        return false;
    }
    // The battle sets itself up (monster scripts, sounds, the menus) until a
    // member's gauge fills; it then waits for the player's command, and the
    // mite acts on its own time.
    const BattleWork& work = *battle->scene->work;
    for (int frame = 0; frame < kWalkSceneLimit; ++frame) {
        if (!walked(walk, walk.run({idle(1)}), error)) return false;
        if (!battleOpen()) break;  // the battle and its work are gone
        if (work.actingMember >= 0 && work.actingMember < SceneBattle::kPartySlots) {
            return walked(walk, walk.run({idle(kWalkSettleFrames)}), error);
        }
    }
    *error = "no member's command was asked for";
    return false;
}

bool walkToShop(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    gameWork->playData.leaveRequest = kLeaveForShop;
    gameWork->playData.fieldRequest |= kRequestLeave;
    return walked(walk, walk.run({waitForScene(kSceneShop, kWalkSceneLimit), idle(kWalkSettleFrames)}), error);
}

bool walkToNameEntry(RunningProgram& program, std::string* error) {
    return fieldResult(program, error, kFieldResultNameEntrySlot0, kSceneNameEntry);
}

bool walkToWorld(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    gameWork->playData.entryX = kWorldEntryColumn;
    gameWork->playData.entryY = kWorldEntryRow;
    gameWork->playData.entryDirection = kWorldEntryFacingDown;
    SceneFlow::advance(kFieldResultWorld);
    // The world fades in over a second.
    return walked(walk, walk.run({waitForScene(kSceneWorld, kWalkSceneLimit), idle(2 * kWalkSettleFrames)}), error);
}

bool walkToRace(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    memoryImage->write16(kRaceEventWord, 0);
    SceneFlow::advance(kFieldResultSpecialEvent);
    return walked(walk, walk.run({waitForScene(kSceneSpecialEvent, kWalkSceneLimit), idle(kWalkSettleFrames)}),
                  error);
}

bool walkToEnding(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    gameWork->playData.vars[kEndingVariableInt] = 1;
    return walked(walk, walk.run({waitForScene(kSceneSpecialEvent, kWalkSceneLimit), idle(kWalkSettleFrames)}),
                  error);
}

bool walkToStaffRoll(RunningProgram& program, std::string* error) {
    if (!walkToEnding(program, error)) return false;
    apptest::PadWalk walk(program.app());
    return walked(walk,
                  walk.run({idle(kEndingStreamFrames), tapUntilScene(PadButton::kDecide, kSceneStaffRoll, kWalkSceneLimit),
                            idle(kWalkSettleFrames)}),
                  error);
}

bool walkToGallery(RunningProgram& program, std::string* error) {
    gameWork->commonData.configData.endingsReached = endingTable[kReachedEndingRow].mask;
    apptest::PadWalk walk(program.app());
    // One row below New Game on the title menu: the gallery.
    return walked(walk,
                  walk.run({waitForScene(kSceneLogo, kWalkSceneLimit),
                            tapUntilScene(PadButton::kDecide, kSceneTitle, kWalkSceneLimit), tap(PadButton::kDecide),
                            tap(PadButton::kDecide), idle(10), tap(PadButton::kDown), tap(PadButton::kDecide),
                            waitForScene(kSceneGallery, kWalkSceneLimit), idle(kWalkSettleFrames)}),
                  error);
}

bool walkToMovie(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    return walked(walk,
                  walk.run({waitForScene(kSceneLogo, kWalkSceneLimit),
                            tapUntilScene(PadButton::kDecide, kSceneDemoMovie, kWalkSceneLimit), idle(10)}),
                  error);
}

namespace {

bool openOver(apptest::PadWalk& walk, std::string* error, int sceneId, int argument, int settleFrames) {
    SceneFlow::pushScene(sceneId, argument);
    if (currentSceneId != sceneId) {
        *error = "the scene did not open";
        return false;
    }
    return walked(walk, walk.run({waitForScene(sceneId, kWalkSceneLimit), idle(settleFrames)}), error);
}

}  // namespace

bool openFromTitle(RunningProgram& program, std::string* error, int sceneId, int argument) {
    if (!walkToTitleMenu(program, error)) return false;
    apptest::PadWalk walk(program.app());
    return openOver(walk, error, sceneId, argument, kWalkSettleFrames);
}

bool openFromField(RunningProgram& program, std::string* error, int sceneId, int argument) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    return openOver(walk, error, sceneId, argument, kWalkSettleFrames);
}

bool openFromFieldAtOnce(RunningProgram& program, std::string* error, int sceneId, int argument) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToField(walk, kWalkSceneLimit), error)) return false;
    SceneFlow::pushScene(sceneId, argument);
    if (currentSceneId == sceneId) return true;
    *error = "the scene did not open";
    return false;
}

bool walkToMovieFile(RunningProgram& program, std::string* error) {
    setMovieName(kDemoMovieName);
    return openFromField(program, error, kSceneMovie, 0);
}

bool walkToOpeningCredits(RunningProgram& program, std::string* error) {
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::walkNewGameToOpening(walk, kWalkSceneLimit), error)) return false;
    return walked(walk,
                  walk.run({waitForScene(kSceneOpeningCredits, kWalkSceneLimit), idle(kWalkSettleFrames)}), error);
}

namespace {

// The title's settings screen, while it is open.
nsMenu::MenuNodeConfigSteam* titleSettings() {
    auto* title = apptest::runningLayer<TitleScene>();
    auto* menu = title != nullptr ? dynamic_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode)) : nullptr;
    return menu != nullptr ? dynamic_cast<nsMenu::MenuNodeConfigSteam*>(menu->getSettingsPage()) : nullptr;
}

// The licence category: the second-to-last of the title's settings.
int licenceCategory(const nsMenu::MenuNodeConfigSteam& settings) {
    return static_cast<int>(settings.categories.size()) - 2;
}

}  // namespace

bool walkToTitleLicencePage(RunningProgram& program, std::string* error) {
    if (!walkToTitleMenu(program, error)) return false;
    apptest::PadWalk walk(program.app());
    if (!walked(walk, apptest::pickTitleEntry(walk, kTitleEntrySettings) && walk.run({idle(kWalkSettleFrames)}),
                error)) {
        return false;
    }
    nsMenu::MenuNodeConfigSteam* settings = titleSettings();
    if (settings == nullptr) {
        *error = "the title's settings screen did not open";
        return false;
    }
    // Down the category list (each category previews its page) to the
    // licences, and decide: the page takes the keys.
    for (size_t taps = 0; taps < settings->categories.size() && settings->shownCategory != licenceCategory(*settings);
         ++taps) {
        if (!walked(walk, walk.run({tap(PadButton::kDown)}), error)) return false;
    }
    if (!walked(walk, walk.run({tap(PadButton::kDecide), idle(kWalkSettleFrames)}), error)) return false;
    if (!titleLicencePageEntered()) {
        *error = "the licence page was not entered";
        return false;
    }
    return true;
}

bool titleLicencePageEntered() {
    const nsMenu::MenuNodeConfigSteam* settings = titleSettings();
    return settings != nullptr && !settings->categoryListActive &&
           settings->shownCategory == licenceCategory(*settings) && settings->licenceView != nullptr;
}

int enteredLicenceText() { return titleLicencePageEntered() ? titleSettings()->licenceIndex : -1; }

void turnTheLicencePage(int frame) { holdSideways(frame < 0 ? 0 : frame % 2 == 0 ? 1 : -1); }

bool battleOpen() {
    const FieldContext* field = apptest::demoBattleField();
    return field != nullptr && field->battle != nullptr;
}

const BattleWork* battleWork() {
    const FieldContext* field = apptest::demoBattleField();
    const auto* battle = field != nullptr ? dynamic_cast<const Battle*>(field->battle) : nullptr;
    return battle != nullptr && battle->scene != nullptr ? battle->scene->work : nullptr;
}

void paceTheRoom(int frame) {
    if (frame >= 0 && frame % kPaceFrames != 0) return;  // held as it is
    holdSideways(frame < 0 ? 0 : (frame / kPaceFrames) % 2 == 0 ? -1 : 1);
}

}  // namespace benchapp
