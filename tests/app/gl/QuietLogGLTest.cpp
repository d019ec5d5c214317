// What the program writes to stderr on the demo data: a normal start has no
// error lines and no word of a font standing in, and lines a screen or a
// folder would repeat come once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "platform/store/Store.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"

namespace {

bool looksLikeAnError(const std::string& line) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"error", "!!", "fail", "cannot", "damaged"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

// The lines that come more than once, leaving out the sound engine's word
// that it released a bank: it writes one each time a scene's music is
// dropped, so a screen entered twice (the gallery, with its music) gives
// two, one for each time.
std::map<std::string, int> repeatedLinesButBankReleases(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (line.find("bank destroy.") == std::string::npos) kept.push_back(line);
    }
    return testsupport::repeatedLines(kept);
}

std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << "  " << line << "\n";
    return out.str();
}

class QuietLogGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        for (auto& entry : uiTextureCache) {
            if (entry.second != nullptr) entry.second->release();
            entry.second = nullptr;
        }
        testsupport::freshLogOnce();
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
    }
    void TearDown() override { apptest::DemoLaunch::finish(); }

    // Starts the program, runs frames, shows the given scenes in turn (ten
    // frames each) and shuts it down; stderr of all of it.
    std::vector<std::string> runCaptured(int frames, const std::vector<int>& scenes) {
        apptest::StderrCapture capture(logs.path() + "stderr.txt");
        apptest::runDemoProgram([&](AppDelegate& app) {
            for (int frame = 0; frame < frames; ++frame) app.runOnePass();
            for (const int id : scenes) {
                if (cocos2d::Scene* next = SceneFlow::createScene(id, 0)) sceneDirector().replaceScene(next);
                for (int frame = 0; frame < 10; ++frame) app.runOnePass();
            }
        });
        std::vector<std::string> lines = capture.lines();
        capture.restore();
        return lines;
    }

    apptest::DemoLaunch launch;
    testsupport::ScratchFolder logs;
};

TEST_F(QuietLogGLTest, ANormalStartWritesNoErrorsAndRepeatsNothing) {
    // The start, the logo, then the gallery twice and the manual.
    const std::vector<std::string> lines = runCaptured(300, {kSceneGallery, kSceneManual, kSceneGallery});
    for (const std::string& line : lines) EXPECT_FALSE(looksLikeAnError(line)) << line << "\nall:\n" << joined(lines);
    for (const auto& [line, count] : repeatedLinesButBankReleases(lines)) ADD_FAILURE() << count << " times: " << line;
    // The labels find the demo's font file: no font stands in for it.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("font"), std::string::npos) << line << "\nall:\n" << joined(lines);
    }
}

TEST_F(QuietLogGLTest, ASaveFolderThatIsAFileIsReportedOnce) {
    const std::string file = launch.writable.path() + "not-a-folder";
    launch.writable.write("not-a-folder", std::string("a file where the save folder should be"));
    cocos2d::FileUtils::getInstance()->setWritablePath(file);
    platform::store::instance().setWritableFolder(file);
    const std::vector<std::string> lines = runCaptured(120, {kSceneGallery, kSceneGallery});
    for (const auto& [line, count] : repeatedLinesButBankReleases(lines)) ADD_FAILURE() << count << " times: " << line;
}

}  // namespace
