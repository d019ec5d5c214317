// The clear-result save (scene 27): marks the game as cleared, tells the
// player which ending was reached and how many clears there have been, and
// offers to save the clear result, straight into the last-used slot or
// through the save screen. Every way out ends at the title.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Layer.h"

namespace cocos2d {
class EventCustom;
class Scene;
}  // namespace cocos2d

class SaveEndingResultScene : public cocos2d::Layer {
public:
    static cocos2d::Scene* createScene();
    static SaveEndingResultScene* create();
    ~SaveEndingResultScene() override;
    bool init() override;
    void onEnter() override;

    void startPrompts();
    void buildPrompt();
    void showItemNotice();
    void askToSave();
    void onDecide(int answer);
    void askToSkip();
    void askToOverwrite();
    void onSaveLoadEvent(cocos2d::EventCustom* event);
    void onReturnFromSave();
    void leaveToTitle();
    void showSavingMessages();

    // The two dialog kinds and the report; a test drives the chain through them.
    virtual void showNotice(const std::string& text, std::function<void()> next);
    virtual void askYesNo(const std::string& text, std::function<void(int)> next);
    virtual void report(int result);
    virtual bool writeClear();

    // Message line of file `file` after its first comma.
    static std::string text(int file, int line);

    int clearCount = 0;
    int endingNumber = 1;
    cocos2d::Node* container = nullptr;
    std::function<void()> pendingOnEnter;
    uint8_t saveLoadResult = 0;  // 1 when the last "saveLoadEvent" carried a non-zero int
};
