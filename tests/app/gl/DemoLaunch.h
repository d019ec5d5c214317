// The set-up a display test makes before starting the whole program: a
// freshly written demo data set, an empty writable folder, fixed frame
// times, an 800 x 600 window, the English language and the software sound
// device (the demo data's sounds are mixed and dropped, never played on the
// machine's speakers); and what undoes it. A program started on the set-up
// (DemoGame.h) fails its test on any line of its log that names a file the
// data lacks, unless the test means it to look for such files.
#pragma once

#include <cstdlib>

#include <memory>
#include <string>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "platform/audio/MockDevice.h"
#include "platform/store/Store.h"
#include "shell/PersistentServiceNode.h"
#include "shell/SceneFlow.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/support/DemoDataCopy.h"
#include "tests/support/ScratchFolder.h"

namespace apptest {

struct DemoLaunch {
    testsupport::ScratchFolder data;
    testsupport::ScratchFolder writable;
    // Set by a test whose program is meant to look for files the data
    // lacks (it took them away or damaged them, or it goes where the demo
    // has no data): its log may name them.
    bool missingFilesExpected = false;

    DemoLaunch() = default;
    DemoLaunch(const DemoLaunch&) = delete;
    DemoLaunch& operator=(const DemoLaunch&) = delete;
    ~DemoLaunch() {
        if (current() == this) current() = nullptr;
    }

    // The set-up in use: the last one made, until finish().
    static DemoLaunch*& current() {
        static DemoLaunch* inUse = nullptr;
        return inUse;
    }

    // False, with error set, when the demo data cannot be written.
    bool prepare(std::string* error) {
        if (!testsupport::copyDemoData(data.path(), error)) return false;
        setUp(data.path());
        return true;
    }

    // The set-up alone, for a start on demo data already written to
    // `dataFolder` (which must stay until the program has shut down).
    void setUp(const std::string& dataFolder) {
        current() = this;
        cocos2d::Director::destroyInstance();
        cocos2d::Director* director = cocos2d::Director::getInstance();
        director->setFixedFrameStep(true);
        cocos2d::FileUtils::getInstance()->setSearchPaths({dataFolder});
        cocos2d::FileUtils::getInstance()->setWritablePath(writable.path());
        // An 800 x 600 window rather than the whole (virtual) screen.
        cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
        store->setIntegerForKey("screen_mode", 2);
        store->setIntegerForKey("resolution", 7);
        store->setIntegerForKey("borderless_resolution", 7);
        store->flush();
        platform::store::instance().setWritableFolder(writable.path());
        platform::store::instance().setLanguageOption("english");
        TAVO::Sd::Driver::WASAPI::DeviceFactory software;
        // A machine without a sound card: the software device plays, and the
        // renderer's retries of the card find none.
        software.createDevice = [] { return std::unique_ptr<platform::audio::AudioDevice>(); };
        software.createFallback = [] { return std::make_unique<platform::audio::MockDevice>(); };
        TAVO::Sd::Driver::WASAPI::SetDeviceFactory(software);
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // the demo movie's own sound device
    }

    // Clears what the set-up and the program left in the engine's and the
    // scene flow's singletons; called once the program has shut down.
    static void finish() {
        current() = nullptr;
        SceneFlow::reset();
        releasePersistentServiceNode();
        cocos2d::Director::destroyInstance();
        cocos2d::FileUtils::getInstance()->setWritablePath("");
        TAVO::Sd::Driver::WASAPI::ResetDeviceFactory();
    }
};

// The layer of type T in the running scene, or null.
template <typename T>
T* runningLayer() {
    cocos2d::Scene* running = cocos2d::Director::getInstance()->getRunningScene();
    if (running == nullptr) return nullptr;
    for (cocos2d::Node* child : running->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

}  // namespace apptest
