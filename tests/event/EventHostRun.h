// A whole special event run by its host scene on the headless engine: the
// test writes the data files, then shows the event of a type and steps the
// host one 1/60 s frame at a time until it has reported.
#pragma once

#include <cstdint>
#include <vector>

#include "event/engine/SpecialEventScene.h"
#include "tests/event/EventTestWork.h"
#include "tests/ui/EngineScene.h"

namespace eventtest {

// A bank-2 address as an offset of the data file (its bank-2 part starts at
// file offset 0x600 and lands at bank address 0x1000).
constexpr size_t fileOffsetOf(uint32_t bankAddress) { return bankAddress - 0x1000 + 0x600; }

inline void putListBytes(std::vector<uint8_t>& file, uint32_t bankAddress, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) file[fileOffsetOf(bankAddress) + i] = bytes[i];
}

class EventHostRun : public uitest::EngineScene {
protected:
    // Builds the host for the event type; false when it has no event.
    bool show(int type) {
        state.setEventType(type);
        host = SpecialEventScene::create();
        if (host == nullptr) return false;
        scene->addChild(host);
        return host->event != nullptr;
    }
    void TearDown() override {
        if (host != nullptr) host->removeFromParent();
        host = nullptr;
        frame();
        EngineScene::TearDown();
    }
    void run(int frames) {
        for (int i = 0; i < frames && !host->reported; ++i) host->update(1.0f / 60.0f);
    }

    EventTestWork state;
    SpecialEventScene* host = nullptr;
};

}  // namespace eventtest
