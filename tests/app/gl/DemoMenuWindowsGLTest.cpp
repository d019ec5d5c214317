// Every window of the in-game menu on the demo data, in both looks: with
// the party of two, a tonic and a spare weapon in the bag and a tech to
// use, the walk opens each page of the top page and the windows opened on
// it (the equipment's weapons, the item and tech targets, the party's pick,
// the settings' pages and questions, Save and Quit) and checks at each stop
// that the labels lie inside their windows and that the windows the page
// lays out apart stay apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "menu/pages/TopPageCommands.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/WindowLayoutChecks.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::WalkStep;
using apptest::WindowRules;

constexpr int kMenuWindowsLimit = 900;
// Frames for the pages' hand-overs, the classic slides and a help line's
// first words.
constexpr int kMenuWindowsSettle = 30;
// Frames a help line may take to come out (30 letters a second).
constexpr int kMenuWindowsHelpFrames = 600;
// Frames for a sub-page of the standard settings to slide in (0.75 s).
constexpr int kMenuWindowsSlide = 60;
// The demo game's party (Pell and Dov), the Mint Tonic, the spare Ash
// Cudgel and the techs Pell has learned.
constexpr int kMenuWindowsHero = 0;
constexpr int kMenuWindowsFriend = 1;
constexpr int32_t kMenuWindowsPartyMask = 0xC0;
constexpr int32_t kMenuWindowsTonic = 0x4001;
constexpr int32_t kMenuWindowsAshCudgel = 0x0002;
constexpr int kMenuWindowsItemsSlot = 259;
constexpr int kMenuWindowsLearnedWord = 7;
constexpr int32_t kMenuWindowsFirstTwoTechs = 0xC0;
constexpr int32_t kMenuWindowsMp = 20;
constexpr int32_t kMenuWindowsHurtHp = 40;
// Play variable of the members who cannot leave their slot.
constexpr int kMenuWindowsFixedVar = 479;

// Pell and Dov (hurt), a tonic and the cudgel in the bag, Pell's techs.
void setUpMenuParty() {
    CommonData& common = gameWork->commonData;
    gameWork->playData.partyOrder[0] = kMenuWindowsHero;
    gameWork->playData.partyOrder[1] = kMenuWindowsFriend;
    common.names.characterMask() = kMenuWindowsPartyMask;
    for (int c : {kMenuWindowsHero, kMenuWindowsFriend}) {
        common.characters[c].maxHp() = 100;
        common.characters[c].hp() = 100;
        common.characters[c].maxMp() = kMenuWindowsMp;
        common.characters[c].mp() = kMenuWindowsMp;
    }
    common.characters[kMenuWindowsFriend].hp() = kMenuWindowsHurtHp;
    common.inventory[kMenuWindowsItemsSlot] = {kMenuWindowsTonic, 1, 0};
    common.inventory[0] = {kMenuWindowsAshCudgel, 1, 0};
    common.startRecord[kMenuWindowsLearnedWord] = kMenuWindowsFirstTwoTechs;
    gameWork->playData.vars[kMenuWindowsFixedVar] = 0;
}

// A stop: the top page's command opened (none: the top page itself), then
// the steps on its page; what the screen promises; cancels lead back to
// the top page afterwards.
constexpr int kOnTopPage = -1;
struct MenuStop {
    std::string name;
    int command;
    std::vector<WalkStep> steps;
    WindowRules rules;
};

const WalkStep kDecide = tap(PadButton::kDecide);
const WalkStep kDown = tap(PadButton::kDown);
const WalkStep kSettle = idle(kMenuWindowsSettle);

