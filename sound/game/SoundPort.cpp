/*
 * Turns four-byte port commands into starts, stops, fades and pitch ramps on three channels: 0
 * carries the music, 1 and 2 the effects. A sender fills soundPortCommand, and
 * processSoundPortCommand dispatches it, records it as the last command and clears its command
 * byte. Starts and stops go straight to the controller, while fades and ramps set targets that the
 * per-frame update steps towards. The state lives in the port inside the controller and is guarded
 * by a recursive mutex, because the functions here take it again when they call each other.
 */
#include "sound/game/SoundPort.h"

#include <cstdlib>

#include "core/map/Work2F000.h"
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

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
using namespace soundrule;
using namespace soundcmd;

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
// The position byte (p2) of the port's own effect requests: the centre.
constexpr uint8_t kCentrePosition = 0x80;
// The level byte (p2) of the port's own music requests and fades: full.
constexpr uint8_t kFullLevelByte = 0xFF;

// The controller that owns the game work's port; null without a game work.
SoundController* portController() { return gameWork != nullptr ? &gameWork->soundController : nullptr; }

// Reads the port's own record, not the tasks: whether a sound still runs is a separate question,
// answered by isChannelRunning.
bool isChannelFree(const SoundPort& port, int channel) { return port.soundPortState.channels[channel].number < 0; }

// Fade values are kept times 256, so the shift brings them back to 0-127 before they scale the
// channel's level.
void applyPortChannelFade(const SoundPort& port, int channel) {
    const SoundChannelState& c = port.soundPortState.channels[channel];
    setPortChannelVolume(channel, (c.fadeA >> 8) * c.levelA, (c.fadeB >> 8) * c.levelB);
}

