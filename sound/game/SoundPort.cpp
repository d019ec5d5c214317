#include "sound/game/SoundPort.h"

#include <cstdlib>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "platform/SteadyClock.h"
#include "platform/Thread.h"
#include "sound/engine/Audio.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPortRules.h"

SoundPortCommand soundPortCommand;
SoundPortCommand lastSoundPortCommand;
std::recursive_mutex soundPortMutex;
int32_t battleOnFieldFlag = 0;
int32_t pitchStepValue = 0;
SoundPortState soundPortState;
SoundFile* bgmSoundFiles[kBgmSoundFileCount] = {};
SoundFile* seSoundFiles[kSeSoundFileCount] = {};

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
using namespace soundrule;

// The music-end wait of command 0x81 gives up when the music's play time
// has not moved for this long (the output is not rendering), and in any
// case after the total.
constexpr int64_t kMusicWaitStallMs = 2000;
constexpr int64_t kMusicWaitLimitMs = 10 * 60 * 1000;
// A channel's full output level (levels and fade values run 0 to 127).
constexpr int kFullLevel = 127;
// A return to the saved music fades in over this many frames.
constexpr int kResumeFadeFrames = 127;
// Port pitch units to the controller's speed value (x 0.64).
constexpr double kPitchToSpeed = 0.64;
// Command 0x89 bends channel 1 only once half its accumulator passes this,
// by 24 speed units a step above it (1536 = 24 x 64).
constexpr int kPitchStepThreshold = 64;
constexpr int kPitchStepUnits = 24;
// The game-work common block word holding the game mode (low six bits).
constexpr int kModeWordIndex = 66;

SoundController* portController() { return gameWork != nullptr ? &gameWork->soundController : nullptr; }

bool isChannelFree(int channel) { return soundPortState.channels[channel].number < 0; }

void applyPortChannelFade(int channel) {
    const SoundChannelState& c = soundPortState.channels[channel];
    setPortChannelVolume(channel, (c.fadeA >> 8) * c.levelA, (c.fadeB >> 8) * c.levelB);
}

void setChannelTasksSilent(int channel) {
    if (SoundController* controller = portController()) controller->setChannelVolume(channel, 0);
}

SoundFile* musicFile(int music) {
    SoundFile*& file = bgmSoundFiles[music];
    if (file == nullptr) file = SoundFile::create(music, SoundFile::kMusic);
    return file;
}

void startTask(SoundFile* file, int channel) {
    if (SoundController* controller = portController()) controller->play(file, channel);
}

template <size_t N>
bool isOneOf(int value, const int (&list)[N]) {
    for (int v : list) {
        if (v == value) return true;
    }
    return false;
}

// Frees one table entry: no task may read the file afterwards, so the tasks
// still playing it go with it.
void releaseSoundFile(SoundFile*& file) {
    if (file == nullptr) return;
    if (SoundController* controller = portController()) controller->removeTasksOfFile(file);
    if (soundEngineReady) soundEngine().stop(file->soundHandle, 0.0f, -1);
    file->freeData();
    unloadBankSlot(file->key());
    delete file;
    file = nullptr;
}

// Waits until the music on channel 0 has ended, running the port and the
// controller in each pass.
void waitForMusicEnd() {
    SoundController* controller = portController();
    const int64_t perMs = platform::thread::Clock::frequency() / 1000;
    const int64_t start = platform::thread::Clock::ticks();
    int64_t lastMove = start;
    float lastTime = -1.0f;
    while (isPortMusicPlaying()) {
        updateSoundPort();
        if (controller != nullptr) controller->update();
        const int64_t now = platform::thread::Clock::ticks();
        const float time = controller != nullptr ? controller->channelPlayTime(0) : 0.0f;
        if (time != lastTime) {
            lastTime = time;
            lastMove = now;
        }
        if (now - lastMove > kMusicWaitStallMs * perMs || now - start > kMusicWaitLimitMs * perMs) break;
        platform::thread::sleepMs(1);
    }
}

void stopAllChannels() {
    stopPortChannel(0);
    stopPortChannel(1);
    stopPortChannel(2);
    SoundChannelState& c = soundPortState.channels[0];
    c.pitchBase += c.pitchDelta;
    c.pitchDelta = -c.pitchBase;
    c.pitchCounter = 0;
    c.pitchSteps = 1;
}

