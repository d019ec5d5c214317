#include "app/ProgramEntry.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/GameDataFolder.h"
#include "app/LaunchServices.h"
#include "core/save/SaveFolderLock.h"
#include "engine/base/Director.h"
#include "engine/platform/DisplayLink.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/MessageBox.h"
#include "shell/DesignResolution.h"
#include "platform/Options.h"

namespace {

// Without a display: a view of the asked size (full screen as 1136 x 640).
class HeadlessLaunchServices : public LaunchServices {
public:
    cocos2d::GLView* createWindow(const cocos2d::Size& encodedSize) override {
        cocos2d::Size size(std::fabs(encodedSize.width), std::fabs(encodedSize.height));
        if (size.width <= 0.0f || size.height <= 0.0f) size = cocos2d::Size(1136, 640);
        return cocos2d::HeadlessGLView::create(size);
    }
    cocos2d::Size desktopSize() override { return cocos2d::Size(1920, 1080); }
};

// The folder of saves and settings under the user's data folder.
constexpr const char* kProgramFolderName = "meridian";

constexpr int kExitUsageError = 2;
constexpr int kExitNoData = 1;
constexpr int kExitNoDisplay = 3;
constexpr int kExitNoSaveFolder = 4;
constexpr int kExitSaveFolderInUse = 5;

}  // namespace

int programEntry(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const CommandLine cmd = CommandLine::parse(args);
    switch (cmd.action) {
    case CommandLine::Action::Help:
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(CommandLine::version().c_str(), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "%s\n", cmd.error.c_str());
        return kExitUsageError;
    case CommandLine::Action::Run:
        break;
    }

    cocos2d::FileUtils::getInstance()->setProgramFolderName(kProgramFolderName);
    // Without a display the window would open nowhere and the game run unseen.
    // The display opened here stays open for the run: the desktop is
    // measured on it and the window opens on it, one connection for both.
    if (!cmd.options.headless && !cocos2d::openDisplay()) {
        std::fprintf(stderr, "meridian: no display found: %s; or pass --headless to run without a window\n",
                     cocos2d::noDisplayAdvice().c_str());
        return kExitNoDisplay;
    }
    platform::start(cmd.options);
    if (cocos2d::FileUtils::getInstance()->getWritablePath().empty()) {
        cocos2d::MessageBox("There is no folder for saved games: set HOME (or XDG_DATA_HOME) to a folder of yours.",
                            "Error");
        platform::stop();
        return kExitNoSaveFolder;
    }
    // Before anything reads or writes the folder (the start-up clears the
    // temporary files of interrupted writes, which would be the running
    // game's writes in progress). A second game on the folder stops here
    // with the error box, as every other start failure does.
    SaveFolderLock folderLock;
    const std::string saveFolder = cocos2d::FileUtils::getInstance()->getWritablePath();
    if (folderLock.acquire(saveFolder) == SaveFolderLock::Result::InUse) {
        const std::string message = "The game is already running with the saved games in " + saveFolder +
                                    ". Only one copy can run on them at a time: close the other one first.";
        cocos2d::MessageBox(message.c_str(), "Error");
        platform::stop();
        return kExitSaveFolderInUse;
    }
    const std::string dataFolder = resolveGameDataFolder(cmd.options.dataFolder, argc > 0 ? argv[0] : nullptr);
    const std::string missing = describeMissingGameData(dataFolder);
    if (!missing.empty()) {
        cocos2d::MessageBox(missing.c_str(), "Error");
        platform::stop();
        return kExitNoData;
    }
    cocos2d::FileUtils::getInstance()->setSearchPaths({dataFolder});
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setDesignSize(designSize);  // the game's base size until the window sets its own
    director->setFixedFrameStep(cmd.options.fixedDt);

    HeadlessLaunchServices headless;
    int result = 0;
    {
        AppDelegate app(cmd.options.headless ? &headless : nullptr);
        result = app.run();
        shutdownGame();
    }
    platform::stop();
    return result;
}
