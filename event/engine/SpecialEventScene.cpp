/*
 * Hosts a special event as a cocos2d layer, from building the event to drawing its picture. init
 * reads the event type, sizes the render texture and its scaling container to suit, then loads and
 * attaches the event and puts a black fade layer on top. From then on update turns elapsed time
 * into fixed logic steps, passes in the buttons and taps, and draws the result once per call. The
 * reported flag closes the run: it is set when a step says the event is over or when there was no
 * event to run, and later updates do nothing.
 */
#include "event/engine/SpecialEventScene.h"


#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "event/ending/EndingScenes.h"
#include "event/engine/SpecialEventFactory.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"
#include "shell/DesignResolution.h"
#include "shell/SceneFactory.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

namespace {

// The console screen: 192 pixels high, 256 wide (512 for the wide events).
constexpr int kScreenHeight = 192;
constexpr int kNarrowWidth = 256;
constexpr int kWideWidth = 512;
// The container scales a 256 x 192 screen onto the 480 x 320 content area.
constexpr float kScaleX = 1.875f;
constexpr float kScaleY = 1.6666666f;
constexpr float kContentHeight = 320.0f;
// One logic step per 1/60 s of frame time.
constexpr float kStepsPerSecond = 60.0f;

cocos2d::Scene* buildSpecialEventScene(int, int) { return sceneWithLayer(SpecialEventScene::create()); }

}  // namespace

void registerEventScenes() {
    registerSceneBuilder(kSceneSpecialEvent, buildSpecialEventScene);
    registerEndingScenes();
}

SpecialEventScene* SpecialEventScene::create() { return cocos2d::createWithInit<SpecialEventScene>(); }

// Defined here and not in the header because the unique_ptr member needs the full SpecialEventImpl
// type to delete it, and the header only declares that type.
SpecialEventScene::~SpecialEventScene() = default;

bool SpecialEventScene::init() {
    if (!cocos2d::Layer::init()) return false;
    container = cocos2d::Node::create();
    if (container == nullptr) return false;
    addChild(container);

    type = currentSpecialEventType();
    wide = isWideSpecialEvent(type);
    const int width = wide ? kWideWidth : kNarrowWidth;
    renderTexture = cocos2d::RenderTexture::create(width, kScreenHeight);
    if (renderTexture != nullptr) {
        // A render texture is placed by its centre, so half its size puts its lower left corner on
        // the container's origin: (128, 96) for the narrow screen.
        renderTexture->setPosition(static_cast<float>(width) / 2.0f, static_cast<float>(kScreenHeight) / 2.0f);
        container->addChild(renderTexture);
    }
    container->setScaleX(kScaleX);
    container->setScaleY(kScaleY);
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    float x = contentOffsetX;
    // A wide screen scales to 512 x 1.875 = 960 units, twice the content width, so it does not use
    // the usual content offset. A negative centre shift is turned into an equal shift to the
    // right; otherwise it starts at 0.
    if (wide) x = centerShiftX < 0 ? static_cast<float>(-centerShiftX) : 0.0f;
    // The scaled screen is 320 high, so this centres it: a visible height of 360 leaves 20 below
    // and 20 above.
    container->setPosition(x, (visible.height - kContentHeight) / 2.0f);

    event = makeSpecialEvent(type);
    if (event == nullptr) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "special event: type %d has no event to run; it ends at once", type));
    } else {
        // An event whose data did not all load still runs: what is missing
        // shows as the memory image and the pictures leave it.
        if (!event->load()) cocos2d::logOnce(cocos2d::StringUtils::format(
            "special event: type %d runs without all of its data", type));
        event->attach(this);
    }

    // Added after the container, so it covers the picture, and it starts fully opaque. The event
    // gets the pointer only after load and attach have run, and it may be null if creation failed.
    cocos2d::LayerColor* fade = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255), visible.width,
                                                            visible.height);
    if (fade != nullptr) {
        fade->setPosition(origin);
        addChild(fade);
    }
    if (event != nullptr) event->fadeLayer = fade;

    scheduleUpdate();
    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    if (listener != nullptr) {
        // Returning true claims the touch; without that cocos2d would not deliver its end, which
        // is what sets touched.
        listener->onTouchBegan = [](cocos2d::Touch*, cocos2d::Event*) { return true; };
        listener->onTouchEnded = [this](cocos2d::Touch*, cocos2d::Event*) { touched = true; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    return true;
}

void SpecialEventScene::update(float dt) {
    if (reported) return;
    if (event == nullptr) {
        // Nothing to run: report the type's result once and draw nothing.
        reported = true;
        // A type without an event class reports 0; specialEventResult is asked only for types that
        // have one.
        reportSpecialEventResult(hasSpecialEventClass(type) ? specialEventResult(type) : 0);
        return;
    }
    timeAccumulator += dt;
    // The part of a step left over stays in the accumulator: 0.04 s gives 2.4, so two steps run
    // and about 0.0067 s carries into the next frame.
    const int steps = static_cast<int>(timeAccumulator * kStepsPerSecond);
    timeAccumulator -= static_cast<float>(steps) / kStepsPerSecond;

    // A tap serves the steps of this frame's batch only, even when the
    // frame runs none.
    uint32_t word = currentVirtualController().getHeld();
    if (touched) word |= PadButton::kDecide;
    touched = false;
    event->inputWord = static_cast<int>(word);
    for (int i = 0; i < steps; ++i) {
        // A true result ends the event at once: the rest of the batch is dropped and this frame is
        // neither laid out nor drawn.
        if (event->step()) {
            reported = true;
            return;
        }
    }
    event->layout(container);
    if (renderTexture == nullptr) return;
    renderTexture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    event->draw(renderTexture);
    renderTexture->end();
}
