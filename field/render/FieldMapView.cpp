// The field map's camera limits (setupView) and the back-to-front order of
// its stage layers (sortLayers).
#include <algorithm>

#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "field/render/FieldMap.h"

namespace {

constexpr int kChipPixels = 16;
constexpr int kViewWidth = 256;   // console view in pixels
constexpr int kViewHeight = 192;
constexpr float kViewDesignHeight = 320.0f;

// Horizontal margin: the 44 points of extra screen on each side of the
// 480-point content area at the design width, in console pixels.
constexpr float kWideMarginPoints = 44.0f;
constexpr float kContentWidth = 480.0f;

// Maps with their own view rules.
constexpr int kMapFixedWidth = 423;       // centred by -32, right edge 256
constexpr int kMapFixedWidthOffset = -32;
constexpr int kMapWideRight = 595;        // its right window edge counts as column 31
constexpr int kMapWideRightColumn = 31;
constexpr int kMapTallView = 494;         // vertical term fixed at 1024
constexpr int kMapTallViewTerm = 1024;
constexpr int kNoMarginMaps[] = {108, 262, 263, 347};
constexpr int kMarginSwitchMaps[] = {368, 369};  // no margin once their story state is reached
constexpr int kVarMarginA = 175;  // bit 7
constexpr int kVarMarginB = 177;  // bits 0x11

// The fixed list is tested first because it needs no play data. A switch map keeps its margin
// while play is null or while bit 7 of the first variable and bits 0 and 4 of the second are all
// clear.
bool isNoMarginMap(int map, const PlayData* play) {
    if (std::find(std::begin(kNoMarginMaps), std::end(kNoMarginMaps), map) != std::end(kNoMarginMaps)) return true;
    if (play == nullptr) return false;
    if (std::find(std::begin(kMarginSwitchMaps), std::end(kMarginSwitchMaps), map) == std::end(kMarginSwitchMaps)) {
        return false;
    }
    return (play->vars[kVarMarginA] & 0x80) != 0 || (play->vars[kVarMarginB] & 0x11) != 0;
}

}  // namespace

// Derives the scroll limits from the layer sizes and the scroll window, so both must be filled in
// before the call. Window edges are inclusive chip columns and rows, while the results are console
// pixels. Without game work the old limits stay.
void FieldMap::setupView() {
    if (gameWork == nullptr) return;
    const FieldScrollData& scroll = gameWork->fieldScrollData;
    const int widthChips = layerSet.layerWidth[0];
    const int heightChips = layerSet.layerHeight[0];
    const int left = scroll.windowLeft;
    const int right = scroll.windowRight;
    const int top = scroll.windowTop;
    const int bottom = scroll.windowBottom;
    const int extensionWidth = layerSet.extensionWidth;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    const cocos2d::Size visible = director->getVisibleSize();

    mapWidth = widthChips * kChipPixels;
    mapHeight = heightChips * kChipPixels;

    if (right < extensionWidth) {
        if (mapId == kMapFixedWidth) {
            mapOffsetX = kMapFixedWidthOffset;
        } else {
            const int r = mapId == kMapWideRight ? kMapWideRightColumn : right;
            // Half the chips left over are shifted out, rounded by integer division: an extension
            // of 48 chips with right edge 31 leaves 9, halved to 4, so the offset is -64 pixels.
            // The extension gets the opposite offset, +64.
            mapOffsetX = -(((extensionWidth - r - 8) / 2) * kChipPixels);
        }
        layerSet.extensionOffsetX = -mapOffsetX;
    } else {
        mapOffsetX = 0;
        layerSet.extensionOffsetX = 0;
    }

    // With origin.x 0 the margin is 44 * 256 / 480, about 23.5 pixels; with origin.x 44 it is 0.
    float margin = (kWideMarginPoints - origin.x) * kViewWidth / kContentWidth;
    if (isNoMarginMap(mapId, &gameWork->playData)) margin = 0.0f;

    // The right column is inclusive, hence the + 1: column 31 ends at pixel 512.
    const int rightEdge = mapId == kMapFixedWidth ? kViewWidth : (right + 1) * kChipPixels;
    const int verticalTerm = mapId == kMapTallView ? kMapTallViewTerm : mapHeight - top * kChipPixels;

    // Positions are negative scroll offsets. With left 0, right 31 and no margin, x runs from -256
    // to 0; a margin of 23.5 narrows that to -232.5 to -23.5.
    positionMin.x = kViewWidth - rightEdge + margin;
    positionMax.x = -(left * kChipPixels) - margin;
    // A window narrower than the view and its margins gives crossed limits, such as 23.5 and
    // -23.5; both become their midpoint, 0, which centres the map. std::clamp below also needs the
    // minimum not to exceed the maximum.
    if (positionMin.x > positionMax.x) positionMin.x = positionMax.x = (positionMin.x + positionMax.x) / 2;

    // A visible height above 320 raises the minimum: 360 points add 40 * 192 / 320 = 24 pixels.
    positionMin.y = kViewHeight - verticalTerm + (visible.height - kViewDesignHeight) * kViewHeight / kViewDesignHeight;
    // The extra chip makes the bottom row inclusive: with 32 rows and bottom 31 the maximum is 496
    // - 512 + 16 = 0.
    positionMax.y = static_cast<float>(bottom * kChipPixels - mapHeight + kChipPixels);
    if (positionMin.y > positionMax.y) positionMin.y = positionMax.y = (positionMin.y + positionMax.y) / 2;

    // Entry 3, which places the sprite nodes, is not clamped here.
    for (int k = 0; k < 3; ++k) {
        layerPosition[k].x = std::clamp(layerPosition[k].x, positionMin.x, positionMax.x);
        layerPosition[k].y = std::clamp(layerPosition[k].y, positionMin.y, positionMax.y);
    }
}

// Lists the stage back to front, from priority 3 down to 0, with the low sprites just behind the
// priority 1 layers and the high sprites just in front. Priorities 0, 1, 2, 3 for layers 0 to 3
// give the order 3, 2, 4, 1, 5, 0.
void FieldMap::sortLayers() {
    stageOrderCount = 0;
    for (uint8_t& entry : stageOrder) entry = kNoStageEntry;
    for (int priority = 3; priority >= 0; --priority) {
        if (priority == 1) stageOrder[stageOrderCount++] = kLowSpriteEntry;
        // Among layers of equal priority the higher number is listed first and so lies further
        // back.
        for (int layer = kStageLayers - 1; layer >= 0; --layer) {
            if (layerPriority[layer] == priority) stageOrder[stageOrderCount++] = static_cast<uint8_t>(layer);
        }
        if (priority == 1) stageOrder[stageOrderCount++] = kHighSpriteEntry;
    }

    // The order is stored even before the stage exists; only the z numbering needs its nodes.
    if (getChildByName("fieldmap") == nullptr) return;
    int z = 0;
    auto number = [&z](cocos2d::Node* node) {
        // A null node uses up no number, so the z values stay consecutive.
        if (node != nullptr) node->setLocalZOrder(z++);
    };
    for (int k = 0; k < stageOrderCount; ++k) {
        switch (stageOrder[k]) {
        case 0: number(stage.thirdLayer); break;
        case 1:
            number(stage.highTarget);
            number(stage.rect);
            break;
        case 2:
            number(stage.layer0Strip);
            number(stage.layer0Target);
            break;
        case 3: number(stage.layer1Target); break;
        case kLowSpriteEntry: number(stage.lowSprites); break;
        case kHighSpriteEntry:
            number(stage.highSprites);
            number(stage.colorFlash);
            break;
        default: break;
        }
    }
}
