// What the field scene and the field draw need of the battle layer that the
// field scene adds over the field while a battle runs. The battle folder
// implements it and registers its factory; the field knows nothing else of
// the battle.
#pragma once

#include "engine/2d/Layer.h"

class FieldMap;
namespace cocos2d {
class GLProgramState;
class Texture2D;
}  // namespace cocos2d

class FieldBattleLayer : public cocos2d::Layer {
public:
    // The battle draws through the field map's stage.
    virtual void attachFieldMap(FieldMap* map) = 0;
    // The result of the battle's last tick: false once the battle logic has
    // finished and the layer may be removed.
    virtual bool isRunning() const = 0;
    // True while the battle logic is parked between steps, so its state may
    // be read for drawing.
    virtual bool isLogicParked() const = 0;
    // The battle's screen shake for the field picture.
    virtual void getShake(int& x, int& y) const = 0;

    // The battle screen's drawing into the field's stage. The field draw
    // calls these only while isLogicParked(); a layer that keeps the
    // defaults draws nothing there.
    virtual void drawWindowLayer0([[maybe_unused]] cocos2d::Node* lowSprites) {}
    virtual void drawWindowLayer1([[maybe_unused]] cocos2d::Node* highSprites) {}
    virtual void drawWindowLayer3([[maybe_unused]] cocos2d::Node* layer0Strip) {}
    // Layer 1 as scanline strips into the begun layer-1 target.
    virtual void drawScanlineStrips([[maybe_unused]] cocos2d::Texture2D* layer1,
                                    [[maybe_unused]] cocos2d::GLProgramState* state, [[maybe_unused]] int x,
                                    [[maybe_unused]] int y) {}
    // The battle event's overlay into the begun high target, at position 3.
    virtual void drawEventOverlay([[maybe_unused]] float x, [[maybe_unused]] float y) {}
    // The battle's own layer and gauges into the tail node.
    virtual void render([[maybe_unused]] cocos2d::Node* tail) {}
    // The battle screen's switches the field picture follows: layer 1 drawn
    // as scanline strips, the layers drawn through one wave target, and a
    // battle event that hides the third layer.
    virtual bool specialActive() const { return false; }
    virtual bool fieldIntermediate() const { return false; }
    virtual bool eventDisplayActive() const { return false; }
};

// Makes a new battle layer (autoreleased); null when it cannot be made.
using FieldBattleLayerFactory = FieldBattleLayer* (*)();

// Registers the factory the field scene creates battle layers with (null
// removes it). Without one a battle request is treated as a battle that has
// already finished.
void setFieldBattleLayerFactory(FieldBattleLayerFactory factory);
FieldBattleLayerFactory fieldBattleLayerFactory();
