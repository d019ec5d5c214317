// Refused: the lower subfolder may not include the upper one.
#include "app/upper/Choice.h"