// Fills the table entry on first use, so later starts reuse the same file. The index is not
// checked here; startPortMusic does that first.
SoundFile* musicFile(SoundPort& port, int music) {
    SoundFile*& file = port.bgmSoundFiles[music];
    if (file == nullptr) file = SoundFile::create(music, SoundFile::kMusic);
    return file;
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
void releaseSoundFile(SoundController& controller, SoundFile*& file) {
    if (file == nullptr) return;
    controller.removeTasksOfFile(file);
    if (soundEngineReady) soundEngine().stop(file->soundHandle, 0.0f, -1);
    file->freeData();
    unloadBankSlot(file->key());
    delete file;
    // file refers to the table entry itself, so clearing it makes the next start create the file
    // again.
    file = nullptr;
}

// Waits until the music on channel 0 has ended, running the port and the
// controller in each pass.
void waitForMusicEnd(SoundController& controller) {
    const int64_t perMs = platform::thread::Clock::frequency() / 1000;
    const int64_t start = platform::thread::Clock::ticks();
    int64_t lastMove = start;
    float lastTime = -1.0f;
    // The waiting command holds the port lock, so the frame update of another thread cannot step
    // in; the loop has to move the fades and tasks on itself.
    while (isPortMusicPlaying()) {
        updateSoundPort();
        controller.update();
        const int64_t now = platform::thread::Clock::ticks();
        const float time = controller.channelPlayTime(0);
        // lastTime starts at -1, so the first pass counts as movement. A play time that then stays
        // at 0 ends the wait after a little more than two seconds.
        if (time != lastTime) {
            lastTime = time;
            lastMove = now;
        }
        if (now - lastMove > kMusicWaitStallMs * perMs || now - start > kMusicWaitLimitMs * perMs) break;
        platform::thread::sleepMs(1);
    }
}

void stopAllChannels(SoundPort& port) {
    stopPortChannel(0);
    stopPortChannel(1);
    stopPortChannel(2);
    SoundChannelState& c = port.soundPortState.channels[0];
    // Sets up a one-step ramp back to pitch 0. With base 10 and delta 20 the base becomes 30 and
    // the delta -30, so the ramp gives 30 at counter 0 and 0 at counter 1.
    c.pitchBase += c.pitchDelta;
    c.pitchDelta = -c.pitchBase;
    c.pitchCounter = 0;
    c.pitchSteps = 1;
}

void musicRequest(SoundPort& port, const SoundPortCommand& cmd) {
    SoundPortState& s = port.soundPortState;
    int n = cmd.p1;
    if (n == kCurrentOrStop) n = s.currentMusic;
    // These checks come before anything is stopped, so a dropped request leaves the channels and
    // currentMusic as they were.
    if (s.mapNumber == kRepeatDropMap) {
        if (n == kRepeatDropMusic && port.lastSoundPortCommand.command == kRepeatDropAfterCommand) return;
    } else if (s.mapNumber == kFullLevelDropMap) {
        if (n == kFullLevelDropMusic && cmd.p2 == kFullLevelDropLevel) return;
    }
    // Number 0 cannot stop this music, but a request for another music still replaces it.
    if (s.currentMusic == kUnstoppableMusic && n == 0) return;
    if (n == 0) {
        stopPortChannel(0);
        s.currentMusic = 0;
        return;
    }
    if (gameWork != nullptr && gameWork->commonData.demoActive != 0 && n == kDemoReplacedMusic) n = kDemoMusic;
    // A request for the music that is already current changes nothing, except for two numbers that
    // start anew each time.
    if (n == s.currentMusic && s.currentMusic != kRestartingMusicA && s.currentMusic != kRestartingMusicB) return;
    stopPortChannel(1);
    stopPortChannel(2);
    // n is not 0 here, so a savedMusic of 0, meaning nothing is saved, cannot match. The flag
    // makes startPortMusic fade the music in from silence.
    if (cmd.command != kPlayMusicSaving && n == s.savedMusic) s.resumeFlag = 1;
    s.currentMusic = n;
    int music = n;
    // currentMusic keeps the number that was asked for, while channel 0 records and plays the
    // variant; later requests are therefore compared with the requested number. The variant fades
    // in as a return only if it was also the last music recorded on the channel.
    if (cmd.command == kPlayMusicVariant && n == kVariantRequestMusic) {
        music = kVariantMusic;
        if (s.channelNumber[0] != kVariantMusic) s.resumeFlag = 0;
    }
    s.channelNumber[0] = music;
    playPortMusic(music, cmd.command);
}

// Resolves the music number of a request; numbers past the music table have
// no file and the whole command is dropped.
bool isMusicInRange(const SoundPort& port, const SoundPortCommand& cmd) {
    const int n = cmd.p1 == kCurrentOrStop ? port.soundPortState.currentMusic : cmd.p1;
    return n < kBgmSoundFileCount;
}

// Music 24 by 0x11 or 0x14 on map 113.
bool isDroppedVariantStart(const SoundPort& port, const SoundPortCommand& cmd) {
    return cmd.p1 == kNoVariantStartMusic && port.soundPortState.mapNumber == kNoVariantStartMap;
}

void saveMusicThenRequest(SoundPort& port, const SoundPortCommand& cmd) {
    SoundPortState& s = port.soundPortState;
    // A request to stop (p1 0) saves nothing. Otherwise the old music is stopped here, before
    // musicRequest decides about the new one.
    if (!isOneOf(s.currentMusic, kUnsavedMusic) && s.mapNumber != kNoSaveMap && cmd.p1 != 0) {
        s.savedMusic = s.currentMusic;
        stopPortChannel(0);
    }
    // Checked after the saving, so a start dropped on this map has already saved and stopped the
    // current music.
    if (isDroppedVariantStart(port, cmd)) return;
    musicRequest(port, cmd);
}

void effectRequest(SoundPort& port, const SoundPortCommand& cmd) {
    SoundPortState& s = port.soundPortState;
    if (s.currentMusic == kEffectsMutedMusic && s.galleryActive == 0) return;
    int n = cmd.p1;
    // A channel 1 command with number 0 is handled on channel 2.
    int channel = cmd.command == kPlayEffectChannel1 && n != 0 ? 1 : 2;
    if (n == kRecordOnlyFirstEffect) {
        s.channelNumber[channel] = kRecordOnlyFirstEffect;
        return;
    }
    if (n == kCurrentOrStop) {
        stopPortChannel(channel);
        return;
    }
    const int b = port.battleOnFieldFlag;
    // commandCount was already raised for this command: outside battle, command 7 plays this
    // effect on channel 2 and command 8 on the channel it asked for.
    if (n == kAlternatingEffect) {
        if (b == 0 && (s.commandCount & 1) != 0) channel = 2;
    } else if (n == kMapGatedEffect) {
        if (b == 0 && s.mapNumber == kMapGatedEffectMap && s.currentMusic != kMapGatedEffectMusic) return;
    } else if (n == kBattleChannel2Effect) {
        if (b != 0) channel = 2;
    } else if (n == kPairedEffectFirst || n == kPairedEffectSecond) {
        // Outside battle both numbers of the pair play the first effect; in battle each keeps its
        // own.
        if (b == 0) n = kPairedEffectFirst;
    }
    if (b != 0) {
        if (b == 1 && n == kFollowUpEffect) {
            // lastSoundPortCommand still holds the command before this one, because it is stored
            // only after the dispatch.
            const int last = port.lastSoundPortCommand.p1;
            if (last == kFollowUpEffectAfterA || last == kFollowUpEffectAfterB) n = kFollowUpEffectReplacement;
        } else if (n == kBattleChannel1Effect && channel == 2) {
            channel = 1;
        }
    }
    // Compares with the recorded number, not with what is sounding. stopPortChannel leaves that
    // record alone, so outside battle such an effect starts again only after another number was
    // recorded on the channel.
    if (s.channelNumber[channel] == n && b == 0 && isOneOf(n, kNoRepeatEffects)) return;
    s.channelNumber[channel] = n;
    if (n >= kRecordOnlyFirstEffect && n <= kRecordOnlyLastEffect) return;
    startPortSoundEffect(channel, n);
}

void pitchStep(SoundPort& port, SoundController& controller, const SoundPortCommand& cmd) {
    if (isChannelFree(port, 1)) return;
    // The byte is signed: 0xF0 asks for -16. Zero resets the accumulator, and any other value
    // moves it by one per command until its half reaches the target, after which it hovers there.
    const int v = static_cast<int8_t>(cmd.p1);
    int32_t& value = port.pitchStepValue;
    if (v == 0) {
        value = 0;
    } else {
        value += value / 2 < v ? 1 : -1;
    }
    const int h = value / 2;
    // With the accumulator at 140, h is 70, which gives 24 x 6 = 144 units and a speed value of 92
    // after the factor. At or below the threshold no call is made, so the speed set last stays.
    if (h > kPitchStepThreshold) {
        controller.setChannelSpeed(1, static_cast<int>(kPitchStepUnits * (h - kPitchStepThreshold) * kPitchToSpeed));
    }
}

void fadeCommand(const SoundPortCommand& cmd, int channel) {
    // The -1 starts keep the present fade value. p2 0xFF becomes 127, and the doubled time is
    // halved again by startPortChannelFade, so p1 30 means 30 frames.
    startPortChannelFade(channel, -1, -1, cmd.p2 >> 1, cmd.p2 >> 1, cmd.p1 * 2);
}

bool needsMusicEndWait(const SoundPort& port, const SoundPortCommand& cmd) {
    const SoundPortState& s = port.soundPortState;
    // Only a fade with a target byte of 0 waits; one to a higher level starts at once.
    if (cmd.p2 != 0 || s.galleryActive != 0) return false;
    if (s.currentMusic == kWaitedMusicA) return isOneOf(s.mapNumber, kWaitedMusicAMaps);
    return s.currentMusic == kWaitedMusicB && s.mapNumber == kWaitedMusicBMap;
}

void dispatch(SoundPort& port, SoundController& controller, const SoundPortCommand& cmd) {
    switch (cmd.command) {
    case kStopAllChannelsEarly:
    case kStopAllChannels:
        stopAllChannels(port);
        break;
    case kPlayMusic:
        if (isMusicInRange(port, cmd)) musicRequest(port, cmd);
        break;
    case kPlayMusicVariant:
        if (isMusicInRange(port, cmd) && !isDroppedVariantStart(port, cmd)) musicRequest(port, cmd);
        break;
    case kPlayMusicSaving:
        if (isMusicInRange(port, cmd)) saveMusicThenRequest(port, cmd);
        break;
    case kPlayEffectChannel1:
    case kPlayEffectChannel2:
        effectRequest(port, cmd);
        break;
    case kFadeAllChannels:
        for (int ch = 0; ch < 3; ++ch) fadeCommand(cmd, ch);
        break;
    case kFadeMusic:
        // The wait comes first, so the fade is set up only once the music has ended or the wait
        // has given up.
        if (needsMusicEndWait(port, cmd)) waitForMusicEnd(controller);
        fadeCommand(cmd, 0);
        break;
    case kFadeEffectChannel1:
        fadeCommand(cmd, 1);
        break;
    case kFadeEffectChannel2:
        fadeCommand(cmd, 2);
        break;
    case kRampMusicPitch:
        // A ramp does not halve its time as a fade does: p1 30 means 60 steps, one per frame.
        startPortPitchRamp(cmd.p2, cmd.p1 * 2);
        break;
    case kStepEffectPitch:
        pitchStep(port, controller, cmd);
        break;
    case kStopMusic:
        // Leaves currentMusic as it is, unlike a music request with number 0, which clears it.
        stopPortChannel(0);
        break;
    case kStopEffectChannel1:
        stopPortChannel(1);
        break;
    default:
        break;  // only counted and recorded
    }
}

void copyMapNumber(SoundPort& port) {
    if (gameWork != nullptr) port.soundPortState.mapNumber = gameWork->playData.mapId;
}

// Works on the controller it is given rather than on the one in the game work, so it does not need
// gameWork to be set.
void freeSoundFiles(SoundController& controller) {
    SoundPort& port = controller.port;
    Lock lock(port.soundPortMutex);
    for (SoundFile*& file : port.bgmSoundFiles) releaseSoundFile(controller, file);
    for (SoundFile*& file : port.seSoundFiles) releaseSoundFile(controller, file);
}

}  // namespace

