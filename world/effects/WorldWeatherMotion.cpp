#include "world/effects/WorldWeatherMotion.h"

#include <cmath>

namespace {

// Drift speeds in map units per second: the storm of world 2 and the
// driving snow of world 4 move fast, every other weather slowly.
constexpr float kStormDriftX = 210.0f;
constexpr float kStormDriftY = 120.0f;
constexpr float kSnowDriftX = 1050.0f;
constexpr float kSnowDriftY = -600.0f;
constexpr float kCalmDriftX = 15.0f;
constexpr float kCalmDriftY = 7.5f;
constexpr int kStormWorld = 2;
constexpr int kSnowWorld = 4;
constexpr int kWideWeatherWorld = 0;
constexpr float kWideWeatherWidth = 768.0f;
constexpr float kWeatherStripWidth = 512.0f;
constexpr float kWeatherStripHeight = 256.0f;
constexpr float kWeatherSpriteWidth = 128.0f;
// Sprites beyond these lines are moved round to the other side.
constexpr float kWeatherLowestY = -32.0f;
constexpr float kWeatherHighestY = 224.0f;
constexpr float kWeather2RightmostX = 384.0f;
// World 1's rows sway by up to this many units, four degrees apart.
constexpr double kWaveAmplitude = 16.0;
constexpr int kWaveDegreesPerRow = 4;
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// Clouds drift west and wrap round the world's width.
constexpr float kCloudDriftX = 15.0f;
constexpr float kWorldPixelWidth = 1536.0f;

float wrapWeatherY(float y) {
    while (y > kWeatherHighestY) y -= kWeatherStripHeight;
    while (y < kWeatherLowestY) y += kWeatherStripHeight;
    return y;
}

float rowHeight(int rows) { return kWeatherStripHeight / static_cast<float>(rows); }

}  // namespace

float weatherWrapWidth(int worldIndex) {
    return worldIndex == kWideWeatherWorld ? kWideWeatherWidth : kWeatherStripWidth;
}

void advanceWeatherDrift(WeatherPoint& drift, int worldIndex, float dt) {
    if (worldIndex == kStormWorld) {
        drift.x += kStormDriftX * dt;
        drift.y += kStormDriftY * dt;
    } else if (worldIndex == kSnowWorld) {
        drift.x += kSnowDriftX * dt;
        drift.y += kSnowDriftY * dt;
    } else {
        drift.x += kCalmDriftX * dt;
        drift.y += kCalmDriftY * dt;
    }
    const float width = weatherWrapWidth(worldIndex);
    if (drift.x > width) drift.x -= width;
    // Below 0 the drift gains a strip width, also in world 0.
    if (drift.x < 0.0f) drift.x += kWeatherStripWidth;
    if (drift.y > kWeatherStripHeight) drift.y -= kWeatherStripHeight;
    if (drift.y < 0.0f) drift.y += kWeatherStripHeight;
}

WeatherPoint weatherSpritePosition(WeatherPoint base, int worldIndex, int rows, int row, int column, bool waving,
                                   float angle) {
    const float h = rowHeight(rows);
    float px = kWeatherSpriteWidth * static_cast<float>(column) + base.x;
    const float py = base.y + static_cast<float>(rows - 1 - row) * h;
    if (waving) {
        const double degrees = static_cast<double>(kWaveDegreesPerRow * row) + static_cast<double>(angle);
        px = static_cast<float>(px + kWaveAmplitude * std::sin(degrees * kDegreesToRadians));
    }
    const float width = weatherWrapWidth(worldIndex);
    while (px > width - kWeatherSpriteWidth) px -= width;
    while (px < -kWeatherSpriteWidth) px += width;
    return {px, wrapWeatherY(py)};
}

WeatherPoint weather2SpritePosition(WeatherPoint base, int rows, int row, int column) {
    float px = kWeatherSpriteWidth * static_cast<float>(column) + base.x;
    const float py = base.y + static_cast<float>(rows - 1 - row) * rowHeight(rows);
    while (px > kWeather2RightmostX) px -= kWeatherStripWidth;
    while (px < -kWeatherSpriteWidth) px += kWeatherStripWidth;
    return {px, wrapWeatherY(py)};
}

void advanceCloudDrift(WeatherPoint& drift, float dt) {
    drift.x -= kCloudDriftX * dt;
    if (drift.x < 0.0f) drift.x += kWorldPixelWidth;
}
