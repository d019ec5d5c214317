// The settings screen of the standard interface: four sheets of option rows
// switched with a dot pager (L, R, a swipe or a dot), the reset and quit
// buttons under every sheet, and a status bar with Return (result 0) and
// Close (result 1).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menu/settings/ConfigOptionRow.h"
#include "menu/settings/ConfigTargets.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

class KeyboardPort;

namespace nsMenu {

class ConfigPager;
class CustomButton;
class StatusBar;

class MenuNodeConfig : public MenuNodeBase {
public:
    // Seconds the input stays locked while the pager slides a sheet in.
    static constexpr float kPageLockSeconds = 0.375f;

    MenuNodeConfig();
    ~MenuNodeConfig() override;

    bool init() override;
    // The capture poll of the pad and keyboard sub-pages, every frame.
    void update(float dt) override;

    // The pager's sheet builder: the sheet of index (wrapping), input locked
    // while it slides in.
    cocos2d::Node* changePage(int index);
    // index held to the row's values; false when the row already shows it,
    // else stored, the sheet refreshed and true.
    bool setOptionValue(int page, int row, int index);
    // The enabled and shown state of every widget of the shown sheet with
    // focusedRow focused (-1 none; 1001 and 1002 the buttons under it), and
    // the status bar's help line.
    void refreshPage(int page, int focusedRow);
    // Every setting back to its default ("common.bin" written), then the
    // sheet re-read.
    void resetToDefaults();
    void openResetDialog();
    void openQuitDialog();

    // The widgets of one row: the row button, value buttons 1 and 2 (a
    // stepper has one) and the stepper's arrows.
    struct RowWidgets {
        CustomButton* rowButton = nullptr;
        std::array<CustomButton*, 2> values{};
        std::array<CustomButton*, 2> arrows{};
    };

    std::vector<std::vector<ConfigOptionRow>> pages;
    int currentPage = 0;
    int describedRow = -1;
    std::vector<RowWidgets> rowWidgets;  // of the sheet shown
    nsInput::Manager* pageManager = nullptr;
    ConfigPager* pager = nullptr;
    StatusBar* statusBar = nullptr;
    CustomButton* resetButton = nullptr;
    CustomButton* quitButton = nullptr;
    cocos2d::Node* dialog = nullptr;
    ConfigCapture capture;
    // The key binding window's key names, read at its first opening.
    std::vector<std::string> keyNames;
    // Where the capture poll reads the keys; the platform's by default.
    KeyboardPort* keyboard = nullptr;
    ConfigTargets targets;
    // Opens the pad window (0) or the keyboard window (1) of the controls
    // row with the sheet's input paused (the controls windows; a test may
    // put its own here).
    std::function<void(MenuNodeConfig*, int)> openSubPage;

private:
    void buildPages();
    void showFirstPage();
    cocos2d::Node* buildPageNode(int page);
    void buildRowWidgets(int page, cocos2d::Node* node);
    void buildFocusGraph(int page, cocos2d::Node* node);
    void onInput(nsInput::EventType type, int id);
    void onRowButtonClicked(int row);
    void onArrowClicked(int row, int arrow);
    void closeResetDialog(bool yes);
    void closeQuitDialog(bool yes);
    void closeDialog();
    void report(int result);
};

}  // namespace nsMenu
