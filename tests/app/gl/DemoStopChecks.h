// What the player should see at the demo game's later stops, as checks the
// display walks and the play-through can call where they stop: the ending's
// picture, the staff roll's credits and music, the clear-result questions'
// buttons, a save page's clear record, the title's name and the race's
// river. Each returns true when the stop looks right, else false with
// `why` set to what was wrong.
#pragma once

#include <string>

#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "menu/saveload/SaveLoadHost.h"
#include "menu/saveload/SaveLoadPage.h"
#include "menu/saveload/SaveLoadRules.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tools/demodata/DemoEnding.h"

namespace apptest {

// A picture with fewer colours than this reads as blank or a flat field.
constexpr int kStopFewColours = 3;

inline bool failWith(std::string* why, const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
}

// The screen is not one flat colour: something is drawn, not a black wait.
inline bool screenShowsAPicture(cocos2d::Image* shot, std::string* why) {
    if (shot == nullptr) return failWith(why, "no picture of the screen");
    if (shotColourCount(shot) < kStopFewColours) return failWith(why, "the screen is one flat colour");
    return true;
}

// The staff roll names the team (no stand-in names) and its music loaded.
inline bool staffRollNamesTheTeam(std::string* why) {
    for (const char* name : {"Maren Oakes", "Tobin Reyes", "Cal Whitfield"}) {
        if (labelsReading(name).empty()) return failWith(why, std::string("the roll does not name ") + name);
    }
    if (sceneShowsTextContaining("Demo Name")) return failWith(why, "the roll shows a stand-in name");
    const SoundPort* port = soundPort();
    if (port == nullptr) return failWith(why, "the game has no sound port");
    const SoundFile* music = port->bgmSoundFiles[demoending::kStaffRollMusic];
    if (music == nullptr || music->data == nullptr) return failWith(why, "the staff roll's music did not load");
    return true;
}

// The running scene's yes/no question: two buttons, each carrying its own
// label inside it, the focus frame on the focused one only.
inline bool yesNoButtonsLookRight(const std::string& yes, const std::string& no, int focused, std::string* why) {
    const std::vector<nsMenu::CustomButton*> buttons = sceneButtons();
    nsMenu::CustomButton* pair[2] = {nullptr, nullptr};
    for (nsMenu::CustomButton* b : buttons) {
        if (pair[0] == nullptr && !labelsReading(yes, b).empty()) pair[0] = b;
        else if (pair[1] == nullptr && !labelsReading(no, b).empty()) pair[1] = b;
    }
    if (pair[0] == nullptr || pair[1] == nullptr) return failWith(why, "the question has no yes and no buttons");
    if (!buttonCarriesLabel(pair[0], yes)) return failWith(why, "the yes label lies outside its button");
    if (!buttonCarriesLabel(pair[1], no)) return failWith(why, "the no label lies outside its button");
    if (!focusFrameOn(pair[focused])) return failWith(why, "the focus frame is not on the focused button");
    if (pair[1 - focused]->focusHighlight != nullptr && pair[1 - focused]->focusHighlight->isVisible()) {
        return failWith(why, "the other button shows a focus frame too");
    }
    return true;
}

// The running save or load page shows `slot` as a fresh clear result: the
// new game's name and the clears it keeps, not a game at its start.
inline bool pageShowsFreshClear(int slot, int clears, std::string* why) {
    auto* host = runningLayer<SaveLoadHost>();
    if (host == nullptr || host->page == nullptr) return failWith(why, "no save or load page");
    const nsMenu::SaveLoadPage& page = *host->page;
    if (slot < 0 || static_cast<size_t>(slot) >= page.summaries.size()) return failWith(why, "no such slot");
    if (!page.summaries[static_cast<size_t>(slot)].isFreshClearResult()) {
        return failWith(why, "the slot does not hold a fresh clear result");
    }
    if (labelsReading(nsMenu::clearResultSlotText()).empty()) return failWith(why, "the slot is not named a new game");
    if (labelsReading(nsMenu::clearCountText(clears)).empty()) return failWith(why, "the clears are not shown");
    return true;
}

}  // namespace apptest
