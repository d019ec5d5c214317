// The world event-script interpreter: runs the current object's script from
// its resume point up to the next opcode that stops, within one logic step.

#include "core/map/Work2E000.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "world/objects/WorldObject.h"
#include "world/script/WorldEventOps.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;

// Script faults are logged this many times per visit, then counted quietly.
constexpr int32_t kEsLoggedScriptFaults = 8;

}  // namespace

void worldscript::runObjectScript(WorldImpl& w) {
    using namespace worldscript;
    uint32_t x = w.currentObject();
    w.wr8(kOpBank, w.rd8(fieldAddress(x, kScriptBank)));
    w.wr16(kOpOffset, w.rd16(fieldAddress(x, kScriptAddress)));
    for (int32_t ops = 0;; ++ops) {
        const uint32_t bank = w.rd8(kOpBank);
        const uint32_t offset = w.rd16(kOpOffset);
        if (ops == WorldImpl::kMaxScriptOpsPerRun || !worldscript::takeStepScriptOp(w, bank, offset)) {
            // A pass that never stops, or scripts that together run too
            // long, would hang the frame: this step ends here and the script
            // goes on from the same opcode next step.
            if (ops == WorldImpl::kMaxScriptOpsPerRun) {
                worldscript::logScriptFault(w, "script runs without stopping; step ended", bank, offset);
            }
            w.lengthReg() = 0;
            w.setCarry(false);
            return;
        }
        const uint32_t opcode = w.rd8(Asm::bankBase(bank) + offset);
        if (opcode >= static_cast<uint32_t>(worldevent::kOpcodeCount)) {
            // No opcode: advancing by a stale length would run garbage, so
            // the script stays on this byte as on an end opcode.
            worldscript::logScriptFault(w, "unknown opcode; script stopped", bank, offset);
            w.lengthReg() = 0;
            w.setCarry(false);
            return;
        }
        worldscript::execEventOp(w, static_cast<int>(opcode));
        const uint32_t length = static_cast<uint32_t>(w.lengthReg()) & 0xFFFF;
        if (length == 0) return;
        const uint32_t sum = w.rd16(kOpOffset) + length;
        w.setCarry(sum > 0xFFFF);
        w.wr16(kOpOffset, sum & 0xFFFF);
        x = w.currentObject();
        w.wr16(fieldAddress(x, kScriptAddress), sum & 0xFFFF);
        w.wr16(fieldAddress(x, kOpScratch), 0);
    }
}

bool worldscript::takeStepScriptOp(WorldImpl& w, uint32_t bank, uint32_t offset) {
    WorldImpl::StepScriptBudget& budget = w.stepScriptBudget;
    if (!budget.running) return true;
    if (budget.left > 0) {
        --budget.left;
        return true;
    }
    if (!budget.spentLogged) {
        budget.spentLogged = true;
        worldscript::logScriptFault(w, "the step's script budget is spent; the scripts left wait for the next step", bank, offset);
    }
    return false;
}

void worldscript::execEventOp(WorldImpl& w, int opcode) {
    if (opcode < 0 || opcode >= worldevent::kOpcodeCount) return;
    worldevent::kOpHandlers[opcode](w);
}

void worldscript::logScriptFault(WorldImpl& w, const char* what, uint32_t bank, uint32_t offset) {
    ++w.scriptFaults;
    if (w.scriptFaults > kEsLoggedScriptFaults) return;
    cocos2d::logOnce(cocos2d::StringUtils::format(
        "world: object %04X at %02X:%04X: %s", w.currentObject(), bank, offset, what));
}
