// Refused: core may not include sound outside GameWork.
#include "sound/Player.h"