SoundPort* soundPort() {
    SoundController* controller = portController();
    return controller != nullptr ? &controller->port : nullptr;
}

// The louder of the two sides sets the single volume of the channel. Full values give 127 x 127 =
// 16129, which the shift turns into 126, and 126 / 127 ends as 99 percent.
int channelPercent(int a, int b) {
    const int larger = a > b ? a : b;
    return static_cast<int>(((larger & 0x3FFF) >> 7) / 127.0 * 100.0);
}

void sendSoundPortCommand() {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    if (memoryImage == nullptr) return;
    SoundPortCommand& cmd = port->soundPortCommand;
    cmd.command = memoryImage->read8(kSoundPortImageAddress);
    cmd.p1 = memoryImage->read8(kSoundPortImageAddress + 1);
    cmd.p2 = memoryImage->read8(kSoundPortImageAddress + 2);
    cmd.p3 = memoryImage->read8(kSoundPortImageAddress + 3);
    processSoundPortCommand();
    // Cleared after processing, so a further send without a new write reads command 0 and does
    // nothing.
    memoryImage->fill(kSoundPortImageAddress, 0, 4);
}

void processSoundPortCommand() {
    SoundController* controller = portController();
    if (controller == nullptr) return;
    SoundPort& port = controller->port;
    Lock lock(port.soundPortMutex);
    // Command 0 means no command: it is neither counted nor recorded.
    if (port.soundPortCommand.command == 0) return;
    ++port.soundPortState.commandCount;
    const SoundPortCommand cmd = port.soundPortCommand;
    dispatch(port, *controller, cmd);
    // Stored after the dispatch because the request rules look back at the previous command.
    // Clearing the command byte keeps a second call from running the same command again.
    port.lastSoundPortCommand = cmd;
    port.soundPortCommand.command = 0;
}

