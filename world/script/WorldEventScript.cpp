// The world event-script interpreter: runs the current object's script from
// its resume point up to the next opcode that stops, within one logic step.

#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "world/objects/WorldObject.h"
#include "world/script/WorldEventOps.h"

namespace {

using namespace worldobj;

// Script faults are logged this many times per visit, then counted quietly.
constexpr int32_t kEsLoggedScriptFaults = 8;

}  // namespace

void WorldImpl::runObjectScript() {
    using namespace worldscript;
    uint32_t x = currentObject();
    wr8(kOpBank, rd8(fieldAddress(x, kScriptBank)));
    wr16(kOpOffset, rd16(fieldAddress(x, kScriptAddress)));
    for (int32_t ops = 0;; ++ops) {
        const uint32_t bank = rd8(kOpBank);
        const uint32_t offset = rd16(kOpOffset);
        if (ops == kMaxScriptOpsPerRun || !takeStepScriptOp(bank, offset)) {
            // A pass that never stops, or scripts that together run too
            // long, would hang the frame: this step ends here and the script
            // goes on from the same opcode next step.
            if (ops == kMaxScriptOpsPerRun) logScriptFault("script runs without stopping; step ended", bank, offset);
            lengthReg() = 0;
            setCarry(false);
            return;
        }
        const uint32_t opcode = rd8(Asm::bankBase(bank) + offset);
        if (opcode >= static_cast<uint32_t>(worldevent::kOpcodeCount)) {
            // No opcode: advancing by a stale length would run garbage, so
            // the script stays on this byte as on an end opcode.
            logScriptFault("unknown opcode; script stopped", bank, offset);
            lengthReg() = 0;
            setCarry(false);
            return;
        }
        execEventOp(static_cast<int>(opcode));
        const uint32_t length = static_cast<uint32_t>(lengthReg()) & 0xFFFF;
        if (length == 0) return;
        const uint32_t sum = rd16(kOpOffset) + length;
        setCarry(sum > 0xFFFF);
        wr16(kOpOffset, sum & 0xFFFF);
        x = currentObject();
        wr16(fieldAddress(x, kScriptAddress), sum & 0xFFFF);
        wr16(fieldAddress(x, kOpScratch), 0);
    }
}

bool WorldImpl::takeStepScriptOp(uint32_t bank, uint32_t offset) {
    StepScriptBudget& budget = stepScriptBudget;
    if (!budget.running) return true;
    if (budget.left > 0) {
        --budget.left;
        return true;
    }
    if (!budget.spentLogged) {
        budget.spentLogged = true;
        logScriptFault("the step's script budget is spent; the scripts left wait for the next step", bank, offset);
    }
    return false;
}

void WorldImpl::execEventOp(int opcode) {
    if (opcode < 0 || opcode >= worldevent::kOpcodeCount) return;
    worldevent::kOpHandlers[opcode](*this);
}

void WorldImpl::logScriptFault(const char* what, uint32_t bank, uint32_t offset) {
    ++scriptFaults;
    if (scriptFaults > kEsLoggedScriptFaults) return;
    cocos2d::logOnce(cocos2d::StringUtils::format(
        "world: object %04X at %02X:%04X: %s", currentObject(), bank, offset, what));
}
