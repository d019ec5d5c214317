// The race (event types 0 and 9): two racers seen from behind the player
// over a perspective ground. The race itself runs as translated routines on
// the memory image; this class loads the pictures, puts the shoulder and
// boost buttons on the host, turns them into input bits, copies each step
// what the routines left in the image and draws the frame: three scrolling
// backdrops, the ground sampled from the course picture, a haze band under
// the horizon, the head-up display and the racers in depth order. Type 9
// has no boost button or boost display.
#pragma once

#include <cstdint>
#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceState.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/race/RaceCourse.h"
#include "event/scenes/race/RaceGround.h"
#include "event/scenes/race/RaceHud.h"
#include "field/objects/CharacterAnime.h"

namespace cocos2d {
class Menu;
class MenuItemSprite;
class Sprite;
class Texture2D;
}  // namespace cocos2d

class SceneSpecialRace : public SpecialEventImpl {
public:
    static constexpr int kBackdrops = 3;
    static constexpr int kGroundWidth = RaceGround::kWidth;
    static constexpr int kGroundLines = 224;  // lines computed
    static constexpr int kShownLines = RaceGround::kLines;  // lines sampled, uploaded and shown
    static constexpr int kNoVariant = specialevent::kSecondRaceType;  // the race type without boosts
    // Input bits the on-screen buttons add (the pad's Cancel, R and L).
    static constexpr int kBoostBit = 0x08;
    static constexpr int kRightBit = 0x10;
    static constexpr int kLeftBit = 0x20;
    static constexpr int kDecideBit = 0x80;

    SceneSpecialRace();
    ~SceneSpecialRace() override;

    bool load() override;
    void attach(SpecialEventScene* host) override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;
    // A demo quit ends the event towards the title instead of the field.
    void reportResult(int type) override;
    // The race's own record, which the race routines keep.
    RaceState& raceState() override { return race; }

    // The per-step readings (public for the tests).
    void readRaceState();
    void selectRacerAnimations(int direction, bool moving, int lean);
    void updateBoostIcons(int count, int timer);
    void computeGroundLines();
    void computeHaze();
    void paintCourseStrip();
    void restoreCourseStrip();
    // The course picture's strip column: 64 on a wide display, else 22.
    static int stripColumn();
    // The HUD marker's x for a marker word (single precision, truncating
    // at each step, as the layout table gives it).
    int markerScreenX(int markerWord) const;
    bool variantWithoutBoost() const { return raceType == kNoVariant; }
    // Whether the frame draws the course map's markers: their flag, read
    // before the step, and no finish by the player in the step itself (the
    // step that notes his finish has already moved his marker past the
    // lamps, round to the start post).
    bool markersShown() const;

    // What the race routines keep between frames and hand to the drawing.
    RaceState race;

    // Presentation state read from the image.
    bool playerAhead = true;
    int horizonLine = 57;
    int raceType = 0;
    bool demoQuitRequested = false;
    bool boostClicked = false;
    int playerX = 0, playerY = 0, rivalX = 0, rivalY = 0;
    bool playerVisible = false, rivalVisible = false;
    int playerReciprocal = 1, rivalReciprocal = 1;
    bool markersVisible = false;
    racehud::BoostIcons boost;
    bool boostFlashSeen = false;
    int shownDistance = 0;
    int shownTime = 0;
    int backdropScroll[kBackdrops][2] = {};  // (x, y) of race_bg0, bg1, bg2
    int hazeLines[racehud::kHazeLines] = {};
    int raceHudOffsetA = -42;
    int raceHudOffsetB = 22;
    int raceMarkerOffset = -18;

    RaceCourse course;
    std::vector<uint8_t> savedStrip;
    std::vector<uint8_t> stripPattern;
    CharacterAnime playerSprite;
    CharacterAnime rivalSprite;
    CharacterAnime hudParts;
    CharacterAnime hudLabels;
    CelAnimationState playerAnimation;
    CelAnimationState rivalAnimation;
    cocos2d::Texture2D* backdrops[kBackdrops] = {};  // retained

    // The on-screen controls (children of the host; null without them).
    cocos2d::Menu* controlMenu = nullptr;
    cocos2d::MenuItemSprite* leftButton = nullptr;
    cocos2d::MenuItemSprite* rightButton = nullptr;
    cocos2d::Sprite* decoration = nullptr;

private:
    void drawBackdrop();
    void drawGround();
    void drawHaze();
    void drawHud();
    void drawMarkers();
    void drawBoost();
    void drawNumber(int x, int y, int value);
    void hideControlsAfterFinish();
    bool classic() const;
    int baseLine() const;

    RaceGround ground;
};
