/*
 * Answers the realtime-edit queries with fixed results and keeps no state, so the calls work in
 * any order and a lookup's result pointer is optional.
 */
#include "sound/engine/diagnostics/Diagnostics.h"

namespace TAVO::Sd {

bool Diagnostics::IsActive() {
    return false;
}

const void* Diagnostics::GetConfigEditParam() {
    return nullptr;
}

int Diagnostics::FindEdit(EditKind, int, const void** out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    return -1;
}

int Diagnostics::SendPacket(const void*, size_t) {
    return -1;
}

bool Diagnostics::IsReportDue() {
    return false;
}

void Diagnostics::Update(float) {}

}  // namespace TAVO::Sd