// The pages that both looks share and those of one look, with what each
// promises: the classic pages write every text on a window, except the
// settings, which show their values under the bars; a window opened over
// its page (an editor, a question) does not keep apart from the page's.
std::vector<MenuStop> menuStops(bool classic) {
    const WindowRules page{classic, true};
    const WindowRules settings{false, true};
    const WindowRules over{classic, false};
    std::vector<MenuStop> stops = {
        {"top", kOnTopPage, {}, page},
        {"equipment", nsMenu::kCommandEquipment, {}, page},
        {"items", nsMenu::kCommandItems, {}, page},
        {"techs", nsMenu::kCommandTechs, {}, page},
        {"party", nsMenu::kCommandPartyOrder, {}, page},
        {"party-pick", nsMenu::kCommandPartyOrder, {kDecide, kSettle}, page},
        {"settings", nsMenu::kCommandSettings, {}, settings},
        {"save-and-quit", nsMenu::kCommandSaveAndQuit, {}, over},
    };
    if (classic) {
        const WalkStep nextCategory = tap(PadButton::kR);
        const std::vector<MenuStop> more = {
            {"equipment-editor", nsMenu::kCommandEquipment, {kDecide, kSettle}, over},
            {"equipment-weapons", nsMenu::kCommandEquipment, {kDecide, kSettle, kDecide, kSettle}, over},
            {"items-grid", nsMenu::kCommandItems, {kDecide, kSettle}, page},
            // A cell is picked by a decide and used by a second one.
            {"items-target", nsMenu::kCommandItems, {kDecide, kSettle, kDecide, kDecide, kSettle}, over},
            {"items-weapon-info",
             nsMenu::kCommandItems,
             {kDecide, kSettle, nextCategory, kSettle, kDecide, kDecide, kSettle},
             over},
            {"techs-list", nsMenu::kCommandTechs, {kDecide, kSettle}, page},
            {"techs-target", nsMenu::kCommandTechs, {kDecide, kSettle, kDecide, kSettle}, page},
            {"settings-sound", nsMenu::kCommandSettings, {kDown, kSettle}, settings},
            {"settings-pictures", nsMenu::kCommandSettings, {kDown, kDown, kSettle}, settings},
            {"settings-controls", nsMenu::kCommandSettings, {kDown, kDown, kDown, kSettle}, settings},
            {"settings-defaults", nsMenu::kCommandSettings, {kDown, kDown, kDown, kDown, kDecide, kSettle}, over},
            {"settings-quit", nsMenu::kCommandSettings, {kDown, kDown, kDown, kDown, kDown, kDecide, kSettle}, over},
        };
        stops.insert(stops.end(), more.begin(), more.end());
    } else {
        // A sub-page slides in for 0.75 s.
        const WalkStep nextPage = tap(PadButton::kR);
        const WalkStep slide = idle(kMenuWindowsSlide);
        const std::vector<MenuStop> more = {
            {"equipment-weapons", nsMenu::kCommandEquipment, {kDecide, kSettle}, page},
            {"items-target", nsMenu::kCommandItems, {kDecide, kSettle}, page},
            {"techs-target", nsMenu::kCommandTechs, {kDecide, kSettle}, page},
            {"settings-2", nsMenu::kCommandSettings, {nextPage, slide}, settings},
            {"settings-3", nsMenu::kCommandSettings, {nextPage, slide, nextPage, slide}, settings},
            {"settings-4", nsMenu::kCommandSettings, {nextPage, slide, nextPage, slide, nextPage, slide}, settings},
        };
        stops.insert(stops.end(), more.begin(), more.end());
    }
    return stops;
}

class DemoMenuWindowsGLTest : public apptest::DemoGameTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoGameTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(startProgram());
        startWalk();
        ASSERT_TRUE(apptest::walkSavedGameToCottage(*walk, kMenuWindowsLimit)) << walk->failure();
        ASSERT_NE(gameWork, nullptr);
    }
};

TEST_P(DemoMenuWindowsGLTest, EveryWindowHoldsItsTextsAndStaysApart) {
    const bool classic = GetParam();
    const std::string look = classic ? "classic-" : "standard-";
    setUpMenuParty();
    gameWork->optionData.classicUi = classic ? 1 : 0;
    ASSERT_TRUE(apptest::openGameMenu(*walk) && walk->run({kSettle})) << walk->failure();
    for (const MenuStop& stop : menuStops(classic)) {
        const std::string name = look + stop.name;
        if (stop.command != kOnTopPage) {
            ASSERT_TRUE(apptest::openTopCommand(*walk, stop.command, kMenuWindowsSettle)) << name << ": "
                                                                                          << walk->failure();
        }
        ASSERT_TRUE(walk->run(stop.steps)) << name << ": " << walk->failure();
        ASSERT_TRUE(apptest::idleUntil(*walk, [] { return !apptest::helpLineComingOut(); }, kMenuWindowsHelpFrames))
            << name << ": the help line never came out whole";
        apptest::expectWindowLayout(name, stop.rules);
        ASSERT_TRUE(apptest::backToTopPage(*walk, kMenuWindowsSettle)) << name << ": " << walk->failure();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLooks, DemoMenuWindowsGLTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Classic" : "Standard");
                         });

}  // namespace