// The highest byte is the command: 0x811E0000 is command 0x81 with p1 30 and p2 0, a music fade to
// silence over 30 frames.
void sendSoundPortWord(uint32_t word) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    SoundPortCommand& cmd = port->soundPortCommand;
    cmd.command = static_cast<uint8_t>(word >> 24);
    cmd.p1 = static_cast<uint8_t>(word >> 16);
    cmd.p2 = static_cast<uint8_t>(word >> 8);
    cmd.p3 = static_cast<uint8_t>(word);
    processSoundPortCommand();
}

// Only the middle argument is used, cut to eight bits, so 256 is sent as 0. The request goes out
// for channel 2, though in battle effectRequest may move one effect to channel 1.
void playPortSoundEffect(int, int effect, int) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    port->soundPortCommand = {kPlayEffectChannel2, static_cast<uint8_t>(effect), kCentrePosition, 0};
    processSoundPortCommand();
}

void playPortMusicDirect(int music) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    // The stop clears currentMusic; without it, a request for the music already current would be
    // dropped as a repeat.
    port->soundPortCommand = {kPlayMusic, 0, kFullLevelByte, 0};
    processSoundPortCommand();
    port->soundPortCommand = {kPlayMusic, static_cast<uint8_t>(music), kFullLevelByte, 0};
    processSoundPortCommand();
    // A music start does not raise the fade values, so this one-frame fade brings all three
    // channels to full level.
    port->soundPortCommand = {kFadeAllChannels, 0, kFullLevelByte, 0};
    processSoundPortCommand();
}

