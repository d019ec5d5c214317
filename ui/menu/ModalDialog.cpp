/*
 * Builds an invisible button the size of the visible area and, for a dialog, hangs an input
 * manager on it as a child, so that both leave together. The caller has to add the returned
 * backdrop to its own node tree. The opener receives a close function that may outlive the
 * backdrop, so a shared flag tells it whether the backdrop still exists.
 */
#include "ui/menu/ModalDialog.h"

#include <memory>
#include <new>

#include "engine/base/Director.h"
#include "engine/ui/Layout.h"
#include "ui/menu/FocusLink.h"
#include "ui/widgets/CustomButton.h"

namespace nsMenu {

namespace {

// A backdrop that lets a stored close function know it is gone.
class ModalBackdrop : public CustomButton {
public:
    static ModalBackdrop* create(cocos2d::Node* normal) {
        auto* backdrop = new (std::nothrow) ModalBackdrop();
        if (backdrop != nullptr && backdrop->init(normal, nullptr, nullptr)) {
            backdrop->autorelease();
            return backdrop;
        }
        delete backdrop;
        return nullptr;
    }
    // The flag itself lasts until the members are destroyed, so it is cleared here for a close
    // function called while destruction is under way.
    ~ModalBackdrop() override { *alive = false; }

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace

CustomButton* createModalBackdrop(const std::function<void(cocos2d::Ref*)>& onClick) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    auto* cover = cocos2d::ui::Layout::create();
    if (cover == nullptr) return nullptr;
    cover->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    cover->setBackGroundColor(cocos2d::Color3B(0, 0, 0));
    cover->setBackGroundColorOpacity(0);
    cover->setContentSize(director->getVisibleSize());
    ModalBackdrop* backdrop = ModalBackdrop::create(cover);
    if (backdrop == nullptr) return nullptr;
    backdrop->setPropagateTouchEvents(false);
    backdrop->setAnchorPoint(cocos2d::Vec2(0, 0));
    backdrop->setPosition(director->getVisibleOrigin());
    if (onClick) backdrop->addClickEventListener(onClick);
    return backdrop;
}

CustomButton* createModalDialog(const ModalOpener& opener, const ModalHandler& handler) {
    // The cast holds because createModalBackdrop makes a ModalBackdrop or returns null; another
    // type there would break it.
    auto* backdrop = static_cast<ModalBackdrop*>(createModalBackdrop(nullptr));
    if (backdrop == nullptr) return nullptr;
    auto container = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*container, {backdrop}, 0, nsInput::KeyEvent::Up, nsInput::KeyEvent::Down, false);
    nsInput::Manager* manager = nsInput::Manager::create();
    if (manager == nullptr) return nullptr;
    manager->setStates(std::move(container));
    manager->setFocus(0);
    if (handler) {
        manager->setCallback([backdrop, handler](nsInput::EventType type, int value) { handler(backdrop, type, value); });
    }
    backdrop->addChild(manager);
    if (opener) {
        // A weak reference does not keep the flag alive, so lock fails once the backdrop is gone
        // and a late or repeated close does nothing.
        std::weak_ptr<bool> token = backdrop->alive;
        // The opener runs before the backdrop is returned, so a close called from inside it finds
        // no parent to remove the backdrop from.
        opener(manager, [backdrop, token]() {
            auto live = token.lock();
            if (live && *live) backdrop->removeFromParent();
        });
    }
    return backdrop;
}

}  // namespace nsMenu
