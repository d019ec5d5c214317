#include "app/StartupInit.h"

#include <new>
#include <string>
#include <vector>

#include "app/GameDataFolder.h"
#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"
#include "core/files/UiTextureCache.h"
#include "core/runtime/MemoryImage.h"
#include "core/save/SaveFiles.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "engine/platform/FileUtils.h"
#include "platform/Crt.h"
#include "platform/store/Store.h"
#include "shell/AchievementDataManager.h"

namespace {

struct LanguageName {
    std::string_view name;
    int index;
};

// In comparison order.
constexpr LanguageName kLanguageNames[] = {
    {"japanese", 0}, {"german", 2},   {"italian", 3},  {"spanish", 4},
    {"french", 5},   {"tchinese", 7}, {"schinese", 6}, {"koreana", 8},
};
constexpr int kEnglish = 1;

bool languageFixed = false;

}  // namespace

int languageIndexForName(std::string_view name) {
    for (const LanguageName& entry : kLanguageNames) {
        if (entry.name == name) return entry.index;
    }
    return kEnglish;
}

int getSteamLanguageIndex() {
    auto* apps = platform::store::instance().find<platform::store::Apps>();
    if (apps == nullptr) return kEnglish;
    const char* name = apps->currentGameLanguage();
    return languageIndexForName(name != nullptr ? name : "");
}

void loadSettings() {
    removeInterruptedWrites();
    migrateSaveFiles();
    CommonData& common = gameWork->commonData;
    common.saveCodecMark = 0;
    ConfigData& config = common.configData;
    // A first start, damaged settings and unreadable settings all begin with
    // the default controls: the record's own defaults bind no key and no pad
    // button at all.
    switch (config.load()) {
    case ConfigData::kLoaded:
        break;
    case ConfigData::kMissing:
    case ConfigData::kUnreadable:  // logged by the read; the file is kept and not written this run
        config.setDefaultControls();
        break;
    case ConfigData::kDamaged:
        setAsideDamagedSettings("running with the default settings and controls");
        config.reset();
        config.setDefaultControls();
        break;
    default:  // another version
        config.reset();
        config.setDefaultControls();
        config.version = ConfigData::kVersion;
        config.save();
        break;
    }
    common.clearedFlagCopy = config.clearedFlag;
    common.settingACopy = config.settingA;
    common.settingBCopy = config.settingB;
    common.lastSavedSlotCopy = config.lastSavedSlot;
    common.settingCCopy = config.settingC;
}

std::string startupInit() {
    platform::crt::srand(static_cast<uint32_t>(platform::crt::time64()));
    createMemoryImage();
    if (!languageFixed) {
        languageFixed = true;
        languageIndex = getSteamLanguageIndex();
    }
    openResourceArchive();
    MsgData::create();
    if (gameWork == nullptr) gameWork = new GameWork();
    gameWork->commonData.setup();
    // The check reads what the steps above loaded; nothing after it is built
    // and no save or settings file is touched when the data cannot be used.
    const std::vector<std::string> searchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    std::string problem = describeUnusableGameData(searchPaths.empty() ? std::string("./") : searchPaths.front(),
                                                   gameWork->commonData.missingTables);
    if (!problem.empty()) return problem;
    preloadUiTextures();
    if (achievementDataManager == nullptr) achievementDataManager = new AchievementDataManager();
    achievementDataManager->load();
    loadSettings();
    return {};
}
