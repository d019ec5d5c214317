// The battle menu in the classic look: no toggles of its own, so escape and
// fast mode are bytes of the menu; L + R held asks to escape, and fast mode
// follows BattleData's fast-mode byte from battle to battle.
#pragma once

#include "battle/menu/BattleMenu.h"

class ClassicBattleMenu : public BattleMenu {
public:
    void init(Character* battleCharacter, cocos2d::Layer* layer) override;
    void onBattleEnd() override;
    void update(const cocos2d::Vec2* stagePosition, float scale) override;
    void redraw(bool messageBar) override;
    void pollEscapeInput() override;
    bool isEscapeRequested() const override { return escapeRequested != 0; }
    void clearEscapeRequest() override { escapeRequested = 0; }
    // The classic look has no back button: the function is not kept.
    void setCommandCallback(std::function<void()>) override {}
    bool hasSpeedToggle() const override { return false; }

    uint8_t escapeRequested = 0;  // 1 while L and R are held together
    uint8_t fastMode = 0;         // 1 while fast mode is on

    // The classic picture's parts, painted into the canvas by redraw.
    void drawClassicCommandWindow();
    void drawClassicTechWindow();
    void drawClassicItemWindow();
    void drawClassicStatus();
    void drawClassicMessageBar();
    // A 60-point high window of width w at (x, y), split placement.
    void drawBattleMenuWindow(float x, float y, float w);

    // The scroll marks of a six-row list: bit 0 above (entries before top),
    // bit 1 below (more than six entries from top).
    static int scrollMarks(int top, int count);
    static constexpr int kMarkAbove = 1;
    static constexpr int kMarkBelow = 2;

protected:
    void buildNodes(cocos2d::Layer* layer) override;
};
