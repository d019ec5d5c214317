// The state a special-event test runs on: a cleared memory image, a
// game-work object of its own, a scratch folder as the only file search
// path, an event data file builder, and the results the events report
// recorded instead of sent to the scene flow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventFactory.h"
#include "event/engine/SpecialEventTypes.h"
#include "shell/SceneResults.h"
#include "tests/support/FileLayerSandbox.h"

namespace eventtest {

// A data file big enough for the bank-2 part (36 KB), every byte a marker
// of its offset; the first 256 bytes (the random table) count up from 1.
inline std::vector<uint8_t> eventDataFile(size_t size = 36 * 1024) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
    for (size_t i = 0; i < 256 && i < size; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    return bytes;
}

struct EventTestWork {
    EventTestWork() : image(createMemoryImage()), savedWork(gameWork) {
        image->clear();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        setSceneResultReceiver([this](int result) { results.push_back(result); });
    }
    ~EventTestWork() {
        setSceneResultReceiver(nullptr);
        setSpecialEventFactory(nullptr);
        gameWork = savedWork;
    }
    EventTestWork(const EventTestWork&) = delete;
    EventTestWork& operator=(const EventTestWork&) = delete;

    void writeEventData(const std::vector<uint8_t>& bytes) {
        sandbox.folder.write("Game/special/SpecialEvent.bin", bytes);
    }
    void setEventType(int type) { image->write16(specialevent::kEventWord, static_cast<uint32_t>(type)); }

    MemoryImage* image;
    std::unique_ptr<GameWork> work;
    testsupport::FileLayerSandbox sandbox;
    std::vector<int> results;

private:
    GameWork* savedWork;
};

}  // namespace eventtest
