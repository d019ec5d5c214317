// The motion of the weather layers and world 5's clouds, as plain numbers:
// the map layer moves its sprites to what these give.
#pragma once

struct WeatherPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Moves the weather drift by one frame of dt seconds for worldIndex and
// wraps it once each way.
void advanceWeatherDrift(WeatherPoint& drift, int worldIndex, float dt);
// The width the first weather layer wraps at (768 in world 0, else 512).
float weatherWrapWidth(int worldIndex);
// Position of the first weather layer's sprite (row, column) of a layer of
// `rows` rows from its base; `waving` adds world 1's row wave at angle.
WeatherPoint weatherSpritePosition(WeatherPoint base, int worldIndex, int rows, int row, int column, bool waving,
                                   float angle);
// Position of the second weather layer's sprite from its base.
WeatherPoint weather2SpritePosition(WeatherPoint base, int rows, int row, int column);
// World 5's cloud drift by one frame.
void advanceCloudDrift(WeatherPoint& drift, float dt);
