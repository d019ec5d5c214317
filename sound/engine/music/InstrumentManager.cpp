/*
 * Creates instruments in a shared pool, finds them by handle, passes stop requests on to them and
 * removes them once they have ended. CreateInstrument only prepares an instrument; playing it is a
 * separate call on the object. Update is where ended instruments leave the pool, so the stop
 * methods just change an instrument's state and rely on a later pass for the cleanup.
 */
#include "sound/engine/music/InstrumentManager.h"

#include "sound/engine/Log.h"
#include "sound/engine/formats/MabFile.h"
#include "sound/engine/formats/MabInstrument.h"
#include "sound/engine/managers/ObjectManager.h"
#include "sound/engine/music/Instrument.h"
#include "sound/engine/objects/Bank.h"

namespace TAVO::Sd::Magi {
namespace {

// Built on first use, so the pool object exists whichever method is called first.
ObjectManager<Instrument, kHandleInstrument>& instruments() {
    static ObjectManager<Instrument, kHandleInstrument> instance;
    return instance;
}

}  // namespace

int InstrumentManager::Initialize(int instrumentCount) {
    // Comes before the count test, so a repeated call drops the old instruments, and a count of 0
    // leaves the manager shut down.
    Finalize();
    if (instrumentCount == 0) {
        return -1;
    }
    // The pool holds kCapacity whatever count the settings ask.
    return instruments().Initialize(kCapacity, sizeof(Instrument), alignof(Instrument) > 4 ? alignof(Instrument) : 4);
}

int InstrumentManager::Finalize() {
    // What still lives lets its bank go first.
    instruments().ForEach([](Instrument* instrument) { instrument->Release(); });
    return instruments().Finalize();
}

bool InstrumentManager::IsInitialized() {
    return instruments().GetCapacity() > 0;
}

int InstrumentManager::CreateInstrument(VonaHandle* out, Driver::Bank* bank, int index, int userValue,
                                        MusicListener* listener) {
    out->Clear();
    // The null test has to be first, as the others read the bank. A bank that has been asked to
    // finish gets no new instruments, which would take fresh references to it.
    if (bank == nullptr || bank->IsFinishRequested() || bank->GetDataType() != Driver::Bank::kMusicBank) {
        return -1;
    }
    const MabFile file = bank->GetMabFile();
    const MabFile::InstrumentChunk chunk = file.IsValid() ? file.GetInstrumentChunk() : MabFile::InstrumentChunk();
    if (index < 0 || index >= chunk.GetCount()) {
        VONA_LOG_ERROR("instrument number is out of range. number = %d, NumInstruments = %d", index, chunk.GetCount());
        return -1;
    }
    // Held until the instrument is initialised or destroyed again, so that GetInstrument on
    // another thread cannot return one that is half set up.
    platform::thread::ScopedCriticalSection guard(instruments().GetLock());
    Instrument* instrument = instruments().Construct<Instrument>(out);
    if (instrument == nullptr) {
        return -1;
    }
    InstrumentCreation creation;
    creation.handle = *out;
    creation.bank = bank;
    creation.data = chunk.Get(index);
    creation.listener = listener;
    creation.userValue = userValue;
    const int result = instrument->Initialize(creation);
    if (result != 0) {
        // Release is not needed: a failed Initialize has taken no bank reference. The handle is
        // cleared so that the caller does not keep one to a destroyed object.
        instruments().Destroy(instrument);
        out->Clear();
    }
    return result;
}

platform::thread::CriticalSection& InstrumentManager::GetLock() {
    return instruments().GetLock();
}

// The guard here covers the lookup and ends on return, which is why the caller must hold GetLock()
// as well to keep Update from deleting the result. The same thread therefore enters the lock
// twice.
Instrument* InstrumentManager::GetInstrument(const VonaHandle& handle) {
    platform::thread::ScopedCriticalSection guard(instruments().GetLock());
    return instruments().Get(handle);
}

void InstrumentManager::StopAll() {
    instruments().ForEach([](Instrument* instrument) { instrument->Stop(0.0f, -1); });
}

void InstrumentManager::StopBank(const Driver::Bank* bank, float fadeTime) {
    if (bank == nullptr) {
        return;
    }
    instruments().ForEach([&](Instrument* instrument) {
        if (instrument->GetBank() == bank) {
            instrument->Stop(fadeTime, -1);
        }
    });
}

// Differs from StopBank with a time of 0 for instruments already fading out: Stop leaves their
// fade running, while StopNow ends them.
void InstrumentManager::StopBankNow(const Driver::Bank* bank) {
    if (bank == nullptr) {
        return;
    }
    instruments().ForEach([&](Instrument* instrument) {
        if (instrument->GetBank() == bank) {
            instrument->StopNow();
        }
    });
}

void InstrumentManager::Update(float elapsed) {
    instruments().Update([elapsed](Instrument* instrument) {
        instrument->Update(elapsed);
        // Tested right after the instrument's own update, so one that ends in this pass, or whose
        // start failed earlier, gives up its bank now and is removed by returning true.
        if (instrument->GetPlayState() != Driver::SoundBase::kEnded) {
            return false;
        }
        instrument->Release();
        return true;
    });
}

int InstrumentManager::GetUsedCount() {
    return instruments().GetUsedCount();
}

}  // namespace TAVO::Sd::Magi