void musicRequest(const SoundPortCommand& cmd) {
    SoundPortState& s = soundPortState;
    int n = cmd.p1;
    if (n == kCurrentOrStop) n = s.currentMusic;
    if (s.mapNumber == kRepeatDropMap) {
        if (n == kRepeatDropMusic && lastSoundPortCommand.command == kRepeatDropAfterCommand) return;
    } else if (s.mapNumber == kFullLevelDropMap) {
        if (n == kFullLevelDropMusic && cmd.p2 == kFullLevelDropLevel) return;
    }
    if (s.currentMusic == kUnstoppableMusic && n == 0) return;
    if (n == 0) {
        stopPortChannel(0);
        s.currentMusic = 0;
        return;
    }
    if (gameWork != nullptr && gameWork->commonData.demoActive != 0 && n == kDemoReplacedMusic) n = kDemoMusic;
    if (n == s.currentMusic && s.currentMusic != kRestartingMusicA && s.currentMusic != kRestartingMusicB) return;
    stopPortChannel(1);
    stopPortChannel(2);
    if (cmd.command != kMusicRequestSaving && n == s.savedMusic) s.resumeFlag = 1;
    s.currentMusic = n;
    int music = n;
    if (cmd.command == kMusicRequestVariant && n == kVariantRequestMusic) {
        music = kVariantMusic;
        if (s.channelNumber[0] != kVariantMusic) s.resumeFlag = 0;
    }
    s.channelNumber[0] = music;
    playPortMusic(music, cmd.command);
}

// Resolves the music number of a request; numbers past the music table have
// no file and the whole command is dropped.
bool isMusicInRange(const SoundPortCommand& cmd) {
    const int n = cmd.p1 == kCurrentOrStop ? soundPortState.currentMusic : cmd.p1;
    return n < kBgmSoundFileCount;
}

// Music 24 by 0x11 or 0x14 on map 113.
bool isDroppedVariantStart(const SoundPortCommand& cmd) {
    return cmd.p1 == kNoVariantStartMusic && soundPortState.mapNumber == kNoVariantStartMap;
}

void saveMusicThenRequest(const SoundPortCommand& cmd) {
    SoundPortState& s = soundPortState;
    if (!isOneOf(s.currentMusic, kUnsavedMusic) && s.mapNumber != kNoSaveMap && cmd.p1 != 0) {
        s.savedMusic = s.currentMusic;
        stopPortChannel(0);
    }
    if (isDroppedVariantStart(cmd)) return;
    musicRequest(cmd);
}

void effectRequest(const SoundPortCommand& cmd) {
    SoundPortState& s = soundPortState;
    if (s.currentMusic == kEffectsMutedMusic && s.galleryActive == 0) return;
    int n = cmd.p1;
    int channel = cmd.command == kEffectRequestChannel1 && n != 0 ? 1 : 2;
    if (n == kRecordOnlyFirstEffect) {
        s.channelNumber[channel] = kRecordOnlyFirstEffect;
        return;
    }
    if (n == kCurrentOrStop) {
        stopPortChannel(channel);
        return;
    }
    const int b = battleOnFieldFlag;
    if (n == kAlternatingEffect) {
        if (b == 0 && (s.commandCount & 1) != 0) channel = 2;
    } else if (n == kMapGatedEffect) {
        if (b == 0 && s.mapNumber == kMapGatedEffectMap && s.currentMusic != kMapGatedEffectMusic) return;
    } else if (n == kBattleChannel2Effect) {
        if (b != 0) channel = 2;
    } else if (n == kPairedEffectFirst || n == kPairedEffectSecond) {
        if (b == 0) n = kPairedEffectFirst;
    }
    if (b != 0) {
        if (b == 1 && n == kFollowUpEffect) {
            const int last = lastSoundPortCommand.p1;
            if (last == kFollowUpEffectAfterA || last == kFollowUpEffectAfterB) n = kFollowUpEffectReplacement;
        } else if (n == kBattleChannel1Effect && channel == 2) {
            channel = 1;
        }
    }
    if (s.channelNumber[channel] == n && b == 0 && isOneOf(n, kNoRepeatEffects)) return;
    s.channelNumber[channel] = n;
    if (n >= kRecordOnlyFirstEffect && n <= kRecordOnlyLastEffect) return;
    startPortSoundEffect(channel, n);
}

void pitchStep(const SoundPortCommand& cmd) {
    if (isChannelFree(1)) return;
    const int v = static_cast<int8_t>(cmd.p1);
    if (v == 0) {
        pitchStepValue = 0;
    } else {
        pitchStepValue += pitchStepValue / 2 < v ? 1 : -1;
    }
    const int h = pitchStepValue / 2;
    if (h > kPitchStepThreshold) {
        if (SoundController* controller = portController()) {
            controller->setChannelSpeed(1, static_cast<int>(kPitchStepUnits * (h - kPitchStepThreshold) * kPitchToSpeed));
        }
    }
}

