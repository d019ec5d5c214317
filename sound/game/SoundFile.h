// One sound bank file (".sab") read into memory: a music of the "BGM" set
// or a sound effect of the "SE" set. A missing file leaves data null and
// size 0; starting it then plays nothing.
#pragma once

#include <cstdint>
#include <string>

#include "sound/engine/VonaHandle.h"

class SoundFile {
public:
    enum Kind { kMusic = 0, kEffect = 1, kBattleEffect = 2 };

    SoundFile() = default;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    ~SoundFile();

    // A new file with the bytes of its bank read in; always a file, also
    // when the bank file is missing.
    static SoundFile* create(int number, int kind);
    // "Sound/BGM/BGM_%02X.sab" for music, "Sound/SE/SE_%03X.sab" for effects
    // (battle effects above 10 use number + 256).
    static std::string bankPath(int number, int kind);
    // True for the effects that are stopped when another effect replaces
    // them on their channel.
    static bool isStopOnReplace(int number, int kind);

    // Reads the bank file: the archive first, then the disk. The bytes are
    // new, so a refusal of the old ones no longer counts.
    void load();
    // Frees the bytes.
    void freeData();
    // kind << 16 | number: names the bank slots loaded from this file.
    int key() const { return kind << 16 | (number & 0xFFFF); }

    int number = 0;
    TAVO::Sd::VonaHandle soundHandle;
    int kind = kMusic;
    int infoFlag = 1;  // 0: stopped when replaced on its channel
    uint8_t* data = nullptr;
    int size = 0;
    // Set once these bytes were refused as a bank (missing, cut short,
    // malformed): the same bytes are not offered again, so a piece that is
    // asked for on every frame while it does not play is refused once.
    bool bankRefused = false;
};
