// The console's sound port, emulated: game code hands it 4-byte commands
// (music and effect requests, fades, pitch ramps); it keeps three port
// channels (0 music, 1 and 2 effects) with their fades and turns the
// requests into sound tasks of the game-work object's SoundController.
//
// Every entry point below takes soundPortMutex (recursive), so commands from
// the battle logic thread and the main thread's per-frame update never run
// at once. Lock order: battle frame mutex, soundPortMutex, bankSlotMutex,
// then the engine's locks.
#pragma once

#include <cstdint>
#include <mutex>

class SoundFile;

struct SoundPortCommand {
    uint8_t command = 0;  // 0: no command
    uint8_t p1 = 0;
    uint8_t p2 = 0;
    uint8_t p3 = 0;  // read by no command
};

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
// Where translated code leaves a command in the memory image.
constexpr uint32_t kSoundPortImageAddress = 0x2FE00;

extern SoundPortCommand soundPortCommand;
extern SoundPortCommand lastSoundPortCommand;
extern std::recursive_mutex soundPortMutex;
extern int32_t battleOnFieldFlag;  // effects load from the battle set while set
extern int32_t pitchStepValue;
extern SoundPortState soundPortState;
extern SoundFile* bgmSoundFiles[kBgmSoundFileCount];
extern SoundFile* seSoundFiles[kSeSoundFileCount];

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
// Frees every music and effect file (and their bank slots).
void freeAllSoundFiles();
void resetSoundFileTables();
