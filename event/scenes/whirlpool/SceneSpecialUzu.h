// The whirlpool (event type 5): field map 172 seen from above while the
// water turns. The map is loaded with the field's own loaders into a chip
// store and layer set of the event; a snapshot of it is drawn once. Each
// frame shows the live map, a rotating and coarsely resampled copy of the
// snapshot at half opacity, a circular view into which the water layer is
// drawn line by line with wave offsets through the paletted program, and
// the party's figures. The motion comes from the whirlpool routines.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventWhirlpoolState.h"
#include "field/objects/Character.h"

class FieldLayerSet;
struct FieldChipStore;
namespace cocos2d {
class GLProgramState;
class RenderTexture;
}  // namespace cocos2d

class SceneSpecialUzu : public SpecialEventImpl {
public:
    static constexpr int kMapId = 172;
    static constexpr int kCharacters = 16;
    static constexpr int kFigures = 4;  // the first characters: the extra figure and the party
    static constexpr int kExtraRecord = 9;
    static constexpr int kRecordMask = 63;  // 64 field-object records

    SceneSpecialUzu();
    ~SceneSpecialUzu() override;

    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;
    // The whirlpool's own record, which the whirlpool routines keep.
    UzuState& uzuState() override { return uzu; }

    // "plt%d.bin" of the palette number as 256 colours (short or missing
    // files padded with transparent black).
    static std::vector<cocos2d::Color4B> loadPalette(int number);
    // The field-object record figure `slot` shows: 9 for slot 0, else the
    // party's object slot of member slot - 1; -1 for an empty member.
    int figureRecord(int slot) const;
    bool setupCharacter(int slot, int number, int record);

    // What the whirlpool routines keep between frames and hand to the drawing.
    UzuState uzu;
    Character characters[kCharacters];
    int characterRecords[kFigures] = {-1, -1, -1, -1};
    bool characterLoaded[kFigures] = {};
    int characterOffsetX = 0;
    int characterOffsetY = 0;
    std::unique_ptr<FieldChipStore> chipStore;
    std::unique_ptr<FieldLayerSet> layerSet;
    cocos2d::GLProgramState* palettedState = nullptr;  // retained
    cocos2d::RenderTexture* snapshot = nullptr;        // retained, drawn once at load

private:
    void loadWhirlpoolMap();
    void drawMapChips();
    void drawRotatingCopy(cocos2d::RenderTexture* target);
    void drawCircleView(cocos2d::RenderTexture* target);
    void drawWaveLines();
    void drawCharacters(int dx, int dy);
    cocos2d::RenderTexture* keptTarget(int index, int width, int height);
    void releaseOwned();

    // Targets kept across frames: the live map, the rotated copy, its
    // coarse enlargement and the circle view (remade when its size changes).
    static constexpr int kKeptTargets = 4;
    cocos2d::RenderTexture* kept_[kKeptTargets] = {};
    int keptSize_[kKeptTargets][2] = {};
};