bool isPortMusicPlaying() {
    SoundController* controller = portController();
    if (controller == nullptr) return false;
    Lock lock(controller->port.soundPortMutex);
    return controller->isChannelRunning(0);
}

// Marks the channel free and does nothing when it already is. currentMusic, channelNumber,
// lastNumber and the fade values stay, so a caller that wants them reset does that itself.
void stopPortChannel(int channel) {
    SoundController* controller = portController();
    if (controller == nullptr) return;
    SoundPort& port = controller->port;
    Lock lock(port.soundPortMutex);
    if (channel < 0 || channel > 2 || isChannelFree(port, channel)) return;
    controller->stopChannelTasks(channel);
    port.soundPortState.channels[channel].number = -1;
}

void setPortChannelVolume(int channel, int a, int b) {
    SoundController* controller = portController();
    if (controller == nullptr) return;
    Lock lock(controller->port.soundPortMutex);
    if (isChannelFree(controller->port, channel)) return;
    controller->setChannelVolume(channel, channelPercent(a, b));
}

void startPortChannelFade(int channel, int startA, int startB, int targetA, int targetB, int time) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    SoundChannelState& c = port->soundPortState.channels[channel];
    // At least one frame, which also keeps the divisions below from dividing by zero.
    const int frames = time / 2 > 1 ? time / 2 : 1;
    if (startA >= 0 && startB >= 0) {
        c.fadeA = startA << 8;
        c.fadeB = startB << 8;
    }
    c.fadeTargetA = targetA << 8;
    c.fadeTargetB = targetB << 8;
    // The step is rounded down: from 127 to 0 in 30 frames it is 32512 / 30 = 1083, which leaves
    // 22 after 30 steps, and the next update lands on the target.
    c.fadeStepA = std::abs(c.fadeTargetA - c.fadeA) / frames;
    c.fadeStepB = std::abs(c.fadeTargetB - c.fadeB) / frames;
    if (!isChannelFree(*port, channel)) applyPortChannelFade(*port, channel);
}

void startPortPitchRamp(int target, int time) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    SoundChannelState& c = port->soundPortState.channels[0];
    // The new ramp starts from the end value of the old one, even if that was still under way.
    // From 20 to a target byte of 240, read as -16, the delta is -36.
    c.pitchBase += c.pitchDelta;
    c.pitchCounter = 0;
    const int signedTarget = target > 127 ? target - 256 : target;
    c.pitchDelta = signedTarget - c.pitchBase;
    c.pitchSteps = time > 0 ? time : 1;
}

void startPortMusic(int music, int command) {
    SoundController* controller = portController();
    if (controller == nullptr) return;
    SoundPort& port = controller->port;
    Lock lock(port.soundPortMutex);
    if (music < 0 || music >= kBgmSoundFileCount) return;
    SoundPortState& s = port.soundPortState;
    SoundChannelState& c = s.channels[0];
    if (s.resumeFlag == 1) {
        // A return to the saved music: from its start, fading in over 127
        // frames to the level it had.
        s.resumeFlag = 0;
        s.savedMusic = 0;
        controller->play(musicFile(port, music), 0);
        // The target survives from before, so the music climbs to the level it had. Clearing the
        // low byte leaves whole levels: a target of 127 x 256 = 32512 gives a step of 256, one
        // level a frame.
        c.fadeTargetA &= ~0xFF;
        c.fadeTargetB &= ~0xFF;
        c.number = c.lastNumber = music;
        c.fadeA = c.fadeB = 0;
        c.fadeStepA = c.fadeTargetA / kResumeFadeFrames;
        c.fadeStepB = c.fadeTargetB / kResumeFadeFrames;
        // Silences the new sound now; otherwise it could be heard at another volume before the
        // next update applies the fade.
        controller->setChannelVolume(0, 0);
        return;
    }
    // A start by another command gives up the saved music, so a later request for it is no longer
    // treated as a return.
    if (command != kPlayMusicSaving) {
        s.resumeFlag = 0;
        s.savedMusic = 0;
    }
    controller->play(musicFile(port, music), 0);
    c.number = c.lastNumber = music;
    // Applies the fade value the channel already has. After a fade to 0 the new music therefore
    // stays silent until a fade command raises it.
    applyPortChannelFade(port, 0);
    if (isOneOf(s.currentMusic, kSilentFirstFrameMusic)) {
        // Silent for one frame, at the target level on the next.
        c.fadeTargetA &= ~0xFF;
        c.fadeTargetB &= ~0xFF;
        c.fadeA = c.fadeB = 0;
        c.fadeStepA = c.fadeTargetA;
        c.fadeStepB = c.fadeTargetB;
        controller->setChannelVolume(0, 0);
    }
}

