/*
 * Holds the configuration's event records in a hash table by name and the running events in a pool
 * of fixed capacity. StartEvent looks up a record, constructs an event from it and runs its first
 * commands at once; Update then advances the events left in the pool and removes the finished
 * ones. All of it shares one static state, which must be built by Initialize before an event can
 * start.
 */
#include "sound/engine/objects/EventManager.h"

#include "platform/Locks.h"
#include "sound/engine/Log.h"
#include "sound/engine/managers/ObjectManager.h"

#include <cstring>
#include <new>

namespace TAVO::Sd::Driver {
namespace {

constexpr uint32_t kEventNameHashFactor = 138;

struct EventManagerState {
    ObjectManager<Event, kHandleSound> events;  // event handles share the sound type and are never handed out
    EventData* data = nullptr;
    int dataCount = 0;
    HashTable names;
    bool built = false;
};

EventManagerState& eventState() {
    static EventManagerState instance;
    return instance;
}

// The entries were built by placement new, so each destructor is called by hand before the block
// is freed. The links of the name table lie inside these entries, so the table has to be emptied
// along with them.
void freeEventData(EventManagerState& s) {
    for (int i = 0; i < s.dataCount; ++i) {
        s.data[i].~EventData();
    }
    Memory::FreeAligned(s.data);
    s.data = nullptr;
    s.dataCount = 0;
    s.names.Clear();
}

// The record of the event of that name; the entry found moves to the front
// of its bucket.
ConfigFile::Event findEvent(EventManagerState& s, const char* name) {
    const int bucket = HashTable::BucketOf(EventNameHash(name));
    for (IHashObject* entry = s.names.Head(bucket); entry != nullptr; entry = entry->GetHashLink().next) {
        EventData* data = static_cast<EventData*>(entry);
        const char* own = data->GetRecord().GetName();
        if (own != nullptr && std::strcmp(own, name) == 0) {
            // Relinking the entry changes the chain being walked, which does no harm here because
            // the function returns at once.
            s.names.MoveToFront(data);
            return data->GetRecord();
        }
    }
    return ConfigFile::Event();
}

}  // namespace

uint32_t EventNameHash(const char* name) {
    uint32_t h = 0;
    // Bytes are read as unsigned, so names beyond ASCII hash alike whether or not char is signed.
    // For "ab" the steps give 97, then 97 * 138 + 98 = 13484.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != 0; ++c) {
        h = h * kEventNameHashFactor + *c;
    }
    return h;
}

// Must use the same hash and bucket rule as findEvent, or an inserted record would not be found.
int EventData::GetHashKey() const {
    const char* name = record_.GetName();
    return HashTable::BucketOf(EventNameHash(name != nullptr ? name : ""));
}

int EventManager::Initialize(int eventCount, const ConfigFile::EventChunk& chunk) {
    // Drops the earlier events and records first, even when the new arguments are then refused.
    Finalize();
    if (eventCount < 1) {
        return -1;
    }
    if (chunk.IsNull()) {
        return 0;
    }
    EventManagerState& s = eventState();
    if (s.events.Initialize(eventCount, sizeof(Event), alignof(Event) > 4 ? alignof(Event) : 4) != 0) {
        return -1;
    }
    // Set before the records are allocated, so that Finalize also releases the pool if that
    // allocation fails.
    s.built = true;
    const int count = chunk.GetCount();
    if (count > 0) {
        s.data = static_cast<EventData*>(
            Memory::AllocateAligned(alignof(EventData), sizeof(EventData) * static_cast<size_t>(count), 0));
        if (s.data == nullptr) {
            Finalize();
            return -1;
        }
    }
    for (int i = 0; i < count; ++i) {
        ::new (&s.data[i]) EventData(chunk.Get(i));
        // Counts only the entries constructed so far, which are the ones freeEventData may
        // destroy. A null record is counted too, though it stays out of the name table.
        s.dataCount = i + 1;
        if (!s.data[i].GetRecord().IsNull()) {
            s.names.Insert(&s.data[i]);
        }
    }
    return 0;
}

int EventManager::Finalize() {
    EventManagerState& s = eventState();
    if (s.built) {
        s.events.Finalize();
        s.built = false;
    }
    freeEventData(s);
    return 0;
}

int EventManager::StartEvent(const char* name) {
    EventManagerState& s = eventState();
    if (name == nullptr || !s.built) {
        return -1;
    }
    const ConfigFile::Event record = findEvent(s, name);
    if (record.IsNull()) {
        VONA_LOG_INFO("Can't find event name : %s", name);
        return -1;
    }
    VonaHandle handle;
    Event* event = s.events.Construct<Event>(&handle);
    if (event == nullptr) {
        VONA_LOG_ERROR("EventManager alloc failed.");
        return -1;
    }
    const int result = event->Initialize(record);
    // An event without an open wait is over already and frees its slot here, without waiting for
    // the next Update. One that fails is removed too, but the commands it has run are not undone.
    if (result < 0 || event->GetState() == Event::kFinished) {
        s.events.Destroy(event);
    }
    return result < 0 ? -1 : 0;
}

void EventManager::Update(float elapsed) {
    EventManagerState& s = eventState();
    if (!s.built) {
        return;
    }
    s.events.Update([&](Event* event) {
        // The result is not needed: a script that breaks off also sets kFinished, and that state
        // alone decides the removal.
        event->Update(elapsed);
        return event->GetState() == Event::kFinished;
    });
}

int EventManager::GetRunningCount() {
    EventManagerState& s = eventState();
    return s.built ? s.events.GetUsedCount() : 0;
}

}  // namespace TAVO::Sd::Driver
