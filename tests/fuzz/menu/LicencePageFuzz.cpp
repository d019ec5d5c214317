// The settings screen's licence page on any texts: the 17 licence files come
// from the input (tests/support/FuzzFileSet.h) after 16 bytes of keys, and
// the page is laid out in a system font on a headless engine, then turned
// and scrolled with the keys; a cancel keeps the place and the page shown
// again takes it up. Whatever the texts, the page shows one of the 17
// texts, its view holds the whole text, and the text never scrolls past
// its ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "engine/2d/Node.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/support/FuzzFileSet.h"

namespace {

using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;
using nsMenu::MenuNodeConfigSteam;

// The language whose labels use the system font (the others read a font
// file the fuzz folder does not have).
constexpr int kSystemFontLanguage = 7;
constexpr size_t kKeyBytes = 16;
constexpr float kSlack = 0.5f;  // points of rounding the layout may leave

std::vector<std::string> licenceFiles() {
    std::vector<std::string> names;
    for (int n = 0; n < MenuNodeConfigSteam::kLicenceCount; ++n) names.push_back(nsMenu::licenceFileName(n));
    return names;
}

void checkPage(const MenuNodeConfigSteam& page) {
    if (page.licenceIndex < 0 || page.licenceIndex >= MenuNodeConfigSteam::kLicenceCount) std::abort();
    const cocos2d::ui::ScrollView* view = page.licenceView;
    if (view == nullptr) std::abort();
    const float y = view->getInnerContainerPosition().y;
    const float lowest = view->getContentSize().height - view->getInnerContainerSize().height;
    if (y > kSlack || y < lowest - kSlack) std::abort();
    for (const cocos2d::Node* child : view->getChildren()) {
        if (child->getContentSize().height > view->getInnerContainerSize().height + kSlack) std::abort();
    }
}

// Key byte k: a turn, a scroll, a cancel and return, or nothing.
void press(MenuNodeConfigSteam& page, uint8_t k) {
    switch (k % 6) {
    case 0: page.onLicenceInput(EventType::OtherKey, static_cast<int>(KeyEvent::Left)); break;
    case 1: page.onLicenceInput(EventType::OtherKey, static_cast<int>(KeyEvent::Right)); break;
    case 2:
    case 3:
        for (int i = 0; i <= k / 6 % 16; ++i) {
            page.onLicenceInput(EventType::OtherKey, static_cast<int>(k % 6 == 2 ? KeyEvent::Up : KeyEvent::Down));
        }
        break;
    case 4:
        page.onLicenceInput(EventType::Cancel, 0);
        page.categoryListActive = false;
        page.showLicence(page.licenceIndex);
        break;
    default: page.showLicence(k / 6 % 20 - 2); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("licencepage-fuzz");
    static const std::vector<std::string> files = licenceFiles();
    static const bool engineReady = [] {
        cocos2d::Director::destroyInstance();
        cocos2d::Director::getInstance()->setDesignSize(cocos2d::Size(568, 320));
        return true;
    }();
    (void)engineReady;
    if (size < kKeyBytes) return 0;
    folder.write(files, fuzzfiles::decode(data + kKeyBytes, size - kKeyBytes, files.size()));
    const int savedLanguage = languageIndex;
    languageIndex = kSystemFontLanguage;
    {
        auto* page = new MenuNodeConfigSteam(1);
        page->root = cocos2d::Node::create();
        page->root->retain();
        page->categoryListActive = false;
        page->showLicence(data[0] % 17);
        checkPage(*page);
        for (size_t k = 1; k < kKeyBytes; ++k) {
            press(*page, data[k]);
            checkPage(*page);
        }
        // Closed as a screen closes: its actions end (the page Manager's
        // start on the next frame holds the Manager until then), which lets
        // its nodes go.
        page->root->cleanup();
        page->cleanup();
        page->root->release();
        page->release();
    }
    languageIndex = savedLanguage;
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
