// The save and load page of the standard interface: a scrolling list of
// the twenty slots with chapter, era, party icons and play time per row, the
// three party frames of the slot under the cursor, and a question with two
// buttons in place of the list while a slot is confirmed.
#pragma once

#include "menu/saveload/SaveLoadPage.h"

namespace cocos2d::ui {
class ScrollView;
}

namespace nsMenu {

class MenuNodeSaveLoad : public SaveLoadPage {
public:
    MenuNodeSaveLoad() = default;

    cocos2d::ui::ScrollView* listView = nullptr;

protected:
    bool isClassic() const override { return false; }
    StatusBar* createStatusBar(const std::string& title, bool withClose) override;
    void buildInitialLayout() override;
    void openConfirm(int index) override;
    void closeConfirm() override;
    void showMessage(const std::string& text) override;
    void showParty(int index) override;
    void onRowShown(int index, bool scroll) override;
    void finishSlotSave(int index, const std::function<void()>& finish) override;
    void refreshRow(int) override {}  // the list is rebuilt whenever it comes back

private:
    void buildSlotList();
    CustomButton* createSlotRow(int index);
};

}  // namespace nsMenu
