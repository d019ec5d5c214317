// The map's event script in the field context: loading it, its start-up
// list and event scripts, and restarting or redirecting an object. Free
// functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldscript {

// Reads the map's event script (scriptNumber) into the image and installs
// the shared script routines.
void loadAtel(FieldContext& c);
int startMapScripts(FieldContext& c);
// Object 0's function 1, the map's start-up list, run to its end.
int runStartupList(FieldContext& c);
int runEventScripts(FieldContext& c);
// Re-runs the current object's function 0 and leaves it at the base level.
int restartAtelObject(FieldContext& c);
// Sends the object named by talkTarget to the first shared routine.
void redirectAtelObject(FieldContext& c);

}  // namespace fieldscript
