/*
 * Keeps the sequences in one ObjectManager, built at first use, and hands the static calls on to
 * it. CreateSequence builds and initialises a sequence; later Update passes advance it and drop it
 * once its state is kEnded. Calls into the manager lock again under a lock already held, so the
 * lock has to be re-entrant.
 */
#include "sound/engine/managers/SequenceManager.h"

#include "sound/engine/Log.h"
#include "sound/engine/managers/ObjectManager.h"
#include "sound/engine/objects/Sequence.h"

namespace TAVO::Sd::Driver {
namespace {

ObjectManager<Sequence, kHandleSequence>& manager() {
    static ObjectManager<Sequence, kHandleSequence> instance;
    return instance;
}

}  // namespace

int SequenceManager::Initialize(int capacity) {
    return manager().Initialize(capacity, sizeof(Sequence), alignof(Sequence) > 4 ? alignof(Sequence) : 4);
}

int SequenceManager::Finalize() {
    return manager().Finalize();
}

int SequenceManager::CreateSequence(VonaHandle* out, const VonaHandle& sound, const SabFile::Sequence& data) {
    // Construct lists the object before Initialize has run. Holding the lock over both keeps an
    // update pass from advancing a sequence that is not initialised yet.
    platform::thread::ScopedCriticalSection guard(manager().GetLock());
    Sequence* sequence = manager().Construct<Sequence>(out, sound);
    if (sequence == nullptr) {
        return -1;
    }
    return sequence->Initialize(data);
}

platform::thread::CriticalSection& SequenceManager::GetLock() {
    return manager().GetLock();
}

Sequence* SequenceManager::GetSequence(const VonaHandle& handle) {
    platform::thread::ScopedCriticalSection guard(manager().GetLock());
    return manager().Get(handle);
}

void SequenceManager::Update(float elapsed) {
    manager().Update([elapsed](Sequence* sequence) {
        sequence->Update(elapsed);
        // True makes the ObjectManager unlist, destroy and free the sequence at once.
        return sequence->GetState() == Sequence::kEnded;
    });
}

int SequenceManager::GetUsedCount() {
    return manager().GetUsedCount();
}

int SequenceManager::GetCapacity() {
    return manager().GetCapacity();
}

void SequenceManager::Dump() {
    VONA_LOG_INFO("[SequenceManager] using %d/%d", GetUsedCount(), GetCapacity());
    manager().ForEach([](const Sequence* sequence) { sequence->Dump(); });
}

}  // namespace TAVO::Sd::Driver
