// The title screen: a chain of stages (modes) that only moves forward - the
// swinging clock, the three animated pieces of the logo, the blinking start
// line with its attract demo, and the title menu. A button release or an
// ended touch sets the skip flag for the rest of the scene's life, which
// sends the animated stages to their end state; the chain of switches then
// runs to the start line within one frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/2d/Layer.h"

namespace cocos2d {
class Texture2D;
}

class TitleScene : public cocos2d::Layer {
public:
    // One stage of the title. The animated stages keep their sprites on the
    // scene when they are left.
    class Mode {
    public:
        explicit Mode(TitleScene* scene) : scene(scene) {}
        virtual ~Mode() = default;
        Mode(const Mode&) = delete;
        Mode& operator=(const Mode&) = delete;

        // Every stage ends its enter with update(0).
        virtual void enter() = 0;
        virtual void update(float dt) = 0;
        virtual void leave() {}
        virtual bool onTouchBegan(cocos2d::Touch*, cocos2d::Event*) { return true; }
        virtual void onTouchEnded(cocos2d::Touch*, cocos2d::Event*) {}

    protected:
        TitleScene* scene;
    };

    enum ModeIndex : int {
        kClockMode = 0,
        kTitleVMode = 1,
        kTitleArdelMode = 2,
        kTitleQuillonMode = 3,
        kTapToStartMode = 4,
        kTitleMenuMode = 5,
        kModeCount = 6,
    };

    static TitleScene* create();
    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    // "title/Cursor" from the UI texture "yazirushi"; the focus cursor of the
    // title menu and of other scenes' menus.
    static void registerTitleFrames();

    // leave on the current stage, then enter on stage index.
    void switchToMode(int index);
    int getModeIndex() const;
    Mode* getMode(int index) const;
    bool isSkipping() const { return skipFlag != 0; }

    // The title pictures, null when missing.
    cocos2d::Texture2D* getClockTexture() const { return clockTexture; }
    cocos2d::Texture2D* getLogoTexture() const { return logoTexture; }

    // Whether the title music still plays, as the music query answers it.
    static bool isTitleMusicPlaying();
    // The title music has been heard on this title and has ended since. A
    // piece that never started (its bank refused or cut short) has not
    // ended: the start line then waits for the player.
    bool hasTitleMusicEnded() const { return titleMusicHeard && !isTitleMusicPlaying(); }
    // Puts query in the place of the sound port's answer; an empty function
    // puts the port back. The port's answer: a run without a working sound
    // engine counts as playing for ever, so that the start line waits for the
    // player instead of starting the attract demo at once.
    static void setMusicQuery(std::function<bool()> query);

    TitleScene() = default;
    ~TitleScene() override;

private:
    Mode* current = nullptr;
    std::vector<std::unique_ptr<Mode>> modes;
    uint8_t skipFlag = 0;
    bool titleMusicHeard = false;
    cocos2d::Texture2D* clockTexture = nullptr;  // retained
    cocos2d::Texture2D* logoTexture = nullptr;   // retained
};

// Which attract demo the start line starts next: 0 the in-engine demo, 1 the
// demo movie.
extern uint8_t nextDemoIsMovie;

// Whether the game data holds the map the in-engine demo starts on.
bool hasTitleDemoMap();
// Sets up the in-engine demo's game state and reports 9 to the scene flow.
void startTitleDemo();
// The common data's title state: clears what the demo and the field leave.
void resetTitleState();