void playPortMusic(int music, int command) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    // The old music is stopped first because the controller's play does not end an earlier sound.
    // The levels are set before the start, which already applies them.
    stopPortChannel(0);
    port->soundPortState.channels[0].levelA = kFullLevel;
    port->soundPortState.channels[0].levelB = kFullLevel;
    startPortMusic(music, command);
}

void startPortSoundEffect(int channel, int effect) {
    SoundController* controller = portController();
    if (controller == nullptr) return;
    SoundPort& port = controller->port;
    Lock lock(port.soundPortMutex);
    if (channel < 1 || channel > 2 || effect < 0 || effect >= kSeSoundFileCount) return;
    SoundChannelState& c = port.soundPortState.channels[channel];
    const bool running = controller->isChannelRunning(channel);
    const int32_t battleOnField = port.battleOnFieldFlag;
    // Both effect kinds share one entry per number. The kind is chosen when the entry is filled
    // and stays until the entry is released.
    SoundFile*& file = port.seSoundFiles[effect];
    if (file == nullptr) {
        file = SoundFile::create(effect, battleOnField != 0 ? SoundFile::kBattleEffect : SoundFile::kEffect);
    }
    // Outside battle a running effect can refuse the new one or be cut by it, depending on the
    // pair; a refused request leaves the channel untouched.
    if (battleOnField == 0 && running) {
        if (effect == kNoRestartEffect && c.number == kNoRestartEffect) return;
        const auto isNoInterrupt = [](int e) { return e == kNoInterruptEffectA || e == kNoInterruptEffectB; };
        if (isNoInterrupt(c.number) && isNoInterrupt(effect)) return;
        if ((effect == kCuttingEffectA && c.number == kCutEffectA) || (effect == kCuttingEffectB && c.number == kCutEffectB)) {
            stopPortChannel(channel);
        }
    }
    if (battleOnField == 1 && running) stopPortChannel(channel);
    // A stop above has set the number to -1, so this test also guards the table index. An effect
    // whose infoFlag is 1 is not stopped here and may sound on beside the new one.
    if (!isChannelFree(port, channel) && c.number < kSeSoundFileCount) {
        const SoundFile* current = port.seSoundFiles[c.number];
        if (current != nullptr && current->infoFlag == 0) stopPortChannel(channel);
    }
    controller->play(file, channel);
    c.number = c.lastNumber = effect;
    c.levelA = c.levelB = kFullLevel;
    applyPortChannelFade(port, channel);
    c.fadeTargetA = c.fadeTargetB = kFullLevel << 8;
    // The step is the whole remaining distance, so a channel left at a low fade value is back at
    // full level on the next update.
    c.fadeStepA = std::abs(c.fadeTargetA - c.fadeA);
    c.fadeStepB = std::abs(c.fadeTargetB - c.fadeB);
    applyPortChannelFade(port, channel);
}

// Frees effect files only; music files stay loaded. Returns how many effect files were kept.
int purgeSoundFiles() {
    SoundController* controller = portController();
    if (controller == nullptr) return 0;
    SoundPort& port = controller->port;
    Lock lock(port.soundPortMutex);
    SoundPortState& s = port.soundPortState;
    const int32_t modeWord = gameWork->commonData.commonBlock[kModeWordIndex];
    const bool keepState = (modeWord & kKeepEffectsModeMask) == kKeepEffectsMode && s.mapNumber == kKeepEffectsMap;
    if (!keepState) {
        stopPortChannel(1);
        stopPortChannel(2);
    }
    int kept = 0;
    for (int i = 0; i < kSeSoundFileCount; ++i) {
        if (port.seSoundFiles[i] == nullptr) continue;
        // lastNumber outlives a stop, so in the keeping state the file last started on each effect
        // channel stays even when that channel is free by now.
        if (i <= kLastKeptEffectFile || i == kResidentEffectFile || (keepState && (i == s.channels[1].lastNumber || i == s.channels[2].lastNumber))) {
            ++kept;
            continue;
        }
        releaseSoundFile(*controller, port.seSoundFiles[i]);
    }
    return kept;
}

