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

// SceneBattle on one thread: waitNextFrame latches and syncs as the real one
// does, counts the frame and calls onFrame instead of parking the thread.
class HarnessBattle : public SceneBattle {
public:
    using SceneBattle::SceneBattle;

    void waitNextFrame() override {
        screen.latchRegisters();
        syncObjectPositions();
        ++framesWaited;
        if (calls != nullptr) calls->push_back("waitNextFrame");
        if (onFrame) onFrame();
    }
    void sendPortCommand(int command, int p1, int p2) override {
        portCommands.push_back({command, p1, p2});
        if (forwardToPort) SceneBattle::sendPortCommand(command, p1, p2);
    }
    // The position rules the AI asks for: answered by onRangeSelection when
    // a test gives one, else evaluated.
    void runRangeSelection() override {
        if (onRangeSelection) {
            onRangeSelection();
        } else {
            SceneBattle::runRangeSelection();
        }
    }
    void tickPalAnima() override {
        ++palAnimaTicks;
        if (calls != nullptr) calls->push_back("tickPalAnima");
        if (runPalAnima) SceneBattle::tickPalAnima();
    }

    // The seam routines are recorded and tell the routine hook, then run:
    // a test sees where the frame routine runs the scripts and its steps,
    // which events start, and where the object update, the animation index
    // and the status visuals run.
    void runEventScripts() override {
        report("runEventScripts");
        SceneBattle::runEventScripts();
    }
    void setBattleEvent(int eventId) override {
        report("setBattleEvent");
        SceneBattle::setBattleEvent(eventId);
    }
    void applyEventFrame() override {
        report("applyEventFrame");
        SceneBattle::applyEventFrame();
    }
    void stepFrameAnimation() override {
        report("stepFrameAnimation");
        SceneBattle::stepFrameAnimation();
    }
    void updateLayerScroll() override {
        report("updateLayerScroll");
        SceneBattle::updateLayerScroll();
    }
    void updateLayerShake() override {
        report("updateLayerShake");
        SceneBattle::updateLayerShake();
    }
    void updateLineWaveTable() override {
        report("updateLineWaveTable");
        SceneBattle::updateLineWaveTable();
    }
    void scrollFieldLayers() override {
        report("scrollFieldLayers");
        SceneBattle::scrollFieldLayers();
    }
    void updateObjects() override {
        report("updateObjects");
        SceneBattle::updateObjects();
    }
    void parseAnimationIndex() override {
        report("parseAnimationIndex");
        SceneBattle::parseAnimationIndex();
    }
    void updateUnitStatusVisual() override {
        report("updateUnitStatusVisual");
        SceneBattle::updateUnitStatusVisual();
    }
    void resetUnitVisual() override {
        report("resetUnitVisual");
        SceneBattle::resetUnitVisual();
    }
    void report(const char* routine) const {
        if (calls != nullptr) calls->push_back(routine);
        if (routineHook) routineHook(routine);
    }

    int framesWaited = 0;
    std::function<void()> onFrame;
    std::function<void()> onRangeSelection;
    std::vector<PortCommand> portCommands;
    bool forwardToPort = false;  // also hand the commands to the real sound port
    int palAnimaTicks = 0;
    bool runPalAnima = false;  // also run the real palette animation
    std::vector<std::string>* calls = nullptr;
    std::function<void(const char*)> routineHook;  // a test's own look at every seam routine called
};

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
