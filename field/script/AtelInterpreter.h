// The event-script interpreter: every object of the map's script runs as a
// small cooperative thread. initObjects rebuilds the records and runs the
// start-up code; once per field logic step buildQueue and runQueue run the
// objects that are due, each for at most its opcode budget.
//
// While an opcode runs, `position` is the opcode's own position and the
// handler leaves `next` (where the object goes on) and the continue flag
// (the carry of the field context: set lets the object run its next opcode
// in this turn, clear ends the turn). A handler that changes neither makes
// the object run the same opcode again.
#pragma once

#include <cstdint>

class AtelMessageWindow;
struct AtelObject;
class FieldContext;

// Stop codes that the field step acts on.
enum AtelStop : int {
    kAtelRun = 0,
    kAtelEndLogic = 1,  // the map changes: end the frame's logic
    kAtelToEndOfFrame = 2,
    kAtelYieldFrame = 3,
};

class AtelInterpreter {
public:
    // Opcodes a map start may run in the start-up code of all its objects
    // together, and the start-up list or one restart alone, before their
    // 0x00s: a malformed script that never reaches one stops there, and
    // objects whose start-up code has not run yet go on from their start in
    // their turns.
    static constexpr int kStartupStepLimit = 0x10000;
    // Opcodes of one object in one turn at most, whatever the budget raises
    // add: room for four of the largest raises (a byte each) past the
    // budget, while a script that raises in a loop still ends its turn
    // before its objects together hold up the frame.
    static constexpr int kTurnStepLimit = 0x400;
    static constexpr int kDefaultBudget = 5;  // opcodes per object and turn after a map reset

    explicit AtelInterpreter(FieldContext& context);

    // Map start-up: clears the variables, rebuilds the records and runs each
    // object's function 0 to its 0x00. 0 or the first stop code.
    int initObjects();
    // Runs object 0's function 1 (the map's start-up list) to its 0x00.
    int runStartupList();
    void buildQueue();
    int runQueue();
    // One object's turn; operand = twice its index.
    int runObject(int operand);
    // Re-runs the current object's function 0 to its 0x00, then leaves it
    // at the base level with no pending function. 0 or the stop code.
    int restartObject();
    // Sends object `operand` to the first shared routine at level 0, keeping
    // where it was in the slot of its level (not for an object that is not
    // run or already at level 0).
    void redirect(int operand);
    // The same with the routine at script position `to`.
    void redirectTo(int operand, uint16_t to);

    // --- State --------------------------------------------------------------
    FieldContext& context;
    int objectCount = 0;
    int queueLimit = 0;  // 2 * objectCount
    int queueHead = 0x80;
    int queueTail = 0x80;
    int currentOperand = 0x80;
    int remainingBudget = 0;
    int stepValues[2] = {};  // 72 and 120 at map start; opcode 0x47 sets the second
    uint8_t interactionFlag = 0;  // bit 0 of variable 9 at an object's turn
    uint8_t panelAnswered = 0;  // a 0x2D test was answered; the next panel test that fails hides the panel
    uint8_t reportMarker = 0;     // 255 after a scene report, until the object comes back
    AtelMessageWindow* window = nullptr;  // the message window's values; null: requests only

    // --- The opcode being run ------------------------------------------------
    uint16_t position = 0;
    uint16_t next = 0;
    int opcode = 0;

    AtelObject& current();
    AtelObject& object(int operand);  // operand & 0x7E: always one of the 64 records
    uint8_t operandByte(int k) const;  // byte k after the opcode
    uint16_t operandWord(int k) const;
    void setContinue(bool goOn);
    bool continues() const;
    // Handler shorthands: go on after `length` bytes and continue / yield;
    // stay on the opcode and yield.
    void advance(int length);
    void advanceAndYield(int length);
    void stayAndYield();
    // Jump by the displacement at operand k: (its position) + d or - d.
    void jumpForward(int k);

    // --- Variables (PlayData ints 512 + 2v, 513 + 2v) ---------------------------
    int32_t variable(int v) const;
    void setVariable(int v, int32_t value);
    int32_t variable16(int v) const;
    void setVariable16(int v, int32_t value);

    // --- Calls and levels ---------------------------------------------------
    bool acceptsCalls(const AtelObject& target) const;
    static bool isRun(const AtelObject& target);
    // Interrupts, queues or drops a call of function fp & 15 at level fp >> 4.
    void call(int targetOperand, int fp);
    // Leaves the current level of the object and resumes the next pending one.
    void returnFromLevel(AtelObject& target);

private:
    int runToEnd(bool hooks, int& stepsLeft);
    int stopCode() const;
    void resetRecords();
};

// The 256-entry handler table; see AtelOpcodeTable.cpp.
using AtelHandler = void (*)(AtelInterpreter&);
AtelHandler atelHandler(int opcode);