void fadeCommand(const SoundPortCommand& cmd, int channel) {
    startPortChannelFade(channel, -1, -1, cmd.p2 >> 1, cmd.p2 >> 1, cmd.p1 * 2);
}

bool needsMusicEndWait(const SoundPortCommand& cmd) {
    const SoundPortState& s = soundPortState;
    if (cmd.p2 != 0 || s.galleryActive != 0) return false;
    if (s.currentMusic == kWaitedMusicA) return isOneOf(s.mapNumber, kWaitedMusicAMaps);
    return s.currentMusic == kWaitedMusicB && s.mapNumber == kWaitedMusicBMap;
}

void dispatch(const SoundPortCommand& cmd) {
    switch (cmd.command) {
    case 0x0F:
    case 0xF0:
        stopAllChannels();
        break;
    case 0x10:
        if (isMusicInRange(cmd)) musicRequest(cmd);
        break;
    case 0x11:
        if (isMusicInRange(cmd) && !isDroppedVariantStart(cmd)) musicRequest(cmd);
        break;
    case 0x14:
        if (isMusicInRange(cmd)) saveMusicThenRequest(cmd);
        break;
    case 0x18:
    case 0x19:
        effectRequest(cmd);
        break;
    case 0x80:
        for (int ch = 0; ch < 3; ++ch) fadeCommand(cmd, ch);
        break;
    case 0x81:
        if (needsMusicEndWait(cmd)) waitForMusicEnd();
        fadeCommand(cmd, 0);
        break;
    case 0x82:
        fadeCommand(cmd, 1);
        break;
    case 0x83:
        fadeCommand(cmd, 2);
        break;
    case 0x85:
        startPortPitchRamp(cmd.p2, cmd.p1 * 2);
        break;
    case 0x89:
        pitchStep(cmd);
        break;
    case 0xF1:
        stopPortChannel(0);
        break;
    case 0xF2:
        stopPortChannel(1);
        break;
    default:
        break;  // only counted and recorded
    }
}

void copyMapNumber() {
    if (gameWork != nullptr) soundPortState.mapNumber = gameWork->playData.mapId;
}

}  // namespace

int channelPercent(int a, int b) {
    const int larger = a > b ? a : b;
    return static_cast<int>(((larger & 0x3FFF) >> 7) / 127.0 * 100.0);
}

void sendSoundPortCommand() {
    Lock lock(soundPortMutex);
    if (memoryImage == nullptr) return;
    soundPortCommand.command = memoryImage->read8(kSoundPortImageAddress);
    soundPortCommand.p1 = memoryImage->read8(kSoundPortImageAddress + 1);
    soundPortCommand.p2 = memoryImage->read8(kSoundPortImageAddress + 2);
    soundPortCommand.p3 = memoryImage->read8(kSoundPortImageAddress + 3);
    processSoundPortCommand();
    memoryImage->fill(kSoundPortImageAddress, 0, 4);
}

void processSoundPortCommand() {
    Lock lock(soundPortMutex);
    if (soundPortCommand.command == 0) return;
    ++soundPortState.commandCount;
    const SoundPortCommand cmd = soundPortCommand;
    dispatch(cmd);
    lastSoundPortCommand = cmd;
    soundPortCommand.command = 0;
}

void sendSoundPortWord(uint32_t word) {
    Lock lock(soundPortMutex);
    soundPortCommand.command = static_cast<uint8_t>(word >> 24);
    soundPortCommand.p1 = static_cast<uint8_t>(word >> 16);
    soundPortCommand.p2 = static_cast<uint8_t>(word >> 8);
    soundPortCommand.p3 = static_cast<uint8_t>(word);
    processSoundPortCommand();
}

void playPortSoundEffect(int, int effect, int) {
    Lock lock(soundPortMutex);
    soundPortCommand = {0x19, static_cast<uint8_t>(effect), 0x80, 0};
    processSoundPortCommand();
}

void playPortMusicDirect(int music) {
    Lock lock(soundPortMutex);
    soundPortCommand = {0x10, 0, 0xFF, 0};
    processSoundPortCommand();
    soundPortCommand = {0x10, static_cast<uint8_t>(music), 0xFF, 0};
    processSoundPortCommand();
    soundPortCommand = {0x80, 0, 0xFF, 0};
    processSoundPortCommand();
}

bool isPortMusicPlaying() {
    Lock lock(soundPortMutex);
    const SoundController* controller = portController();
    return controller != nullptr && controller->isChannelRunning(0);
}

