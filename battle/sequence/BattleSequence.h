// The action-sequence driver: its five states, the slot scheduler, one
// slot's frame, reading script bytes at the running slot's program counter,
// the reset at a sequence's start and end, and the dead pose of a member a
// sequence has just felled.
#pragma once

class SceneBattle;

namespace bseq {

bool runActionSequence(SceneBattle& b);
void runSequenceSlots(SceneBattle& b);
bool anySequenceSlotLive(SceneBattle& b);
void runSequenceSlot(SceneBattle& b, int record, int slot);
int readSequenceByte(SceneBattle& b, int offset);
bool compareSequenceByte(SceneBattle& b, int value, int offset);
void advanceSequencePc(SceneBattle& b, int length);
void addToSequencePc(SceneBattle& b, int n);
void resetSequenceWork(SceneBattle& b);
void markMembersForDeadPose(SceneBattle& b);
void runDeadPoseStep(SceneBattle& b);
void sequenceWaitFrame(SceneBattle& b);

}  // namespace bseq
