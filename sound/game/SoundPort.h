// The console's sound port, emulated: game code hands it 4-byte commands
// (music and effect requests, fades, pitch ramps); it keeps three port
// channels (0 music, 1 and 2 effects) with their fades and turns the
// requests into sound tasks of the game-work object's SoundController.
//
// The port's state is one SoundPort object, held by the game work's sound
// controller (SoundController::port); the functions below work on the port
// of the game work there is (none before the game work is built: then they
// do nothing). Every entry point takes soundPortMutex (recursive), so
// commands from the battle logic thread and the main thread's per-frame
// update never run at once. Lock order: battle frame mutex, soundPortMutex,
// bankSlotMutex, then the engine's locks.
#pragma once

#include <cstdint>
#include <mutex>

#include "core/map/Work2F000.h"

class SoundController;
class SoundFile;

struct SoundPortCommand {
    uint8_t command = 0;  // 0: no command
    uint8_t p1 = 0;
    uint8_t p2 = 0;
    uint8_t p3 = 0;  // read by no command
};

// The command codes the port carries out. Any other code is only counted
// and recorded (lastSoundPortCommand).
namespace soundcmd {

// Stops the music and both effect channels, and sends the music's pitch
// ramp back to normal in one step (the same as kStopAllChannels).
constexpr uint8_t kStopAllChannelsEarly = 0x0F;
// Starts a music: p1 the music number (0 stops the music, 0xFF the current
// music again), p2 its level; a piece already playing runs on.
constexpr uint8_t kPlayMusic = 0x10;
// Starts a music like kPlayMusic, but plays the variant of the pieces that
// have one and never starts the title piece on the map that refuses it.
constexpr uint8_t kPlayMusicVariant = 0x11;
// Saves the playing piece (the next request for it resumes it, fading in),
// then starts a music like kPlayMusicVariant.
constexpr uint8_t kPlayMusicSaving = 0x14;
// Plays sound effect p1 on effect channel 1 (effect 0 on channel 2); p1
// 0xFF stops the channel. p2 is the position (0x80 the centre).
constexpr uint8_t kPlayEffectChannel1 = 0x18;
// Plays sound effect p1 on effect channel 2, as kPlayEffectChannel1.
constexpr uint8_t kPlayEffectChannel2 = 0x19;
// Fades all three channels to level p2 / 2 over p1 frames.
constexpr uint8_t kFadeAllChannels = 0x80;
// Fades the music to level p2 / 2 over p1 frames; a fade to silence stops
// the music once it is silent.
constexpr uint8_t kFadeMusic = 0x81;
// Fades effect channel 1 to level p2 / 2 over p1 frames.
constexpr uint8_t kFadeEffectChannel1 = 0x82;
// Fades effect channel 2 to level p2 / 2 over p1 frames.
constexpr uint8_t kFadeEffectChannel2 = 0x83;
// Ramps the music's pitch to p2 (a signed byte) over p1 frames.
constexpr uint8_t kRampMusicPitch = 0x85;
// Bends effect channel 1 one step towards pitch p1 (a signed byte; 0 sends
// it back to normal at once).
constexpr uint8_t kStepEffectPitch = 0x89;
// Stops the music and both effect channels, as kStopAllChannelsEarly.
constexpr uint8_t kStopAllChannels = 0xF0;
// Stops the music.
constexpr uint8_t kStopMusic = 0xF1;
// Stops effect channel 1.
constexpr uint8_t kStopEffectChannel1 = 0xF2;

}  // namespace soundcmd

struct SoundChannelState {
    int32_t number = -1;  // -1: the channel is free
    int32_t lastNumber = 0;
    int32_t levelA = 0;
    int32_t levelB = 0;
    int32_t fadeA = 0;  // 8.8 fixed point
    int32_t fadeB = 0;
    int32_t fadeTargetA = 0;
    int32_t fadeTargetB = 0;
    int32_t fadeStepA = 0;
    int32_t fadeStepB = 0;
    // The pitch ramp (channel 0): pitchDelta * pitchCounter / pitchSteps + pitchBase.
    int32_t pitchBase = 0;
    int32_t pitchDelta = 0;
    int32_t pitchCounter = 0;
    int32_t pitchSteps = 0;
};

struct SoundPortState {
    uint8_t galleryActive = 0;  // set by the gallery scene while shown
    uint8_t resumeFlag = 0;     // the next music start returns to savedMusic
    int32_t currentMusic = 0;   // 0: none
    int32_t savedMusic = 0;     // 0: none
    int32_t channelNumber[3] = {};
    SoundChannelState channels[3];
    int32_t mapNumber = 0;
    int32_t commandCount = 0;
};

constexpr int kBgmSoundFileCount = 99;
constexpr int kSeSoundFileCount = 255;

// Everything the port keeps: the command being processed and the last one,
// its lock, the battle-sound flag, the pitch step of command 0x89, the port
// state and the tables of the music and effect files it has loaded (owned
// here, freed by freeAllSoundFiles). A new port is in its reset state.
struct SoundPort {
    SoundPortCommand soundPortCommand;
    SoundPortCommand lastSoundPortCommand;
    mutable std::recursive_mutex soundPortMutex;
    int32_t battleOnFieldFlag = 0;  // effects load from the battle set while set
    int32_t pitchStepValue = 0;
    SoundPortState soundPortState;
    SoundFile* bgmSoundFiles[kBgmSoundFileCount] = {};
    SoundFile* seSoundFiles[kSeSoundFileCount] = {};
};

// The port of the game work's sound controller; null while there is no game
// work.
SoundPort* soundPort();

// Takes the command left in the memory image, processes it and clears the
// image bytes.
void sendSoundPortCommand();
// Interprets soundPortCommand, records it in lastSoundPortCommand and
// clears its command byte.
void processSoundPortCommand();
// Command in bits 24-31, p1 16-23, p2 8-15, p3 0-7.
void sendSoundPortWord(uint32_t word);
// Effect request {0x19, effect, 0x80, 0}; a and b are not read.
void playPortSoundEffect(int a, int effect, int b);
// Stops the music, starts music and sets every channel to full level at once.
void playPortMusicDirect(int music);
// The first task of channel 0 exists and has not finished.
bool isPortMusicPlaying();
// Stops the tasks of a channel that is not free and frees it.
void stopPortChannel(int channel);
void setPortChannelVolume(int channel, int a, int b);
void startPortChannelFade(int channel, int startA, int startB, int targetA, int targetB, int time);
void startPortPitchRamp(int target, int time);
void startPortMusic(int music, int command);
void playPortMusic(int music, int command);
void startPortSoundEffect(int channel, int effect);
// Scene change: stops the effect channels and frees the effect files the
// next scene will not need; returns the number of effect files kept.
int purgeSoundFiles();
// Clears the port state and the file tables (pointers only).
void resetSoundPort();
// The per-frame port steps without the controller update.
void updateSoundPort();
void updatePortChannelFades();
void updatePortPitchRamps();
// The whole per-frame step: port steps, then the controller update.
void runSoundLoopUpdate();

// The audible level of a channel in percent, 0-99.
int channelPercent(int a, int b);
// Frees every music and effect file (and their bank slots) of the game
// work's port, or of the port of controller (its shutdown).
void freeAllSoundFiles();
void freeAllSoundFiles(SoundController& controller);
void resetSoundFileTables();
