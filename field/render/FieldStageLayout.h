#pragma once
// The stage's fixed layout: names, tags, sizes and places of the render
// targets and nodes the stage build creates and the frame drawing fills, in
// console pixels (points of the "fieldmap" node).

namespace fieldstage {

constexpr const char* kStageNodeName = "fieldmap";
constexpr const char* kRectNodeName = "rect";
constexpr const char* kColorFlashName = "colorFlash";
constexpr const char* kShapesNodeName = "DN";
constexpr const char* kEffectTargetName = "RT";
constexpr const char* kSideLeftName = "sideL";
constexpr const char* kSideRightName = "sideR";
constexpr int kSideBarZ = 1;
// The dark backdrop some maps have, behind the stage.
constexpr const char* kBackdropName = "backdrop";
constexpr int kBackdropZ = -1;

constexpr int kChipPoints = 16;
// Layer targets: 432 x 224, 88 pixels of map beyond each side of the
// 256-pixel console view.
constexpr int kLayerTargetWidth = 432;
constexpr int kLayerTargetHeight = 224;
constexpr float kLayerTargetX = 128.0f;
constexpr float kLayerTargetY = 112.0f;
constexpr int kLayerTargetMargin = 24;      // x of the view's left edge past the layer's own shift
constexpr int kMapTargetShift = 64;         // map and extension pictures sit 64 pixels right
constexpr int kLayerCutWidth = 216;         // layer textures are cut in texture points (half pixels)
constexpr int kLayerCutHeight = 112;
constexpr float kLayerTextureScale = 2.0f;
constexpr int kConsoleViewHeight = 192;

// Strip and sprite targets (drawing surfaces shared with the battle screen).
constexpr int kStripWidth = 640;
constexpr int kStripHeight = 256;
constexpr float kStripCentreX = 256.0f;
constexpr float kStripCentreY = 160.0f;
constexpr int kSpriteTargetHeight = 256;
constexpr int kSpriteTargetShift = 64;
constexpr int kSpriteTargetTag = 100;  // the battle screen's window layer
constexpr int kSpriteDrawTag = 101;    // the field's sprite passes
constexpr int kTailWidth = 256;
constexpr float kTailCentreX = 192.0f;
constexpr int kTailOutputTag = 102;
constexpr int kTailGaugeTag = 103;
constexpr int kEffectTargetWidth = 768;
constexpr float kEffectTargetY = 96.0f;
constexpr float kFlashWidth = 512.0f;
constexpr float kFlashHeight = 256.0f;
constexpr float kFlashX = 128.0f;
constexpr float kFlashY = 96.0f;
constexpr float kDrawNodeLineWidth = 2.0f;
constexpr float kContentWidthPoints = 480.0f;

// Extension grids by role, and "any grid" for drawChipSprites.
constexpr int kGridOverlayFront = 0;
constexpr int kGridOverlayBack = 1;
constexpr int kGridLayer0 = 2;
constexpr int kGridLayer1 = 3;
constexpr int kAnyGrid = -1;

constexpr int kFullOpacity = 255;
constexpr int kHalfOpacity = 128;

}  // namespace fieldstage
