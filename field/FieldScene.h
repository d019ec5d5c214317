// The layer of the field screen (scene 17). It owns the field context, builds
// the field map and the overlays (pad, exclamation-mark layer, menu button,
// message window, brightness overlay, quit dialog), and once per frame turns
// the menu request into a flag for the field logic, applies the screen
// brightness and adds or removes the battle layer for the field logic.
#pragma once

#include <memory>

#include "engine/2d/Layer.h"

class EventIconMark;
class FieldContext;
class FieldMenu;
class VirtualPad;
namespace cocos2d {
class LayerColor;
}

class FieldScene : public cocos2d::Layer {
public:
    // Null when the layer cannot be built.
    static FieldScene* create();
    ~FieldScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The brightness overlay's opacity for a brightness register value:
    // (15 - b) * 255 / 15 of its low four bits b, so that 15 shows all and
    // 0 covers everything below the quit dialog; a forced blank (bit 7)
    // covers everything whatever the level.
    static int overlayOpacity(int brightness);

    std::unique_ptr<FieldContext> fieldContext;
    FieldMenu* fieldMenu = nullptr;
    cocos2d::LayerColor* brightnessLayer = nullptr;
    VirtualPad* virtualPad = nullptr;
    EventIconMark* eventIconMark = nullptr;

private:
    FieldScene();
    void updateBrightness();
    void updateBattleLayer();
};

// Registers the field's scenes with the scene table (start-up, once).
void registerFieldScenes();
