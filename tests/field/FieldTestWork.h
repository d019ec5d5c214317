// The game state a field test runs on: a cleared memory image and a game-work
// object of its own in place of the process-wide one, with every report of a
// field context recorded instead of sent to the scene flow.
#pragma once

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "shell/SceneResults.h"

namespace fieldtest {

struct FieldTestWork {
    FieldTestWork() : image(createMemoryImage()), savedWork(gameWork) {
        image->clear();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        setSceneResultReceiver([this](int result) { reports.push_back(result); });
    }
    ~FieldTestWork() {
        setSceneResultReceiver(nullptr);
        gameWork = savedWork;
    }
    FieldTestWork(const FieldTestWork&) = delete;
    FieldTestWork& operator=(const FieldTestWork&) = delete;

    MemoryImage* image;
    std::unique_ptr<GameWork> work;
    std::vector<int> reports;

private:
    GameWork* savedWork;
};

}  // namespace fieldtest
