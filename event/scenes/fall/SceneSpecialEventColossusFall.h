// The falling-star event (type 4): a meteor crossing a starry sky above a
// planet. The engine's lists move the view words and the star routines keep
// the stars in the sprite table; this class turns them into drawing.
#pragma once

#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventImpl.h"
#include "field/objects/CharacterAnime.h"

namespace cocos2d {
class Sprite;
}

class SceneSpecialEventColossusFall : public SpecialEventImpl {
public:
    // One per entry of the sprite table (128 entries of 4 bytes); a star's
    // values are kept by the entry's byte offset.
    static constexpr int kStarRecords = 128;

    SceneSpecialEventColossusFall() = default;
    ~SceneSpecialEventColossusFall() override;

    int eventRoutine(int number, int argument) override;
    StarValueRow* hostStarValues() override;
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;

    // The per-step update after the engine frame: the ground words, the
    // star records from the sprite table, the planet's visibility.
    void updateFromImage();

    // Records exposed for the tests.
    const CelAnimationState& starRecord(int n) const { return stars_[static_cast<size_t>(n)]; }
    const CelAnimationState& planetRecord() const { return planetAnimation_; }
    // The meteor's scale 256 / zoom; false for a zoom word of 0, which
    // would scale it infinitely: the meteor is then left out.
    static bool meteorScale(uint32_t zoom, float& scale);

    // Set by the planet's routine: the planet shows from the next step.
    uint8_t colossusFlag = 0;
    // The star field's values the star routines keep here once the event
    // has loaded (rows: depth, x, screen x, by star offset).
    int starValues[3][kStarValueCount] = {};

private:
    bool starValuesKept_ = false;  // set by load: hostStarValues hands starValues
    void setupEvent();
    void matrixWords();
    int scaleByZoom(int v);
    void drawStarGroup(int group);

    cocos2d::Sprite* meteor_ = nullptr;  // retained
    CharacterAnime planet_;
    CharacterAnime star_;
    CelAnimationState planetAnimation_;
    std::vector<CelAnimationState> stars_ = std::vector<CelAnimationState>(kStarRecords);
};
