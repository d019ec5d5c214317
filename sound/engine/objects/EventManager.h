// Configuration events: named scripts of timed commands that play, stop and
// steer sounds, musics, categories, presets, external parameters and bus
// effects. The manager finds an event's record by name, runs started events
// once per update pass and deletes them once they have finished.
#pragma once

#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/ConfigFile.h"
#include "sound/engine/support/HashTable.h"
#include "sound/engine/support/Memory.h"

#include <cstdint>

namespace TAVO::Sd::Driver {

// The name hash of events: h = h * 138 + byte, in 32-bit unsigned arithmetic.
uint32_t EventNameHash(const char* name);

// One event record of the configuration, kept in the name hash table.
class EventData : public VonaObject<0, 4>, public IHashObject {
public:
    explicit EventData(const ConfigFile::Event& record) : record_(record) {}
    int GetHashKey() const override;
    HashLink& GetHashLink() override { return link_; }
    const ConfigFile::Event& GetRecord() const { return record_; }

private:
    ConfigFile::Event record_;
    HashLink link_;
};

// A running event.
class Event : public VonaObject<0, 4> {
public:
    enum State { kNew = 0, kRunning = 1, kFinished = 2 };

    explicit Event(const VonaHandle& handle) : handle_(handle) {}
    // Starts the event and runs its commands due at once: 0, or -1 without a
    // record or when the command area ends without an end command.
    int Initialize(const ConfigFile::Event& record);
    int Update(float elapsed);
    int GetState() const { return state_; }
    const VonaHandle& GetHandle() const { return handle_; }

private:
    int Execute(const RecordView& command);

    VonaHandle handle_;
    ConfigFile::Event record_;
    int state_ = kNew;
    float wait_ = 0.0f;
    uint8_t finished_ = 0;
    uint32_t readPosition_ = 0;
};

class EventManager {
public:
    // 0 (also without an event chunk, when nothing is built), or -1 for an
    // event count below 1 or no memory.
    static int Initialize(int eventCount, const ConfigFile::EventChunk& chunk);
    static int Finalize();
    // Runs the event of that name: 0, or -1 for an unknown name or a full pool.
    static int StartEvent(const char* name);
    static void Update(float elapsed);
    static int GetRunningCount();
};

}  // namespace TAVO::Sd::Driver
