/*
 * Connects the field's scene graph to the battle engine, which runs its logic on a thread of its
 * own. update turns frame time into a number of steps and lets the scene run them, while the touch
 * handlers leave pad bits in a shared word for the logic to collect. Drawing and several queries
 * depend on whether that logic is parked. Once a tick reports the end, running goes false and
 * later updates do nothing.
 */
#include "battle/Battle.h"
#include "core/map/Work2A000.h"
#include "core/runtime/WordMath.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "battle/SceneBattle.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/menu/BattleMenu.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "field/render/FieldMap.h"
#include "ui/input/PadButton.h"

namespace {

FieldBattleLayer* makeBattleLayer() { return Battle::create(); }

}  // namespace

void registerBattleScenes() { setFieldBattleLayerFactory(makeBattleLayer); }

Battle::Battle() = default;

Battle::~Battle() {
    // The scene is shut down while it is still whole, before the unique_ptr destroys it. It is
    // null when init failed early.
    if (scene != nullptr) scene->shutdown();
}

Battle* Battle::create() {
    Battle* layer = new (std::nothrow) Battle();
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Battle::init() {
    if (!cocos2d::Layer::init()) return false;
    // Checked before the scene is built, since it works on both. On failure create deletes the
    // layer and returns null.
    if (gameWork == nullptr || memoryImage == nullptr) return false;
    scene = std::make_unique<SceneBattle>(memoryImage, gameWork);
    scene->init(this);
    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchEnded(t, e); };
    // A scene-graph listener is removed along with its node, so the lambdas capturing this do not
    // outlive the layer.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    return true;
}

int Battle::stepsForFrame(float dt, float& timeRest, bool fast) {
    timeRest += dt;
    // A long frame still runs at most kMaxSteps; the rest carries over. A
    // short one runs one step and leaves the time rest negative.
    int n = static_cast<int>(timeRest * 60.0f);
    if (n < 1) n = 1;
    if (n > kMaxSteps) n = kMaxSteps;
    // A frame of 0.25 s asks for 15 steps, runs 10 and carries about 0.083 s over. The time is
    // charged before fast mode changes n, so the extra steps cost no time; here fast mode gives
    // 12, the cap on 20.
    timeRest -= static_cast<float>(n) * kLogicStep;
    if (fast) n = std::clamp(2 * n, kMinFastSteps, kMaxFastSteps);
    return n;
}

bool Battle::isFastMode() const {
    const BattleMenu* menu = scene->menu.get();
    // A menu that has the toggle decides alone; the stored setting counts only without one.
    if (menu != nullptr && menu->hasSpeedToggle()) return menu->speedIndex() != 0;
    return gameWork->battleData.fastMode != 0;
}

void Battle::update(float dt) {
    if (!running || scene == nullptr) return;
    const int n = stepsForFrame(dt, timeRest, isFastMode());
    // Must be set before tick, which uses it as the bound of its step loop.
    scene->framesThisTick = n;
    scene->screen.dissolveStep = n;
    running = scene->tick();
    if (running) scene->refreshMenu();
    if (dragged) repeatTimer += dt;
}

void Battle::render(cocos2d::Node* stage) {
    if (stage == nullptr || scene == nullptr || !isLogicParked()) return;
    scene->screen.drawWindowLayer2(stage);
    auto* gauges = dynamic_cast<cocos2d::RenderTexture*>(stage->getChildByTag(kGaugeTargetTag));
    if (gauges == nullptr) return;
    gauges->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    if (scene->menu != nullptr) scene->menu->drawGauges();
    gauges->end();
}

bool Battle::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
    touchStart = touch->getLocation();
    dragged = false;
    repeatTimer = 0.0f;
    lastDirections = 0;
    return true;
}

void Battle::onTouchMoved(cocos2d::Touch* touch, cocos2d::Event*) {
    if (scene == nullptr || scene->paused) return;
    // The first drag acts at once. After it, moves are ignored until the delay has passed, even if
    // the direction changes.
    if (dragged && repeatTimer < kRepeatDelay) return;
    const cocos2d::Vec2 d = touch->getLocation() - touchStart;
    uint32_t bits = 0;
    if (d.y > kDragThreshold) bits |= PadButton::kUp;
    if (d.y < -kDragThreshold) bits |= PadButton::kDown;
    if (d.x > kDragThreshold) bits |= PadButton::kRight;
    if (d.x < -kDragThreshold) bits |= PadButton::kLeft;
    if (bits != 0) dragged = true;
    // Added atomically, so bits from several moves collect until readInput empties the word.
    scene->touchInput.word.fetch_or(bits);
    // The subtraction keeps repeats on a fixed rhythm: a timer at 0.65 s drops by 0.4 to 0.25, so
    // the next repeat is due 0.15 s later. A repeat still needs a move event to arrive.
    if (bits == lastDirections && bits != 0) {
        // Held in place: repeat after the first delay, then at every interval.
        repeatTimer -= (std::floor((repeatTimer - kRepeatDelay) / kRepeatInterval) + 1.0f) * kRepeatInterval;
    } else {
        lastDirections = bits;
        repeatTimer = 0.0f;
    }
}

void Battle::onTouchEnded(cocos2d::Touch*, cocos2d::Event*) {
    // A touch that ever became a drag does not confirm on release, even if it came back to its
    // start.
    if (scene == nullptr || scene->paused || dragged) return;
    scene->touchInput.word.fetch_or(PadButton::kDecide);
    scene->tapConfirmed = true;
}

void Battle::attachFieldMap(FieldMap* map) {
    if (scene != nullptr) scene->fieldMap = map;
}

bool Battle::isLogicParked() const { return scene == nullptr || scene->isLogicParked(); }

void Battle::getShake(int& x, int& y) const {
    // The first layer's shake offsets the battle's shake generators leave.
    x = y = 0;
    if (scene == nullptr || scene->image == nullptr) return;
    // The offsets are stored as 16-bit words, so 0xFFFE has to be read as -2.
    x = signed16(scene->image->read16(scanimage::kShakeOffsets));
    y = signed16(scene->image->read16(scanimage::kShakeOffsets + 2));
}
