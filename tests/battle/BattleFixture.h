// The game state a battle test runs on: a cleared memory image and a
// game-work object of its own in place of the process-wide one, a scratch
// folder as the only file source, and a little-endian byte builder for the
// battle files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "tests/support/FileLayerSandbox.h"

namespace battletest {

struct Bytes {
    std::vector<uint8_t> data;
    Bytes& u8(int v) {
        data.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& u16(int v) { return u8(v).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16)); }
    Bytes& bytes(std::initializer_list<int> list) {
        for (int v : list) u8(v);
        return *this;
    }
};

struct BattleTestWork {
    BattleTestWork() : image(createMemoryImage()), savedWork(gameWork) {
        image->clear();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        // Every battle unit stands on a field object of its own (party slot
        // k on object k + 1, monster slot k on object k + 4), as after the
        // field's battle snapshot; a test takes one away to see a unit
        // without one.
        for (int k = 0; k < 3; ++k) work->playData.partyObjects[k] = 2 * (k + 1);
        for (int k = 0; k < 8; ++k) work->playData.battleMonstersB[k] = 2 * (k + 4);
        sandbox.folder.useAsSearchPath();
    }
    ~BattleTestWork() { gameWork = savedWork; }
    BattleTestWork(const BattleTestWork&) = delete;
    BattleTestWork& operator=(const BattleTestWork&) = delete;

    void write(const std::string& path, const Bytes& b) const { sandbox.folder.write(path, b.data); }

    MemoryImage* image;
    std::unique_ptr<GameWork> work;
    testsupport::FileLayerSandbox sandbox;

private:
    GameWork* savedWork;
};

}  // namespace battletest
