// Running the world's event scripts and object animations.
//
// The event-script interpreter (WorldEventScript.cpp) runs the current
// object's script up to the next stop; execEventOp runs one opcode 0..84 at
// the working offset and leaves its length in lengthReg(). One run executes
// at most WorldImpl::kMaxScriptOpsPerRun opcodes (likewise the animation
// runner's commands): a script that never stops ends the step. All the runs
// of one object loop share WorldImpl::kMaxScriptOpsPerStep opcodes and
// commands: once they are spent, every script and animation still to run in
// that step stops where it is and goes on in the next step.
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldscript {

void runObjectScript(WorldImpl& w);
// Takes one opcode or command from the running step's budget; false
// (logged once a step, at the script's place) when it is spent. Runs
// outside the object loop have no step budget.
bool takeStepScriptOp(WorldImpl& w, uint32_t bank, uint32_t offset);
void execEventOp(WorldImpl& w, int opcode);
// A malformed script or animation: logged a few times per visit.
void logScriptFault(WorldImpl& w, const char* what, uint32_t bank, uint32_t offset);
// Object animations (WorldAnimation.cpp): start animation n = low byte of
// lengthReg() from the table at 0x3E000; run one step of it.
void startObjectAnimation(WorldImpl& w);
void runAnimationScript(WorldImpl& w);

}  // namespace worldscript
