// The executor of command records by type (types 55 and above do nothing).
#pragma once

#include "sound/engine/Action.h"

namespace TAVO::Sd::Driver {

void ExecuteAction(ACTION& action, float elapsed);

}  // namespace TAVO::Sd::Driver