void stopPortChannel(int channel) {
    Lock lock(soundPortMutex);
    if (channel < 0 || channel > 2 || isChannelFree(channel)) return;
    if (SoundController* controller = portController()) controller->stopChannelTasks(channel);
    soundPortState.channels[channel].number = -1;
}

void setPortChannelVolume(int channel, int a, int b) {
    Lock lock(soundPortMutex);
    if (isChannelFree(channel)) return;
    if (SoundController* controller = portController()) controller->setChannelVolume(channel, channelPercent(a, b));
}

void startPortChannelFade(int channel, int startA, int startB, int targetA, int targetB, int time) {
    Lock lock(soundPortMutex);
    SoundChannelState& c = soundPortState.channels[channel];
    const int frames = time / 2 > 1 ? time / 2 : 1;
    if (startA >= 0 && startB >= 0) {
        c.fadeA = startA << 8;
        c.fadeB = startB << 8;
    }
    c.fadeTargetA = targetA << 8;
    c.fadeTargetB = targetB << 8;
    c.fadeStepA = std::abs(c.fadeTargetA - c.fadeA) / frames;
    c.fadeStepB = std::abs(c.fadeTargetB - c.fadeB) / frames;
    if (!isChannelFree(channel)) applyPortChannelFade(channel);
}

void startPortPitchRamp(int target, int time) {
    Lock lock(soundPortMutex);
    SoundChannelState& c = soundPortState.channels[0];
    c.pitchBase += c.pitchDelta;
    c.pitchCounter = 0;
    const int signedTarget = target > 127 ? target - 256 : target;
    c.pitchDelta = signedTarget - c.pitchBase;
    c.pitchSteps = time > 0 ? time : 1;
}

void startPortMusic(int music, int command) {
    Lock lock(soundPortMutex);
    if (music < 0 || music >= kBgmSoundFileCount) return;
    SoundPortState& s = soundPortState;
    SoundChannelState& c = s.channels[0];
    if (s.resumeFlag == 1) {
        // A return to the saved music: from its start, fading in over 127
        // frames to the level it had.
        s.resumeFlag = 0;
        s.savedMusic = 0;
        startTask(musicFile(music), 0);
        c.fadeTargetA &= ~0xFF;
        c.fadeTargetB &= ~0xFF;
        c.number = c.lastNumber = music;
        c.fadeA = c.fadeB = 0;
        c.fadeStepA = c.fadeTargetA / kResumeFadeFrames;
        c.fadeStepB = c.fadeTargetB / kResumeFadeFrames;
        setChannelTasksSilent(0);
        return;
    }
    if (command != kMusicRequestSaving) {
        s.resumeFlag = 0;
        s.savedMusic = 0;
    }
    startTask(musicFile(music), 0);
    c.number = c.lastNumber = music;
    applyPortChannelFade(0);
    if (isOneOf(s.currentMusic, kSilentFirstFrameMusic)) {
        // Silent for one frame, at the target level on the next.
        c.fadeTargetA &= ~0xFF;
        c.fadeTargetB &= ~0xFF;
        c.fadeA = c.fadeB = 0;
        c.fadeStepA = c.fadeTargetA;
        c.fadeStepB = c.fadeTargetB;
        setChannelTasksSilent(0);
    }
}

void playPortMusic(int music, int command) {
    Lock lock(soundPortMutex);
    stopPortChannel(0);
    soundPortState.channels[0].levelA = kFullLevel;
    soundPortState.channels[0].levelB = kFullLevel;
    startPortMusic(music, command);
}

void startPortSoundEffect(int channel, int effect) {
    Lock lock(soundPortMutex);
    if (channel < 1 || channel > 2 || effect < 0 || effect >= kSeSoundFileCount) return;
    SoundChannelState& c = soundPortState.channels[channel];
    const SoundController* controller = portController();
    const bool running = controller != nullptr && controller->isChannelRunning(channel);
    SoundFile*& file = seSoundFiles[effect];
    if (file == nullptr) {
        file = SoundFile::create(effect, battleOnFieldFlag != 0 ? SoundFile::kBattleEffect : SoundFile::kEffect);
    }
    if (battleOnFieldFlag == 0 && running) {
        if (effect == kNoRestartEffect && c.number == kNoRestartEffect) return;
        const auto isNoInterrupt = [](int e) { return e == kNoInterruptEffectA || e == kNoInterruptEffectB; };
        if (isNoInterrupt(c.number) && isNoInterrupt(effect)) return;
        if ((effect == kCuttingEffectA && c.number == kCutEffectA) || (effect == kCuttingEffectB && c.number == kCutEffectB)) {
            stopPortChannel(channel);
        }
    }
    if (battleOnFieldFlag == 1 && running) stopPortChannel(channel);
    if (!isChannelFree(channel) && c.number < kSeSoundFileCount) {
        const SoundFile* current = seSoundFiles[c.number];
        if (current != nullptr && current->infoFlag == 0) stopPortChannel(channel);
    }
    startTask(file, channel);
    c.number = c.lastNumber = effect;
    c.levelA = c.levelB = kFullLevel;
    applyPortChannelFade(channel);
    c.fadeTargetA = c.fadeTargetB = kFullLevel << 8;
    c.fadeStepA = std::abs(c.fadeTargetA - c.fadeA);
    c.fadeStepB = std::abs(c.fadeTargetB - c.fadeB);
    applyPortChannelFade(channel);
}

