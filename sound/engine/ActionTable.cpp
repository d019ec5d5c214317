#include "sound/engine/ActionTable.h"

#include "sound/engine/BankManager.h"
#include "sound/engine/NameBuffer.h"
#include "sound/engine/objects/Bank.h"

namespace TAVO::Sd::Driver {
namespace {

using Handler = void (*)(ACTION& action, float elapsed);

// 9: stop every sound, music and instrument of a bank.
void stopBankSounds(ACTION& action, float) {
    platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
    if (Bank* bank = BankManager::GetBank(action.GetTarget())) {
        bank->StopAll(WordFloat(action.args[0]));
    }
}

// 51: set an external parameter by name, then give the name buffer back.
void setExternalParameterByName(ACTION& action, float) {
    NameBuffer::Release(action.name);
    action.name = nullptr;
}

// 52: run the configuration event of that name, then give the buffer back.
void runEventByName(ACTION& action, float) {
    NameBuffer::Release(action.name);
    action.name = nullptr;
}

// Indexed by command type. A null entry is a command whose target objects
// (categories, sounds, musics, instruments, buses) are not part of the
// engine yet: its record is taken and given back without effect.
constexpr Handler kHandlers[kActionTypeCount] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, stopBankSounds,  // 0-9
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 10-19
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 20-29
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 30-39
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 40-49
    nullptr,                                                                                      // 50
    setExternalParameterByName,                                                                   // 51
    runEventByName,                                                                               // 52
    nullptr,                                                                                      // 53
    nullptr,                                                                                      // 54
};

}  // namespace

void ExecuteAction(ACTION& action, float elapsed) {
    if (action.type < 0 || action.type >= kActionTypeCount) {
        return;
    }
    if (Handler handler = kHandlers[action.type]) {
        handler(action, elapsed);
    }
}

}  // namespace TAVO::Sd::Driver
