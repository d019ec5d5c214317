// The last stage of the title screen: a vertical menu of up to seven entries
// (continue from the autosave, new game, load, New Game+, gallery, settings,
// quit) with a footer, the settings page and the quit question opened from
// it. Entries that leave the title report to the scene flow and end the
// menu's input for good. A save slot whose file does not load is kept aside
// as the menu opens, and a notice over the menu says so until a button
// closes it.
#pragma once

#include <string>
#include <vector>

#include "app/title/TitleScene.h"
#include "menu/saveload/SaveSlotSummary.h"

namespace cocos2d {
class Node;
}
namespace nsMenu {
class CustomButton;
namespace nsInput {
class Manager;
}
}  // namespace nsMenu

// Entry ids of the title menu (also its focus-state ids).
enum TitleMenuEntry : int {
    kTitleEntryResume = 0,
    kTitleEntryNewGame = 1,
    kTitleEntryLoad = 2,
    kTitleEntryNewGamePlus = 3,
    kTitleEntryGallery = 4,
    kTitleEntrySettings = 5,
    kTitleEntryQuit = 6,
    kTitleEntryCount = 7,
};

// What the entries' visibility and the first focus depend on.
struct TitleMenuFacts {
    bool autoSaveExists = false;  // slot 20 holds a save that loads
    bool slotSaveExists = false;  // a save file of any slot 0 to 19
    bool cleared = false;         // the common data's working copy of the cleared flag
    int lastSavedSlot = 0;        // of the settings record
};

// From the save files and the game-work object.
TitleMenuFacts currentTitleMenuFacts();
bool isTitleEntryShown(int id, const TitleMenuFacts& facts);
int titleFirstFocus(const TitleMenuFacts& facts);

// A title menu button: transparent 110 x 18 normal and pressed nodes, the
// "title/Cursor" highlight left of it and a shadowed label of size 14.
nsMenu::CustomButton* createTitleButton(const std::string& text);

class TitleMenuMode : public TitleScene::Mode {
public:
    using TitleScene::Mode::Mode;
    ~TitleMenuMode() override;

    void enter() override;
    void update(float) override {}
    void leave() override;

    // Builds the buttons, their focus states and the menu's manager.
    void buildMenu();
    // The action of an entry; true when the menu leaves the title.
    bool onItem(int id);
    void openSettings();
    void openQuitQuestion();
    // The notice of the slots kept aside (at most a few named, then how many
    // more), closed by decide or cancel.
    void openKeptAsideNotice(const std::vector<nsMenu::KeptAsideSlot>& kept);

    cocos2d::Node* getContainer() const { return container; }
    nsMenu::nsInput::Manager* getManager() const { return manager; }
    nsMenu::CustomButton* getButton(int id) const;
    cocos2d::Node* getQuestion() const { return question; }
    cocos2d::Node* getSettingsPage() const { return settingsPage; }
    nsMenu::nsInput::Manager* getQuestionManager() const { return questionManager; }
    cocos2d::Node* getNotice() const { return notice; }

private:
    void dropContainer();
    void closeQuestion();
    void closeNotice();
    // The shade, the touch-swallowing backdrop and a box of text over the
    // menu, on a new node over the menu; null when it cannot be built.
    cocos2d::Node* addModalBox(const std::string& text, bool small, cocos2d::Node** box);

    cocos2d::Node* container = nullptr;  // retained while held
    nsMenu::nsInput::Manager* manager = nullptr;
    nsMenu::CustomButton* buttons[kTitleEntryCount] = {};
    cocos2d::Node* settingsPage = nullptr;
    cocos2d::Node* question = nullptr;
    nsMenu::nsInput::Manager* questionManager = nullptr;
    cocos2d::Node* notice = nullptr;
    nsMenu::nsInput::Manager* noticeManager = nullptr;
};
