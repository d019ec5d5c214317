// The gallery's ending descriptions on any text: the input's first byte
// picks the ending, the rest is the gallery's ending text file
// ("msg/ex_ending.txt"). The description is split as the gallery splits
// it, and the ending's page is built from it on a headless engine, in a
// system font. The lines hold every character of the description but the
// backslashes, which end them (one at the very end adds no line), and the
// page shows them, one label a line, in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/tables/StaticTables.h"
#include "engine/2d/Node.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "menu/gallery/GalleryNodeEndingDetail.h"
#include "menu/gallery/GalleryNodeEndingTop.h"
#include "menu/gallery/GalleryPageKit.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/support/FuzzFileSet.h"

namespace {

constexpr int kSystemFontLanguage = 7;  // the page's labels in a system font

// The lines joined again by backslashes give the description, less a
// backslash at its very end; no line holds one.
void checkSplit(const std::string& text, const std::vector<std::string>& lines) {
    if (lines.empty()) std::abort();
    std::string joined;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].find('\\') != std::string::npos) std::abort();
        if (k > 0) joined += '\\';
        joined += lines[k];
    }
    const bool endsWithBreak = !text.empty() && text.back() == '\\';
    if (joined != (endsWithBreak ? text.substr(0, text.size() - 1) : text)) std::abort();
}

void collectLabels(const cocos2d::Node* node, std::vector<std::string>& texts) {
    if (const auto* label = dynamic_cast<const cocos2d::Label*>(node)) texts.push_back(label->getString());
    for (const cocos2d::Node* child : node->getChildren()) collectLabels(child, texts);
}

// The page's labels hold the lines one after another.
void checkPage(const cocos2d::Node* content, const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    collectLabels(content, texts);
    for (size_t first = 0; first + lines.size() <= texts.size(); ++first) {
        if (std::equal(lines.begin(), lines.end(), texts.begin() + static_cast<std::ptrdiff_t>(first))) return;
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("endingdescription-fuzz");
    static const bool engineReady = [] {
        cocos2d::Director::destroyInstance();
        cocos2d::Director::getInstance()->setDesignSize(cocos2d::Size(568, 320));
        return true;
    }();
    (void)engineReady;
    if (size < 1) return 0;
    const int savedLanguage = languageIndex;
    languageIndex = kSystemFontLanguage;
    const std::vector<std::string> names = {getLocalizeFolder() + MsgData::fileNameOfSlot(kGalleryEndingSlot)};
    folder.write(names, {{0, fuzzfiles::Bytes(data + 1, data + size)}});
    MsgData store;
    store.load();
    MsgData* const savedStore = msgData;
    msgData = &store;
    const int savedEnding = galleryEndingIndex;
    galleryEndingIndex = data[0] % kEndingCount;
    {
        const std::string text = galleryText(kGalleryEndingSlot, endingTable[galleryEndingIndex].textLine);
        const std::vector<std::string> lines = splitEndingDescription(text);
        checkSplit(text, lines);
        GalleryNodeEndingDetail* page = GalleryNodeEndingDetail::create(0);
        if (page == nullptr) std::abort();
        page->retain();
        page->onEnter();
        checkPage(page->getContent(), lines);
        page->onExit();
        page->cleanup();
        page->release();
    }
    galleryEndingIndex = savedEnding;
    msgData = savedStore;
    languageIndex = savedLanguage;
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
