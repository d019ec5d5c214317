// Scene 6: the window resolution of the next start. An automatic choice and
// eight fixed resolutions; choosing a row other than the current one stores
// its value under "resolution", shows a notice and ends the program when the
// notice is confirmed. Cancel or the return button reports -1.
#pragma once

#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "ui/menu/InputManager.h"

namespace nsMenu {
class CustomButton;
}

// The row text of a resolution from the format line: the first four integer
// conversions (%d, %i or %u, with any flags and width) become width, height,
// aspect width and aspect height in that order, "%%" becomes "%", and
// everything else, further conversions included, stays as written. The text
// never reaches a printf-style formatter.
std::string formatResolutionRow(const std::string& format, int width, int height, int aspectWidth,
                                int aspectHeight);

class ResolutionScene : public cocos2d::Layer {
public:
    struct Row {
        int width;
        int height;
        int aspectWidth;
        int aspectHeight;
        int value;  // stored under "resolution"
    };
    static constexpr int kRowCount = 9;
    // Rows 1-8; row 0 is the automatic choice, value 0.
    static const Row kResolutionRows[kRowCount - 1];
    // Stored values from 0 to this are honoured; others count as 0.
    static constexpr int kLargestStoredValue = 17;

    static ResolutionScene* create();
    bool init() override;

    void buildList(cocos2d::Node* fitLayer);
    void onMenuEvent(nsMenu::nsInput::EventType type, int value);
    void showRestartNotice(cocos2d::Node* fitLayer);

    // The value of a row (0 for row 0), -1 outside 0-8.
    static int valueOfRow(int row);
    // The row holding value, -1 when none does.
    static int rowOfValue(int value);

    int getStoredResolution() const { return storedResolution; }
    cocos2d::Node* getFitLayer() const { return fitLayer_; }
    nsMenu::nsInput::Manager* getManager() const { return manager_; }
    const std::vector<nsMenu::CustomButton*>& getRowButtons() const { return rowButtons_; }

private:
    int storedResolution = 0;
    cocos2d::Node* fitLayer_ = nullptr;
    nsMenu::nsInput::Manager* manager_ = nullptr;
    std::vector<nsMenu::CustomButton*> rowButtons_;
};
