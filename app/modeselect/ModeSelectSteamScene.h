// The new-game mode select with the classic interface: one page with the
// battle mode, graphic mode and interface look as rows whose values change
// with left and right arrows (each change stored at once), and an OK button.
// OK reports 10 (straight to the field), cancel -1.
//
// Focus ids: row r's left arrow 10 r, its right arrow 10 r + 1, OK 30.
#pragma once

#include <vector>

#include "engine/2d/Layer.h"
#include "menu/settings/ConfigOptionEntry.h"
#include "ui/menu/InputManager.h"

namespace nsMenu {
class CustomButton;
class StatusBar;
}  // namespace nsMenu

class ModeSelectSteamScene : public cocos2d::Layer {
public:
    static constexpr int kRowCount = 3;
    static constexpr int kOkId = 10 * kRowCount;

    static ModeSelectSteamScene* create();
    ~ModeSelectSteamScene() override;
    bool init() override;

    void buildPage(cocos2d::Node* content);
    void onMenuEvent(nsMenu::nsInput::EventType type, int value);
    void placeFinger();
    void showHelp();

    const std::vector<ConfigOptionEntry>& getEntries() const { return entries; }
    int getFocusId() const { return focusId; }
    nsMenu::nsInput::Manager* getManager() const { return managers.empty() ? nullptr : managers.front(); }
    nsMenu::StatusBar* getStatusBar() const { return statusBar; }
    cocos2d::Node* getFinger() const { return finger; }
    // The arrow of row r, column c (0 left, 1 right), and the OK button.
    nsMenu::CustomButton* getArrow(int row, int column) const;
    nsMenu::CustomButton* getOkButton() const { return okButton_; }
    cocos2d::Node* getValueLabel(int row) const;

private:
    // The current value of row, read through its getter.
    int valueOf(int row) const;
    // Stores v through the row's setter and shows its caption.
    void applyValue(int row, int v);
    // Shows or hides the row's arrows by its limits.
    void updateArrows(int row);

    std::vector<ConfigOptionEntry> entries;
    int focusId = 0;
    std::vector<nsMenu::nsInput::Manager*> managers;
    nsMenu::StatusBar* statusBar = nullptr;
    cocos2d::Node* finger = nullptr;
    std::vector<cocos2d::Node*> valueLabels_;
    std::vector<nsMenu::CustomButton*> arrows_;  // 2 per row
    nsMenu::CustomButton* okButton_ = nullptr;
};
