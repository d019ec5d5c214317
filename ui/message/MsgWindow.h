// The message window of the field: a 480 x 83 frame at the top or the bottom
// of the screen that reveals a prepared message at 30 characters a second,
// up to four lines a page, pauses where the text asks, waits for the player
// between pages and offers choices. The field opens it for each message
// request in the play data, waits until `opened` is 0 and reads the answer
// (`choiceBase` + `choiceCursor`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "ui/message/MsgMarkup.h"

namespace cocos2d {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Menu;
class MenuItemToggle;
class Node;
class Sprite;
class Touch;
}  // namespace cocos2d

// The reveal's states.
enum MsgRevealState : int {
    kMsgRevealing = 0,
    kMsgWaitingForPage = 1,
    kMsgRevealingFast = 2,
    kMsgTurnPageNext = 3,
    kMsgChoosing = 4,
};

class MsgWindow : public cocos2d::Layer {
public:
    static constexpr int kPageLines = 4;
    static constexpr int kPlacementTop = 1;
    static constexpr int kPlacementBottom = 2;

    static MsgWindow* create();
    bool init() override;
    ~MsgWindow() override;

    // Opens at placement (1 top, 2 bottom) with the message the play data
    // requests; restarts a window that is still closing.
    void open(int placement);
    // Removes the choices and plays the closing animation; `choiceCursor`
    // keeps its value for the field.
    void close();
    // Stores placement; moves the frame and the choices for 1 and 2 only.
    void setPlacement(int placement);
    void update(float dt) override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    // Reads the request, resolves the markup into lines, flags and waits,
    // resets the reveal and shows the first (empty) page.
    void prepareMessage();
    // The glyph text of the face button assigned to mask ("[A]" when no
    // assignment holds it).
    static std::string buttonGlyphText(uint32_t mask);
    // Places the page's labels (centred when its first line asks) and empties them.
    void showPage();
    void updateChoiceCursor();

    cocos2d::Sprite* windowSprite = nullptr;
    cocos2d::Sprite* cursorSprite = nullptr;
    cocos2d::Label* lineLabels[kPageLines] = {};
    cocos2d::Menu* choiceMenu = nullptr;
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
    std::vector<cocos2d::MenuItemToggle*> choiceItems;  // retained
    uint8_t opened = 0;
    uint8_t active = 0;
    int currentLine = 0;
    int pageFirstLine = 0;
    float lineElapsed = 0.0f;
    int revealState = kMsgRevealing;
    int choiceCursor = -1;
    int choiceCount = 0;
    int placement = 0;
    int choiceState = 0;
    int choiceBase = 0;
    uint8_t touchStartedInside = 0;
    uint8_t touchDecide = 0;
    int textKind = 0;
    int itemId = 0;
    std::string itemName;
    std::vector<std::string> lines;
    std::vector<int> lineFlags;
    std::vector<std::vector<MsgWait>> lineWaits;
    cocos2d::Node* choiceWindow = nullptr;
    std::vector<int> choiceWindowYs;

private:
    void buildFrame();
    void showChoiceBars(int first, int count);
    void showChoiceWindow(int first, int count);
    void releaseChoiceItems();
    void onChoiceItem(int index);
    void revealLine(float dt, bool decide);
    bool touchInFrame(cocos2d::Touch* touch) const;
};

// The y offset from the top of the visible area of the standard choice bars
// for count choices; counts above five use the five-choice offset.
int msgChoiceBarTop(int count);
// Plays the cursor sound of the choice list (sound-port effect 0).
void playMsgCursorSound();
