// The battle event-script interpreter: two byte-code channels started from
// the event's script numbers, each stepping once every few frames until a
// frame byte, a wait byte or the end byte; the end of the event when both
// have stopped.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

void startEventChannel(SceneBattle& b, int script, int channel);
void stepEventChannel(SceneBattle& b, int channelOffset);
// The script byte at the working PC + offset (0xFF, the end byte, for a
// place outside the image).
int eventOperand(const SceneBattle& b, int offset);
void setEventPc(SceneBattle& b, uint32_t pc);
uint32_t eventPc(const SceneBattle& b);
uint32_t eventChannelBase(const SceneBattle& b);  // 0x2AA32 + X of the channel that steps
void startEventScripts(SceneBattle& b);

}  // namespace bevent
