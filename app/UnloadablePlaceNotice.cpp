#include "app/UnloadablePlaceNotice.h"

#include <functional>
#include <new>
#include <string>
#include <utility>

#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "shell/MessageBox.h"
#include "shell/SceneFlow.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/ModalDialog.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "world/WorldImpl.h"
#include "world/WorldScene.h"

namespace {

// The result that takes the field and the world back to the title.
constexpr int kResultTitle = 0;

// The notice's lines, split at backslashes: the missing file named, then the
// hint worded for the keyboard or the pad.
std::string unloadablePlaceText(const std::string& missingFile, bool keyboard) {
    return "This place could not be loaded:\\" + missingFile + " is missing.\\" +
           (keyboard ? "Press a key to return to the title." : "Press a button to return to the title.");
}

class UnloadablePlaceNotice : public cocos2d::Node {
public:
    // What the place reports missing (empty: nothing).
    using Report = std::function<std::string()>;

    static UnloadablePlaceNotice* create(int sceneId, cocos2d::Node* place, Report report) {
        auto* notice = new (std::nothrow) UnloadablePlaceNotice();
        if (notice == nullptr || !notice->init()) {
            delete notice;
            return nullptr;
        }
        notice->sceneId_ = sceneId;
        notice->place_ = place;
        notice->report_ = std::move(report);
        notice->autorelease();
        notice->scheduleUpdate();
        return notice;
    }

    void update(float) override {
        if (missingFile_.empty()) {
            missingFile_ = report_();
            if (missingFile_.empty()) return;
            if (gameWork != nullptr && gameWork->commonData.demoActive != 0) {
                backToTitle();
                return;
            }
            show();
            return;
        }
        const VirtualController& pad = currentVirtualController();
        // The hint follows the player's hand when a pad is picked up or put down.
        if (pad.keyboardLastUsed() != keyboard_) showBox(pad.keyboardLastUsed());
        if (pad.getPressed() != 0) backToTitle();
    }

private:
    void show() {
        // Nothing of the place runs on under the notice: its keys, its
        // menu and its exits stay where they are.
        forEachNodeRecursive(place_, [](cocos2d::Node* node) { node->pause(); });
        if (nsMenu::CustomButton* backdrop = nsMenu::createModalBackdrop([this](cocos2d::Ref*) { backToTitle(); })) {
            addChild(backdrop);
        }
        registerWindowFrameSprites();
        showBox(currentVirtualController().keyboardLastUsed());
    }

    void showBox(bool keyboard) {
        keyboard_ = keyboard;
        if (box_ != nullptr) box_->removeFromParent();
        box_ = createMessageBox(nullptr, unloadablePlaceText(missingFile_, keyboard));
        if (box_ == nullptr) return;
        cocos2d::Director* director = cocos2d::Director::getInstance();
        const cocos2d::Size visible = director->getVisibleSize();
        const cocos2d::Size size = box_->getContentSize();
        // Anchored at its top-left corner: centred on the screen.
        box_->setPosition(director->getVisibleOrigin() +
                          cocos2d::Vec2((visible.width - size.width) * 0.5f, (visible.height + size.height) * 0.5f));
        addChild(box_);
    }

    // Only while the place is the running scene (a scene pushed over it
    // answers the player itself); a change already under way ignores it.
    void backToTitle() {
        if (currentSceneId == sceneId_) SceneFlow::advance(kResultTitle);
    }

    int sceneId_ = kSceneNone;
    cocos2d::Node* place_ = nullptr;  // the scene's layer beside the notice
    Report report_;
    std::string missingFile_;
    bool keyboard_ = true;
    cocos2d::Node* box_ = nullptr;
};

template <typename Layer>
Layer* layerOf(cocos2d::Scene* scene) {
    for (cocos2d::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    }
    return nullptr;
}

}  // namespace

cocos2d::Node* createUnloadablePlaceNotice(cocos2d::Scene* scene) {
    if (scene == nullptr) return nullptr;
    if (FieldScene* field = layerOf<FieldScene>(scene)) {
        return UnloadablePlaceNotice::create(kSceneField, field, [field] { return field->fieldContext->unloadableFile; });
    }
    if (WorldScene* world = layerOf<WorldScene>(scene)) {
        return UnloadablePlaceNotice::create(kSceneWorld, world, [world] { return world->impl->unloadableFile; });
    }
    return nullptr;
}
