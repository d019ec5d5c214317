// World event opcodes that send sound-port commands: sound effects, music
// and a free command. Each fills the pending sound command with priority 0
// and hands it to flushPendingSound, which drops it while a command is
// being handed on (no retry: the opcode goes on either way).
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldStartAddresses.h"
#include "world/script/WorldEventOps.h"

namespace worldevent {

namespace {

using namespace worldstart;

// Sound-port commands: two effect forms and music start (number, full
// level, no fade word).
constexpr uint32_t kEsdEffect18 = 0x18;
constexpr uint32_t kEsdEffect19 = 0x19;
constexpr uint32_t kEsdMusic = 0x10;
constexpr uint32_t kEsdFullLevel = 0xFF;
constexpr uint32_t kEsdMusicLast = 0xFF;
constexpr uint32_t kEsdPriority = 0;
// Play variable 493 not 0 keeps the music the party's era gives it.
constexpr int kEsdFixedMusicVariable = 493;

void esdRequest(WorldImpl& w) {
    w.wr8(kPendingThreshold, kEsdPriority);
    worldmusic::flushPendingSound(w);
}

// Command and two parameters; the fourth byte keeps its value.
void esdEffect(WorldImpl& w, uint32_t command) {
    w.wr8(kPendingSound, command);
    w.wr8(kPendingSound + 1, b(w, 1));
    w.wr8(kPendingSound + 2, b(w, 2));
    esdRequest(w);
    advance(w, 3);
}

void esdMusic(WorldImpl& w) {
    const uint32_t number = b(w, 1);
    w.wr8(kPendingSound, kEsdMusic);
    w.wr8(kPendingSound + 1, number);
    w.wr8(kPendingSound + 2, kEsdFullLevel);
    w.wr8(kPendingSound + 3, kEsdMusicLast);
    w.wr8(kWorldMusic, number);
    esdRequest(w);
}

}  // namespace

void opSoundEffect18(WorldImpl& w) { esdEffect(w, kEsdEffect18); }
void opSoundEffect19(WorldImpl& w) { esdEffect(w, kEsdEffect19); }

void opMusic(WorldImpl& w) {
    esdMusic(w);
    advance(w, 2);
}

void opMusicUnlessHeld(WorldImpl& w) {
    const bool held = w.gameWork != nullptr && w.gameWork->playData.vars[kEsdFixedMusicVariable] != 0;
    if (!held) esdMusic(w);
    advance(w, 2);
}

void opSoundCommand(WorldImpl& w) {
    for (uint32_t i = 0; i < 4; ++i) w.wr8(kPendingSound + i, b(w, 1 + i));
    esdRequest(w);
    advance(w, 5);
}

}  // namespace worldevent
