// A harness for the translated battle routines: the battle runs on the
// test's own thread (waitNextFrame only counts the frame), the battle menu,
// the sound port and the palette-animation tick are recording fakes, every
// seam routine reports its name in call order, and builders fill the
// image's script banks and the sine, arc-tangent and random tables.
//
//   battletest::BattleHarness h;
//   h.battle->frameTick();
//   EXPECT_EQ(h.battle->framesWaited, 0);
//   EXPECT_EQ(h.calls, (std::vector<std::string>{"scrollFieldLayers"}));
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleRoutines.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/runtime/Asm.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "tests/battle/BattleFixture.h"

namespace battletest {

// The battle menu as the logic sees it; remembers every message it is asked
// to show.
class RecordingBattleMenu : public BattleMenu {
public:
    struct Message {
        int kind;
        int line;
        bool operator==(const Message& o) const { return kind == o.kind && line == o.line; }
    };
    void showMessage(int kind, int line) override { messages.push_back({kind, line}); }

    std::vector<Message> messages;
};

struct PortCommand {
    int command;
    int p1;
    int p2;
    bool operator==(const PortCommand& o) const { return command == o.command && p1 == o.p1 && p2 == o.p2; }
};

class HarnessBattle;

// The routine table of a HarnessBattle: the frame wait latches and syncs as
// the battle's own does, counts the frame and calls onFrame instead of
// parking the thread; the port commands and the palette-animation ticks are
// recorded (and handed on only when the test asks); every other routine is
// recorded, told to the routine hook, then run.
class HarnessRoutines : public BattleRoutines {
public:
    explicit HarnessRoutines(HarnessBattle& owner) : h(owner) {}

    void waitNextFrame(SceneBattle& b) override;
    void sendPortCommand(SceneBattle& b, int command, int p1, int p2) override;
    // The position rules the AI asks for: answered by onRangeSelection when
    // a test gives one, else evaluated.
    void runRangeSelection(SceneBattle& b) override;
    void tickPalAnima(SceneBattle& b) override;

    void runEventScripts(SceneBattle& b) override {
        report("runEventScripts");
        BattleRoutines::runEventScripts(b);
    }
    void setBattleEvent(SceneBattle& b, int eventId) override {
        report("setBattleEvent");
        BattleRoutines::setBattleEvent(b, eventId);
    }
    void applyEventFrame(SceneBattle& b) override {
        report("applyEventFrame");
        BattleRoutines::applyEventFrame(b);
    }
    void stepFrameAnimation(SceneBattle& b) override {
        report("stepFrameAnimation");
        BattleRoutines::stepFrameAnimation(b);
    }
    void updateLayerScroll(SceneBattle& b) override {
        report("updateLayerScroll");
        BattleRoutines::updateLayerScroll(b);
    }
    void updateLayerShake(SceneBattle& b) override {
        report("updateLayerShake");
        BattleRoutines::updateLayerShake(b);
    }
    void updateLineWaveTable(SceneBattle& b) override {
        report("updateLineWaveTable");
        BattleRoutines::updateLineWaveTable(b);
    }
    void scrollFieldLayers(SceneBattle& b) override {
        report("scrollFieldLayers");
        BattleRoutines::scrollFieldLayers(b);
    }
    void updateObjects(SceneBattle& b) override {
        report("updateObjects");
        BattleRoutines::updateObjects(b);
    }
    void parseAnimationIndex(SceneBattle& b) override {
        report("parseAnimationIndex");
        BattleRoutines::parseAnimationIndex(b);
    }
    void updateUnitStatusVisual(SceneBattle& b) override {
        report("updateUnitStatusVisual");
        BattleRoutines::updateUnitStatusVisual(b);
    }
    void resetUnitVisual(SceneBattle& b) override {
        report("resetUnitVisual");
        BattleRoutines::resetUnitVisual(b);
    }

private:
    void report(const char* routine) const;
    HarnessBattle& h;
};

// SceneBattle on one thread, its routines going through a HarnessRoutines
// table.
class HarnessBattle : public SceneBattle {
public:
    HarnessBattle(MemoryImage* image, GameWork* work) : SceneBattle(image, work) { routines = &table; }
    HarnessBattle(const HarnessBattle&) = delete;
    HarnessBattle& operator=(const HarnessBattle&) = delete;

