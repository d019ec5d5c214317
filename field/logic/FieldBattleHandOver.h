// A seam of the battle hand-over for tests: the sound-port commands of the
// music restore after a battle.
#pragma once

#include <cstdint>
#include <functional>

// Receives each four-byte port command instead of the sound port (an empty
// function restores the port).
using FieldPortCommandSink = std::function<void(const uint8_t command[4])>;
void setFieldPortCommandSinkForTest(FieldPortCommandSink sink);
