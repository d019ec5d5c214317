// The load step of a map entry and the map's music.
#include "core/map/Work20000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldSoundPort.h"
#include "field/render/FieldMap.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/game/SoundPortRules.h"
#include "field/script/FieldScripts.h"
#include "field/logic/FieldEntry.h"

namespace {

constexpr int kEntryEndingPhaseFlag = 4;  // flag entry: the ending phase runs
constexpr int kEntryEndingValueFlag = 66;
constexpr int32_t kEntryEndingMask = 0x3F;
constexpr int kEntryEndingWithBattleSounds = 9;  // the ending whose map keeps the battle sounds
constexpr int kEntryBattleSoundMap = 460;
// Maps whose scripts play effect 68 without loading it.
constexpr int kEntryEffectMapA = 223;
constexpr int kEntryEffectMapB = 225;
constexpr int kEntryResidentEffect = soundrule::kResidentEffectFile;

constexpr int kMusicChosenVariable = 493;  // story byte: a script chose the music, keep it
constexpr uint8_t kMusicPortPlay = 0x10;
constexpr uint8_t kMusicPortVolume = 0x81;
constexpr uint8_t kMusicFullVolume = 0xFF;
constexpr int kMusicSilence = 0x80;  // a map music number with this bit plays nothing

}  // namespace

void fieldentry::enterMap(FieldContext& c) {
    PlayData& play = *c.playData;
    CommonData& common = *c.commonData;
    if (c.fieldMap != nullptr) c.fieldMap->loadMap(play.mapId);
    purgeSoundFiles();
    if (SoundPort* port = soundPort()) {
        port->battleOnFieldFlag = 0;
        if (common.flagEntry(kEntryEndingPhaseFlag) != 0 &&
            (common.flagEntry(kEntryEndingValueFlag) & kEntryEndingMask) == kEntryEndingWithBattleSounds) {
            port->battleOnFieldFlag = play.mapId == kEntryBattleSoundMap ? 1 : 0;
        }
        // The purges of later scene changes spare the file, also when its
        // bank is missing (it then plays nothing), so it is made once.
        SoundFile*& resident = port->seSoundFiles[kEntryResidentEffect];
        if ((play.mapId == kEntryEffectMapA || play.mapId == kEntryEffectMapB) && resident == nullptr) {
            resident = SoundFile::create(kEntryResidentEffect, SoundFile::kEffect);
        }
    }
    fieldscript::loadAtel(c);
}

void FieldContext::playMapMusic(int music) {
    if (playData->vars[kMusicChosenVariable] != 0) {
        sendFieldPortCommand(*image, kMusicPortPlay, image->read8(serviceimage::kCurrentMusic), 0, 0);
        return;
    }
    sendFieldPortCommand(*image, kMusicPortVolume, 0, kMusicFullVolume, kMusicFullVolume);
    if ((music & kMusicSilence) != 0) return;
    playFieldMusic(*image, static_cast<uint8_t>(music));
}