    int framesWaited = 0;
    std::function<void()> onFrame;
    std::function<void()> onRangeSelection;
    std::vector<PortCommand> portCommands;
    bool forwardToPort = false;  // also hand the commands to the real sound port
    int palAnimaTicks = 0;
    bool runPalAnima = false;  // also run the real palette animation
    std::vector<std::string>* calls = nullptr;
    std::function<void(const char*)> routineHook;  // a test's own look at every seam routine called

private:
    HarnessRoutines table{*this};
};

inline void HarnessRoutines::waitNextFrame(SceneBattle& b) {
    b.screen.latchRegisters();
    b.syncObjectPositions();
    ++h.framesWaited;
    if (h.calls != nullptr) h.calls->push_back("waitNextFrame");
    if (h.onFrame) h.onFrame();
}

inline void HarnessRoutines::sendPortCommand(SceneBattle& b, int command, int p1, int p2) {
    h.portCommands.push_back({command, p1, p2});
    if (h.forwardToPort) BattleRoutines::sendPortCommand(b, command, p1, p2);
}

inline void HarnessRoutines::runRangeSelection(SceneBattle& b) {
    if (h.onRangeSelection) {
        h.onRangeSelection();
    } else {
        BattleRoutines::runRangeSelection(b);
    }
}

inline void HarnessRoutines::tickPalAnima(SceneBattle& b) {
    ++h.palAnimaTicks;
    if (h.calls != nullptr) h.calls->push_back("tickPalAnima");
    if (h.runPalAnima) BattleRoutines::tickPalAnima(b);
}

inline void HarnessRoutines::report(const char* routine) const {
    if (h.calls != nullptr) h.calls->push_back(routine);
    if (h.routineHook) h.routineHook(routine);
}

// A snapshot of the image to find the bytes a routine changed.
struct ImageSnapshot {
    explicit ImageSnapshot(const MemoryImage& image) : bytes(MemoryImage::kSize) {
        image.readBytes(0, bytes.data(), bytes.size());
    }
    // Offsets whose byte differs now, in ascending order.
    std::vector<uint32_t> changed(const MemoryImage& image) const {
        std::vector<uint32_t> out;
        const uint8_t* now = image.span(0, MemoryImage::kSize);
        for (uint32_t i = 0; i < MemoryImage::kSize; ++i) {
            if (now[i] != bytes[i]) out.push_back(i);
        }
        return out;
    }
    std::vector<uint8_t> bytes;
};

struct BattleHarness {
    BattleHarness() {
        battle = std::make_unique<HarnessBattle>(base.image, base.work.get());
        auto recording = std::make_unique<RecordingBattleMenu>();
        menu = recording.get();
        battle->menu = std::move(recording);
        battle->menu->inputWord = &battle->touchInput;
        battle->calls = &calls;
    }

    MemoryImage& image() const { return *base.image; }
    GameWork& game() const { return *base.work; }
    CommonData& common() const { return base.work->commonData; }

    // Writes bytes at a console address of a bank (4 and 5 hold the battle's
    // scripts and tables while a battle runs).
    void poke(uint32_t bank, uint32_t address, const std::vector<uint8_t>& bytes) const {
        base.image->writeBytes(Asm::bankBase(bank) + address, bytes.data(), bytes.size());
    }

    // A sine table whose entry i holds round(255 sin(i pi / 128)) in its low
    // byte (a half turn of the 256-step circle).
    void fillSineTable() const {
        for (int i = 0; i < 128; ++i) {
            const double v = std::round(255.0 * std::sin(i * 3.14159265358979 / 128.0));
            common().sinTable[4 * i] = static_cast<uint8_t>(v);
        }
    }
    // A first-quadrant direction table: cell (row, column) holds the angle of
    // the cell's centre on the 256-step circle (0 along x, 64 along y).
    void fillArcTangentTable() const {
        for (int row = 0; row < 32; ++row) {
            for (int column = 0; column < 32; ++column) {
                const double angle = std::atan2(row * 8 + 4, column * 8 + 4) * 128.0 / 3.14159265358979;
                common().arcTangentTable[row * 32 + column] = static_cast<uint8_t>(std::lround(angle));
            }
        }
    }
    // A random table of the given bytes, the rest following i * 37 + 11.
    void fillRandomTable(const std::vector<uint8_t>& first = {}) const {
        for (int i = 0; i < 256; ++i) {
            common().randomTable[i] = i < static_cast<int>(first.size()) ? first[static_cast<size_t>(i)] : static_cast<uint8_t>(i * 37 + 11);
        }
    }

    BattleTestWork base;
    std::unique_ptr<HarnessBattle> battle;
    RecordingBattleMenu* menu = nullptr;
    std::vector<std::string> calls;  // seam routines, waitNextFrame and the palette tick, in call order
};

}  // namespace battletest
