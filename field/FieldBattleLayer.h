// What the field scene and the field draw need of the battle layer that the
// field scene adds over the field while a battle runs. The battle folder
// implements it and registers its factory; the field knows nothing else of
// the battle.
#pragma once

#include "engine/Layer.h"

class FieldMap;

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
};

// Makes a new battle layer (autoreleased); null when it cannot be made.
using FieldBattleLayerFactory = FieldBattleLayer* (*)();

// Registers the factory the field scene creates battle layers with (null
// removes it). Without one a battle request is treated as a battle that has
// already finished.
void setFieldBattleLayerFactory(FieldBattleLayerFactory factory);
FieldBattleLayerFactory fieldBattleLayerFactory();
