// Allowed: ui comes after sound.
#include "sound/Player.h"
