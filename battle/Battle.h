// The battle layer the field scene adds over the field while a battle runs:
// frame time to logic steps, touches to pad bits, and the battle's drawing
// into the field's stage. It owns the battle engine object SceneBattle.
#pragma once

#include <memory>

#include "engine/base/Types.h"
#include "field/FieldBattleLayer.h"

class SceneBattle;

class Battle : public FieldBattleLayer {
public:
    static constexpr float kLogicStep = 1.0f / 60.0f;
    static constexpr int kMaxSteps = 10;       // logic steps of one update at the most
    static constexpr int kMaxFastSteps = 12;   // the same in fast mode
    static constexpr int kMinFastSteps = 2;
    static constexpr float kDragThreshold = 4.0f;   // points a touch moves before it is a drag
    static constexpr float kRepeatDelay = 0.4f;     // a held drag repeats first after this
    static constexpr float kRepeatInterval = 0.2f;  // then every this
    static constexpr int kGaugeTargetTag = 103;     // the tail node's gauge target

    // An autoreleased layer whose battle is set up and whose logic thread
    // has started; null when the layer cannot be made.
    static Battle* create();
    ~Battle() override;

    bool init() override;
    void update(float dt) override;
    // Draws the battle's overlays into the field's stage (the tail node);
    // main thread, only while the logic is parked.
    void render(cocos2d::Node* stage) override;
    // The battle screen's layers, strips and overlay in the field's stage
    // (BattleStageDraw.cpp); each draws only while the logic is parked.
    void drawWindowLayer0(cocos2d::Node* lowSprites) override;
    void drawWindowLayer1(cocos2d::Node* highSprites) override;
    void drawWindowLayer3(cocos2d::Node* layer0Strip) override;
    void drawScanlineStrips(cocos2d::Texture2D* layer1, cocos2d::GLProgramState* state, int x, int y) override;
    void drawEventOverlay(float x, float y) override;
    bool specialActive() const override;
    bool fieldIntermediate() const override;
    bool eventDisplayActive() const override;

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    // The field's seam.
    void attachFieldMap(FieldMap* map) override;
    bool isRunning() const override { return running; }
    bool isLogicParked() const override;
    void getShake(int& x, int& y) const override;

    // Logic steps for a frame of dt seconds: the accumulated time rest
    // changes; fast doubles the count.
    static int stepsForFrame(float dt, float& timeRest, bool fast);

    bool running = true;
    std::unique_ptr<SceneBattle> scene;
    cocos2d::Vec2 touchStart;
    bool dragged = false;
    uint32_t lastDirections = 0;
    float timeRest = 0.0f;
    float repeatTimer = 0.0f;

private:
    Battle();
    bool isFastMode() const;
};

// Registers the battle layer with the field scene.
void registerBattleScenes();
