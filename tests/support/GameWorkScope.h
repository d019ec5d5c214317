// A game-work object of a test's own in place of the process-wide one, for
// tests of code that reaches the game work: the sound port, for one, lives
// in its sound control, so a test that watches the commands sent needs one.
// The game work there was before comes back at the end of the scope.
#pragma once

#include <memory>

#include "core/state/GameWork.h"

namespace testsupport {

class GameWorkScope {
public:
    GameWorkScope() : saved_(gameWork), work_(std::make_unique<GameWork>()) { gameWork = work_.get(); }
    ~GameWorkScope() {
        work_.reset();
        gameWork = saved_;
    }
    GameWorkScope(const GameWorkScope&) = delete;
    GameWorkScope& operator=(const GameWorkScope&) = delete;

    GameWork& work() { return *work_; }

private:
    GameWork* saved_;
    std::unique_ptr<GameWork> work_;
};

}  // namespace testsupport
