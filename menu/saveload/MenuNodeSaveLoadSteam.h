// The save and load page of the classic interface (and of the title's load
// and resume in both interfaces): a short list of slot rows with a finger
// cursor, the party frames and a summary panel of the slot under the
// cursor, a message window, and a slide between the list and the confirm
// during which no input is taken. While the confirm is open its windows lie
// over the list's place, and the list is hidden: the windows let a little of
// what lies under them through, and the list's rows would read through them.
#pragma once

#include <vector>

#include "menu/saveload/SaveLoadPage.h"

namespace cocos2d::ui {
class ScrollView;
}

namespace nsMenu {

class MenuNodeSaveLoadSteam : public SaveLoadPage {
public:
    // Seconds of each move of a slide.
    static constexpr float kSlideSeconds = 0.15f;

    MenuNodeSaveLoadSteam() = default;

    // Slides the confirm in (open) or out; nothing while a slide runs.
    void slideConfirm(bool open);
    // The summary panel of a slot: era, play time and gold.
    void drawSummaryPanel(int index);

    cocos2d::Node* messageWindow = nullptr;
    std::vector<CustomButton*> rows;
    bool animating = false;
    cocos2d::ui::ScrollView* listView = nullptr;
    // The list's scroll bar beside listView.
    cocos2d::Node* listScrollBar = nullptr;
    CustomButton* slideRow = nullptr;

protected:
    bool isClassic() const override { return true; }
    StatusBar* createStatusBar(const std::string& title, bool withClose) override;
    void buildInitialLayout() override;
    void openConfirm(int index) override;
    void closeConfirm() override { slideConfirm(false); }
    void showMessage(const std::string& text) override;
    void showParty(int index) override;
    void onRowAccepted(int index) override;
    void onRowShown(int index, bool scroll) override;
    void onConfirmDismissed(bool fromButton) override;
    void holdBusyManager(nsInput::Manager*) override {}
    void releaseBusyManager(nsInput::Manager* manager) override;
    void finishSlotSave(int index, const std::function<void()>& finish) override;
    void refreshRow(int index) override;

private:
    void buildSlotList();
    CustomButton* createSlotRow(cocos2d::Node* parent, int index, int rowPosition, bool inList);
    void drawRow(cocos2d::Node* look, int index, bool inList);
    void finishSlideOut();
    // Shows or hides the list (its view and scroll bar), left where it is.
    void setListShown(bool shown);
    int showMessageLines(const std::string& text);
    cocos2d::Node* messageWindows = nullptr;
    cocos2d::Node* summaryPanel = nullptr;
};

}  // namespace nsMenu
