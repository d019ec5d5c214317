// The settings screen of the classic interface, opened from the in-game
// menu (fromTitle 0) and from the title menu (fromTitle 1): a category list
// at the left and the page of the focused category beside it. A category is
// previewed while the list has the input and entered with decide. From the
// title the screen also holds the display settings (screen mode and window
// size, used at the next start) and the licence texts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menu/settings/ConfigDisplayRows.h"
#include "menu/settings/ConfigOptionEntry.h"
#include "menu/settings/ConfigOptionRow.h"
#include "menu/settings/ConfigTargets.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"
#include "ui/widgets/LineScrollView.h"
#include "ui/widgets/WrappedTextLabels.h"

class KeyboardPort;

namespace cocos2d {
class Label;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace cocos2d

namespace nsMenu {

class CustomButton;
class StatusBar;

class MenuNodeConfigSteam : public MenuNodeBase {
public:
    // The number of licence texts, whatever files exist.
    static constexpr int kLicenceCount = 17;
    // Points of the licence texts' letters.
    static constexpr float kLicenceTextFontSize = 10.0f;
    // The licence texts' view: its width wraps the text.
    static constexpr float kLicenceViewWidth = 284.0f;
    static constexpr float kLicenceViewHeight = 220.0f;

    // fromTitle: 1 when opened from the title menu, 0 from the in-game menu.
    explicit MenuNodeConfigSteam(int fromTitle);
    ~MenuNodeConfigSteam() override;

    bool init() override;
    // The capture poll of the pad and keyboard windows, only while the
    // program's window is the active one.
    void update(float dt) override;

    int getFromTitle() const { return fromTitle; }

    // Replaces the page beside the list by the page of category n (nothing
    // for a category without rows).
    void showCategory(int n);
    void onCategoryInput(nsInput::EventType type, int id);
    void onPageInput(nsInput::EventType type, int id);
    void moveFinger();
    void updateHelpText();
    // Every setting back to its default ("common.bin" written), the page
    // shown re-read.
    void resetToDefaults();
    void openResetDialog();
    void openQuitDialog();
    // From the title: leaves (result 0) when the display settings are as
    // they were at entry, else shows the restart notice.
    void leaveTitleSettings();
    // The window listing the resolutions of the display page.
    void openResolutionList();
    void onResolutionListInput(nsInput::EventType type, int id);
    void onResolutionListScrolled();
    // The licence page with text i (0-16), or a new text on the page shown.
    void showLicence(int i);
    void onLicenceInput(nsInput::EventType type, int id);
    // The keyboard window's capture ends: its result taken, input back.
    void finishKeyCapture();

    int fromTitle;
    std::vector<std::vector<ConfigOptionEntry>> pages;
    std::vector<ConfigCategory> categories;
    bool categoryListActive = true;
    cocos2d::Node* root = nullptr;
    StatusBar* statusBar = nullptr;
    cocos2d::Sprite* finger = nullptr;
    nsInput::Manager* categoryManager = nullptr;
    cocos2d::Node* categoryPageNode = nullptr;
    std::vector<nsInput::Manager*> pageManagers;
    int lastPageFocus = 0;
    int shownCategory = 0;
    DisplaySettingsAtOpen atOpen;  // the display settings when the lists were built
    int controlsCategory = 0;

    // The page shown: its rows, back button, value labels and arrows (one
    // per row with values, in row order).
    struct ShownPage {
        std::vector<ConfigOptionEntry> rows;
        CustomButton* backButton = nullptr;
        std::vector<cocos2d::Label*> valueLabels;
        std::vector<std::array<CustomButton*, 2>> arrows;
    };
    ShownPage shown;

    // The resolution list window.
    cocos2d::Node* resolutionWindow = nullptr;
    cocos2d::ui::ScrollView* resolutionListView = nullptr;
    nsInput::Manager* resolutionManager = nullptr;
    std::vector<CustomButton*> resolutionRows;

    // The licence page.
    int licenceIndex = 0;
    int licenceScrollY = 1;  // 1: no position saved
    LineScrollView* licenceView = nullptr;
    cocos2d::Node* licenceScrollBar = nullptr;
    cocos2d::Label* licenceTitle = nullptr;
    std::array<CustomButton*, 2> licenceArrows{};
    // Each licence text as it was laid out when last shown: a page turn, or
    // the page shown again, lays out only a text not shown before.
    WrappedTextLabels licenceTexts{kLicenceCount, kLicenceTextFontSize};

    cocos2d::Node* dialog = nullptr;
    ConfigCapture capture;
    // The key binding window's key names, read at its first opening.
    std::vector<std::string> keyNames;
    KeyboardPort* keyboard = nullptr;
    ConfigTargets targets;
    // Opens the pad window (0) or the keyboard window (1) of the controls
    // category with the page's input paused; while empty a decide there only
    // plays the sound and gives the input back.
    std::function<void(MenuNodeConfigSteam*, int)> openControlsWindow;

private:
    void buildCategories();
    void buildCategoryList();
    void stepValue(size_t row, int delta);
    void removeBackButton();
    void returnToList();
    void refreshLicenceArrows();
    void report(int result);
};

// "license_001.txt" for index 0 up to "license_017.txt".
std::string licenceFileName(int index);

}  // namespace nsMenu
