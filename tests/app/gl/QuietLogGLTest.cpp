// What the program writes to stderr on the demo data: a normal start has no
// error lines, and lines a screen or a folder would repeat come once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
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
#include "tests/app/gl/DemoLaunch.h"

namespace {

// Sends stderr to a file while it lives; lines() reads what came so far.
class StderrCapture {
public:
    explicit StderrCapture(std::string path) : path_(std::move(path)) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 2);
            ::close(fd);
        }
    }
    ~StderrCapture() { restore(); }
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::vector<std::string> lines() const {
        std::fflush(stderr);
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    std::string path_;
    int saved_ = -1;
};

bool looksLikeAnError(const std::string& line) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"error", "!!", "fail", "cannot", "damaged"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

// Each line written more than once, with its count.
std::map<std::string, int> repeatedLines(const std::vector<std::string>& lines) {
    std::map<std::string, int> counts;
    for (const std::string& line : lines) ++counts[line];
    for (auto it = counts.begin(); it != counts.end();) it = it->second > 1 ? std::next(it) : counts.erase(it);
    return counts;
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
        cocos2d::resetLogOnceForTest();
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
    }
    void TearDown() override { apptest::DemoLaunch::finish(); }

    // Starts the program, runs frames, shows the given scenes in turn (ten
    // frames each) and shuts it down; stderr of all of it.
    std::vector<std::string> runCaptured(int frames, const std::vector<int>& scenes) {
        StderrCapture capture(logs.path() + "stderr.txt");
        {
            AppDelegate app;
            if (!app.applicationDidFinishLaunching()) {
                capture.restore();
                ADD_FAILURE() << "no display: run under xvfb-run";
                return {};
            }
            for (int frame = 0; frame < frames; ++frame) app.runOnePassForTest();
            for (const int id : scenes) {
                if (cocos2d::Scene* next = SceneFlow::createScene(id, 0)) sceneDirector().replaceScene(next);
                for (int frame = 0; frame < 10; ++frame) app.runOnePassForTest();
            }
            app.applicationWillTerminate();
            shutdownGame();
        }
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
    for (const auto& [line, count] : repeatedLines(lines)) ADD_FAILURE() << count << " times: " << line;
}

TEST_F(QuietLogGLTest, ASaveFolderThatIsAFileIsReportedOnce) {
    const std::string file = launch.writable.path() + "not-a-folder";
    launch.writable.write("not-a-folder", std::string("a file where the save folder should be"));
    cocos2d::FileUtils::getInstance()->setWritablePathForTest(file);
    platform::store::instance().setWritableFolder(file);
    const std::vector<std::string> lines = runCaptured(120, {kSceneGallery, kSceneGallery});
    for (const auto& [line, count] : repeatedLines(lines)) ADD_FAILURE() << count << " times: " << line;
}

}  // namespace
