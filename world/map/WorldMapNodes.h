// Names, orders and sizes of the world layer's nodes, shared by the files
// that build, move and switch them.
#pragma once

namespace worldnodes {

constexpr const char* kMapNodeName = "worldmap";
constexpr const char* kCloudsName = "clouds";
constexpr const char* kForegroundName = "foreground";
constexpr const char* kBackgroundName = "background";
constexpr const char* kWeatherName = "weather";
constexpr const char* kWeather2Name = "weather2";
constexpr const char* kPlayerMarkName = "mark";
constexpr const char* kVehicleMarkName = "silverd";
constexpr const char* kAgeLabelName = "age";
// The weather layers and the minimap's marks and label, over the map.
constexpr int kWeatherZ = 1;
constexpr int kMinimapZ = 1;
// The place label: the name is drawn over the map and everything on it
// (the figures, lamp posts and weather), whichever was added last.
constexpr int kPlaceLabelZ = 2;
// The overlays' effect target (a line wipe across the whole screen, the
// place name with it), over the rest.
constexpr int kEffectTargetZ = 3;
// Tags of the two additive overlay targets under the map node.
constexpr int kAdditiveATag = 500;
constexpr int kAdditiveBTag = 501;

// The 256 x 192 console view fills 480 x 320 points.
constexpr float kMapScaleX = 1.875f;
constexpr float kMapScaleY = 1.6666666f;
constexpr float kDesignHeight = 320.0f;
constexpr float kConsoleViewHeight = 192.0f;
// The overlay targets: a console screen with a margin, centred on the view.
constexpr int kOverlayWidth = 544;
constexpr int kOverlayHeight = 256;
constexpr float kOverlayX = 80.0f;
constexpr float kOverlayY = 96.0f;

}  // namespace worldnodes
