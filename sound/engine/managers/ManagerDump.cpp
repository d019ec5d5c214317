/*
 * Runs the five dumps one after another on the calling thread, so the report is a series of
 * separate snapshots, not one consistent picture.
 */
#include "sound/engine/managers/ManagerDump.h"

#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/mixer/voice/VoiceManager.h"

namespace TAVO::Sd::Driver {

void DumpManagers() {
    BankManager::Dump();
    SoundManager::Dump();
    SequenceManager::Dump();
    TrackManager::Dump();
    VoiceManager::Dump();
}

}  // namespace TAVO::Sd::Driver
