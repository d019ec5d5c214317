// The game's exceptions to the sound port's ordinary handling of music and
// effect requests: particular music, effect and map numbers that the console
// program singled out. Only the port (SoundPort.cpp) reads them.
#pragma once

#include <cstdint>

namespace soundrule {

// p1 of a request: "the current music" (music) or "stop the channel" (effect).
constexpr int kCurrentOrStop = 0xFF;

// --- Music requests ---

// On this map a request for music 38 that follows command 0xF3 (a command
// the port only records) is dropped, so the piece playing there is not cut.
constexpr int kRepeatDropMap = 214;
constexpr int kRepeatDropMusic = 38;
constexpr uint8_t kRepeatDropAfterCommand = 0xF3;
// On this map a request for music 64 at full level (p2 0xFF) is dropped: the
// map keeps the piece it set up itself.
constexpr int kFullLevelDropMap = 165;
constexpr int kFullLevelDropMusic = 64;
constexpr int kFullLevelDropLevel = 0xFF;
// While this music plays, "stop the music" (music 0) is ignored: the piece
// always plays to its end.
constexpr int kUnstoppableMusic = 71;
// While the title demo runs, this music plays as the demo's own piece.
constexpr int kDemoReplacedMusic = 24;
constexpr int kDemoMusic = 97;
// These two pieces start again from the top when requested while playing;
// any other piece runs on.
constexpr int kRestartingMusicA = 28;
constexpr int kRestartingMusicB = 48;
// Command 0x11 for this music plays its variant, while the current music
// still reads the original number.
constexpr int kVariantRequestMusic = 47;
constexpr int kVariantMusic = 83;
// On this map music 24 requested by 0x11 or 0x14 is dropped; only 0x10
// starts it.
constexpr int kNoVariantStartMap = 113;
constexpr int kNoVariantStartMusic = 24;
// Pieces that command 0x14 never saves: they are not resumed after the
// piece that interrupts them.
constexpr int kUnsavedMusic[] = {5, 25, 26, 33, 34, 64, 65, 67, 68, 75};
// On this map command 0x14 saves nothing.
constexpr int kNoSaveMap = 51;
// These pieces start silent for one frame and at their level on the next.
constexpr int kSilentFirstFrameMusic[] = {27, 28, 61};

// --- Effect requests ---

// While this music plays outside the gallery no effect starts.
constexpr int kEffectsMutedMusic = 63;
// Effect numbers in this range are only recorded on the channel, never played.
constexpr int kRecordOnlyFirstEffect = 16;
constexpr int kRecordOnlyLastEffect = 63;
// Outside battle this effect alternates between the two effect channels with
// the parity of the command count, so quick repeats overlap.
constexpr int kAlternatingEffect = 165;
// On this map this effect is dropped unless music 70 plays.
constexpr int kMapGatedEffect = 65;
constexpr int kMapGatedEffectMap = 301;
constexpr int kMapGatedEffectMusic = 70;
// In battle this effect always plays on channel 2.
constexpr int kBattleChannel2Effect = 85;
// Outside battle both variants of this effect play as the first one.
constexpr int kPairedEffectFirst = 218;
constexpr int kPairedEffectSecond = 219;
// In battle (flag 1) this effect becomes effect 145 right after effect 182 or
// 186 was requested.
constexpr int kFollowUpEffect = 119;
constexpr int kFollowUpEffectAfterA = 182;
constexpr int kFollowUpEffectAfterB = 186;
constexpr int kFollowUpEffectReplacement = 145;
// In battle this effect asked for on channel 2 plays on channel 1.
constexpr int kBattleChannel1Effect = 127;
// Outside battle these effects are not restarted when requested again on a
// channel that already has them.
constexpr int kNoRepeatEffects[] = {187, 192, 240};
// Outside battle a running effect 110 is not restarted by another 110.
constexpr int kNoRestartEffect = 110;
// Outside battle effects 196 and 198 do not cut each other off.
constexpr int kNoInterruptEffectA = 196;
constexpr int kNoInterruptEffectB = 198;
// Outside battle effect 173 cuts a running 172, and effect 81 a running 68.
constexpr int kCuttingEffectA = 173;
constexpr int kCutEffectA = 172;
constexpr int kCuttingEffectB = 81;
constexpr int kCutEffectB = 68;

// --- Fades and waits ---

// A music fade to silence (0x81 with level 0) first waits for the piece to
// end on these music and map pairs, so its last notes are heard.
constexpr int kWaitedMusicA = 43;
constexpr int kWaitedMusicAMaps[] = {35, 62, 189, 381};
constexpr int kWaitedMusicB = 71;
constexpr int kWaitedMusicBMap = 271;
// On this map a music fade to silence keeps the music running (muted).
constexpr int kFadeKeepsMusicMap = 342;
// An effect channel holding this number is not stopped by a fade to silence.
constexpr int kFadeKeepsEffect = 216;

// --- Scene changes ---

// Effect files 0 to 10 (interface sounds) stay loaded across scene changes.
constexpr int kLastKeptEffectFile = 10;
// The effect the field loads once for the two maps whose scripts play it
// without loading it; from then on it too stays loaded across scene changes.
constexpr int kResidentEffectFile = 68;
// In game mode 4 on this map the effect channels keep running across a scene
// change, and their effects stay loaded.
constexpr int kKeepEffectsMode = 4;
constexpr int kKeepEffectsModeMask = 0x3F;
constexpr int kKeepEffectsMap = 87;

}  // namespace soundrule