int purgeSoundFiles() {
    Lock lock(soundPortMutex);
    SoundPortState& s = soundPortState;
    const int32_t modeWord = gameWork != nullptr ? gameWork->commonData.commonBlock[kModeWordIndex] : 0;
    const bool keepState = (modeWord & kKeepEffectsModeMask) == kKeepEffectsMode && s.mapNumber == kKeepEffectsMap;
    if (!keepState) {
        stopPortChannel(1);
        stopPortChannel(2);
    }
    int kept = 0;
    for (int i = 0; i < kSeSoundFileCount; ++i) {
        if (seSoundFiles[i] == nullptr) continue;
        if (i <= kLastKeptEffectFile || (keepState && (i == s.channels[1].lastNumber || i == s.channels[2].lastNumber))) {
            ++kept;
            continue;
        }
        releaseSoundFile(seSoundFiles[i]);
    }
    return kept;
}

void resetSoundPort() {
    Lock lock(soundPortMutex);
    resetSoundFileTables();
    soundPortState = SoundPortState{};
    for (SoundChannelState& c : soundPortState.channels) c = SoundChannelState{};
    battleOnFieldFlag = 0;
    soundPortCommand = {};
    lastSoundPortCommand = {};
}

void updateSoundPort() {
    Lock lock(soundPortMutex);
    copyMapNumber();
    updatePortChannelFades();
    updatePortPitchRamps();
}

void updatePortChannelFades() {
    Lock lock(soundPortMutex);
    SoundPortState& s = soundPortState;
    for (int ch = 0; ch < 3; ++ch) {
        SoundChannelState& c = s.channels[ch];
        bool moved = false;
        auto step = [&moved](int32_t& value, int32_t target, int32_t amount) {
            if (value == target) return;
            const int32_t distance = std::abs(target - value);
            if (amount == 0 || distance < amount) {
                value = target;
            } else {
                value += target > value ? amount : -amount;
            }
            moved = true;
        };
        step(c.fadeA, c.fadeTargetA, c.fadeStepA);
        step(c.fadeB, c.fadeTargetB, c.fadeStepB);
        if (!moved) continue;
        if (!isChannelFree(ch)) applyPortChannelFade(ch);
        // A fade that has just reached silence ends the channel.
        if (c.fadeA != 0 || c.fadeB != 0) continue;
        if (ch == 0) {
            if (s.mapNumber != kFadeKeepsMusicMap) {
                stopPortChannel(0);
                s.currentMusic = 0;
            }
        } else if (s.channelNumber[ch] != kFadeKeepsEffect) {
            stopPortChannel(ch);
        }
    }
}

void updatePortPitchRamps() {
    Lock lock(soundPortMutex);
    SoundChannelState& c = soundPortState.channels[0];
    if (c.pitchCounter > c.pitchSteps) return;
    if (c.pitchSteps < 1) c.pitchSteps = 1;
    if (!isChannelFree(0)) {
        if (SoundController* controller = portController()) {
            const int value = c.pitchDelta * c.pitchCounter / c.pitchSteps + c.pitchBase;
            controller->setChannelSpeed(0, static_cast<int>(value * kPitchToSpeed));
        }
    }
    ++c.pitchCounter;
}

void runSoundLoopUpdate() {
    Lock lock(soundPortMutex);
    copyMapNumber();
    updatePortChannelFades();
    updatePortPitchRamps();
    if (SoundController* controller = portController()) controller->update();
}

void freeAllSoundFiles() {
    Lock lock(soundPortMutex);
    for (SoundFile*& file : bgmSoundFiles) releaseSoundFile(file);
    for (SoundFile*& file : seSoundFiles) releaseSoundFile(file);
}

void resetSoundFileTables() {
    Lock lock(soundPortMutex);
    for (SoundFile*& file : bgmSoundFiles) file = nullptr;
    for (SoundFile*& file : seSoundFiles) file = nullptr;
}
