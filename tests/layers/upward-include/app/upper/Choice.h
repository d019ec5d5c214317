// Allowed: the upper subfolder uses the lower one and the rest of its folder.
#include "app/lower/Rules.h"
#include "app/Main.h"
