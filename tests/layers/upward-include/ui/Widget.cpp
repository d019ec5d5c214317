// Refused: ui may not include the application.
#include "ui/Widget.h"
#include "app/Main.h"
