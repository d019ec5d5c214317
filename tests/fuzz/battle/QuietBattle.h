// The battle on the fuzzer's thread: frames pass without parking, and
// nothing reaches the sound port or the palette animation.
#pragma once

#include "battle/BattleRoutines.h"
#include "battle/SceneBattle.h"

class MemoryImage;
class GameWork;

namespace fuzzbattle {

class QuietRoutines final : public BattleRoutines {
public:
    void waitNextFrame(SceneBattle&) override {}
    void sendPortCommand(SceneBattle&, int, int, int) override {}
    void tickPalAnima(SceneBattle&) override {}
};

class QuietBattle : public SceneBattle {
public:
    QuietBattle(MemoryImage* image, GameWork* work) : SceneBattle(image, work) { routines = &quiet; }
    QuietBattle(const QuietBattle&) = delete;
    QuietBattle& operator=(const QuietBattle&) = delete;

private:
    QuietRoutines quiet;
};

}  // namespace fuzzbattle
