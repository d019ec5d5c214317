// The battle command menu as the battle host sees it. Until the battle
// interface is built this is a stand-in that only records what it is asked
// (calls made on the logic thread must never do engine work: they leave
// state that the main thread reads in the layer's next update).
#pragma once

#include <functional>
#include <memory>

#include "engine/Types.h"

struct BattleMenuInput;
class Character;
struct OptionData;
namespace cocos2d {
class Layer;
class Node;
}  // namespace cocos2d

class BattleMenu {
public:
    static constexpr int kUnits = 11;

    virtual ~BattleMenu() = default;
    virtual void init(Character* battleCharacter, cocos2d::Layer* layer);
    virtual void onBattleEnd() { ++battleEndCalls; }
    virtual void update(const cocos2d::Vec2* stagePosition, float scale);
    virtual void redraw(bool full);
    virtual void pollEscapeInput() { ++escapePolls; }
    virtual bool isEscapeRequested() const { return escapeRequested; }
    virtual void clearEscapeRequest() { escapeRequested = false; }
    virtual void setCommandCallback(std::function<void()> callback) { commandCallback = std::move(callback); }
    virtual void showMessage(int kind, int line);
    virtual void setMessageName(int kind, int line);
    virtual void setPaused(bool on) { paused = on; }
    virtual void drawGauges() { ++gaugeDraws; }
    // The speed toggle: whether the menu has one, and its selected index
    // (not 0 = fast).
    virtual bool hasSpeedToggle() const { return speedToggle; }
    virtual int speedIndex() const { return speedSelected; }

    BattleMenuInput* inputWord = nullptr;  // the host's touch word
    std::function<void()> decideCallback;
    std::function<void()> commandCallback;
    // Where each unit stands on screen; the second position follows the
    // first until it has been set once.
    cocos2d::Vec2 unitPositions[kUnits];
    cocos2d::Vec2 unitStartPositions[kUnits];
    bool classicLook = false;
    bool speedToggle = false;
    int speedSelected = 0;
    bool escapeRequested = false;
    bool paused = false;

    // What the stand-in was asked.
    int initCalls = 0;
    int battleEndCalls = 0;
    int updateCalls = 0;
    int redrawCalls = 0;
    bool lastRedrawFull = false;
    int escapePolls = 0;
    int gaugeDraws = 0;
    int lastMessageKind = -1;
    int lastMessageLine = -1;
    int lastNameKind = -1;
    int lastNameLine = -1;
    cocos2d::Vec2 lastStagePosition;
};

// The menu of the interface look the options choose: the classic look when
// classicUi is 1, else the standard one.
std::unique_ptr<BattleMenu> createBattleMenu(const OptionData& options);
