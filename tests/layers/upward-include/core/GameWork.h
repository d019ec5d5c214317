// Allowed: the one exception.
#include "sound/Player.h"