void resetSoundPort() {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    resetSoundFileTables();
    port->soundPortState = SoundPortState{};
    for (SoundChannelState& c : port->soundPortState.channels) c = SoundChannelState{};
    port->battleOnFieldFlag = 0;
    port->soundPortCommand = {};
    port->lastSoundPortCommand = {};
}

void updateSoundPort() {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    // The map number comes first because the end of a fade depends on it.
    copyMapNumber(*port);
    updatePortChannelFades();
    updatePortPitchRamps();
}

void updatePortChannelFades() {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    SoundPortState& s = port->soundPortState;
    for (int ch = 0; ch < 3; ++ch) {
        SoundChannelState& c = s.channels[ch];
        bool moved = false;
        auto step = [&moved](int32_t& value, int32_t target, int32_t amount) {
            if (value == target) return;
            const int32_t distance = std::abs(target - value);
            // A zero step, or a remainder shorter than the step, lands exactly on the target, so
            // the value never overshoots it.
            if (amount == 0 || distance < amount) {
                value = target;
            } else {
                value += target > value ? amount : -amount;
            }
            moved = true;
        };
        step(c.fadeA, c.fadeTargetA, c.fadeStepA);
        step(c.fadeB, c.fadeTargetB, c.fadeStepB);
        // A channel at rest is skipped, so the stop below runs only in the frame where silence is
        // reached. Music started while the fade stands at 0 is not stopped by it.
        if (!moved) continue;
        if (!isChannelFree(*port, ch)) applyPortChannelFade(*port, ch);
        // A fade that has just reached silence ends the channel.
        if (c.fadeA != 0 || c.fadeB != 0) continue;
        if (ch == 0) {
            // On the excepted map the music goes on silently and stays current. Elsewhere clearing
            // currentMusic lets the same music be requested again.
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
    SoundController* controller = portController();
    if (controller == nullptr) return;
    SoundPort& port = controller->port;
    Lock lock(port.soundPortMutex);
    SoundChannelState& c = port.soundPortState.channels[0];
    // The counter runs from 0 up to and including pitchSteps, so the last step gives base plus
    // delta. Base 0, delta -16 and 4 steps give 0, -4, -8, -12 and -16, the last being speed value
    // -10.
    if (c.pitchCounter > c.pitchSteps) return;
    if (c.pitchSteps < 1) c.pitchSteps = 1;
    if (!isChannelFree(port, 0)) {
        const int value = c.pitchDelta * c.pitchCounter / c.pitchSteps + c.pitchBase;
        controller->setChannelSpeed(0, static_cast<int>(value * kPitchToSpeed));
    }
    // Counts on even while no music plays, so a ramp ends on time whether it is heard or not.
    ++c.pitchCounter;
}

void runSoundLoopUpdate() {
    SoundController* controller = portController();
    if (controller == nullptr) return;
    SoundPort& port = controller->port;
    Lock lock(port.soundPortMutex);
    copyMapNumber(port);
    updatePortChannelFades();
    updatePortPitchRamps();
    // Runs last, so the tasks are updated with this frame's volume and speed. The lock is held
    // throughout, which keeps commands from other threads out between the steps.
    controller->update();
}

void freeAllSoundFiles() {
    if (SoundController* controller = portController()) freeSoundFiles(*controller);
}

void freeAllSoundFiles(SoundController& controller) { freeSoundFiles(controller); }

// Only forgets the pointers and deletes nothing. Files still in the tables have to be released
// first with freeAllSoundFiles, which can no longer find them afterwards.
void resetSoundFileTables() {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    Lock lock(port->soundPortMutex);
    for (SoundFile*& file : port->bgmSoundFiles) file = nullptr;
    for (SoundFile*& file : port->seSoundFiles) file = nullptr;
}
