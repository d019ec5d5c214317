// The top may include everything.
#include "ui/Widget.h"
