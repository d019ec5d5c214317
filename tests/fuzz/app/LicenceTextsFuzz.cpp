// The licence pages on any texts: the 17 "license_NNN.txt" files come from
// the input (tests/support/FuzzFileSet.h) and every page is shown, laid out
// in a system font on a headless engine. Each page's text must lay out
// (however long, whatever its bytes) inside a scroll view that holds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/intro/LicenseScene.h"
#include "core/files/FileAccess.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/support/FuzzFileSet.h"

namespace {

// The language whose labels use the system font (the others read a font
// file the fuzz folder does not have).
constexpr int kSystemFontLanguage = 7;

std::vector<std::string> licenceFiles() {
    std::vector<std::string> names;
    for (int n = 0; n < LicenseScene::kPageCount; ++n) names.push_back(licenseFileName(n));
    return names;
}

const std::vector<std::string> kLicenceFiles = licenceFiles();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("licences-fuzz");
    static const bool engineReady = [] {
        cocos2d::Director::destroyInstance();
        cocos2d::Director::getInstance()->setDesignSize(cocos2d::Size(568, 320));
        return true;
    }();
    (void)engineReady;
    const auto files = fuzzfiles::decode(data, size, kLicenceFiles.size());
    folder.write(kLicenceFiles, files);
    const int savedLanguage = languageIndex;
    languageIndex = kSystemFontLanguage;
    LicenseScene* scene = LicenseScene::create();
    if (scene == nullptr) std::abort();
    scene->retain();
    for (const auto& [page, bytes] : files) {
        scene->showPage(static_cast<int>(page));
        if (scene->pageIndex != static_cast<int>(page) || scene->scrollView == nullptr) std::abort();
    }
    scene->release();
    languageIndex = savedLanguage;
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
