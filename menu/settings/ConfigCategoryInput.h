// What the classic settings screen's category list does with one input
// event, and where its finger points: the rules of the list as data, so the
// screen only carries them out.
#pragma once

#include <vector>

#include "menu/settings/ConfigOptionEntry.h"
#include "ui/menu/InputManager.h"

namespace nsMenu {

enum class CategoryAction {
    None,             // ignored
    ShowCategory,     // the focus moved: show that category's page
    EnterCategory,    // the page takes the input
    OpenResetDialog,  // one frame later, category input paused
    OpenQuitDialog,   // one frame later, category input paused
    LeaveTitleSettings,  // one frame later: compare the display settings and leave
    RestartNotice,    // the display settings changed: the program must restart
    ReportLeave,      // report 0 to the host
};

struct CategoryDecision {
    CategoryAction action = CategoryAction::None;
    int entry = -1;                  // the category concerned
    bool playSound = false;          // the menu sound
    bool moveFocus = false;          // the list's focus goes to entry
    bool resetLicenceScroll = false; // a newly shown licence page starts at its top
    bool refreshFingerAndHelp = false;
};

struct CategoryListState {
    int count = 0;         // categories in the list
    bool fromTitle = false;
    bool listActive = true;
    int focus = 0;         // the list's focused entry
};

// displayChanged is asked only for a cancel from the title.
CategoryDecision decideCategoryInput(const CategoryListState& list, nsInput::EventType event, int id,
                                     bool displayChanged);

// The finger's y in the category window while the list is active.
float categoryFingerY(const CategoryListState& list);
// The finger's y beside the row of pageFocus (10 x row + widget) of rows;
// false when that row does not exist (the finger stays).
bool rowFingerY(const std::vector<ConfigOptionEntry>& rows, int pageFocus, float& y);

}  // namespace nsMenu
