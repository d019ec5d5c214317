#include "world/map/WorldBlockPlacement.h"

#include <cmath>

namespace {

// Centres of the blocks at offset 0: columns 256, 768, 1,280; rows 768, 256.
constexpr float kFirstBlockCentreX = 256.0f;
constexpr float kTopBlockCentreY = 768.0f;
constexpr float kBlockStep = 512.0f;
constexpr int kPlacementColumns = 3;
constexpr float kMapWidthUnits = 1536.0f;
constexpr float kMapHeightUnits = 1024.0f;
constexpr float kRightmostCentreX = 1024.0f;
constexpr float kLowestCentre = -512.0f;
constexpr float kHighestCentreY = 512.0f;
// Offsets beyond this are brought near the map first, so a wild offset
// cannot keep the wrap loops turning.
constexpr float kFarOffset = 1.0e6f;

float nearMap(float v, float period) { return std::fabs(v) > kFarOffset ? std::fmod(v, period) : v; }

}  // namespace

cocos2d::Vec2 worldBlockCentre(int block, const cocos2d::Vec2& offset, bool wrap) {
    const float x0 = kFirstBlockCentreX + kBlockStep * static_cast<float>(block % kPlacementColumns);
    const float y0 = kTopBlockCentreY - kBlockStep * static_cast<float>(block / kPlacementColumns);
    cocos2d::Vec2 p(x0 + offset.x, y0 + offset.y);
    if (!wrap) return p;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return cocos2d::Vec2(x0, y0);
    p.x = nearMap(p.x, kMapWidthUnits);
    p.y = nearMap(p.y, kMapHeightUnits);
    while (p.x > kRightmostCentreX) p.x -= kMapWidthUnits;
    while (p.x < kLowestCentre) p.x += kMapWidthUnits;
    while (p.y > kHighestCentreY) p.y -= kMapHeightUnits;
    while (p.y < kLowestCentre) p.y += kMapHeightUnits;
    return p;
}
