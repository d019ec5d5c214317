// The program's entry: options, the game data folder, the application's run
// and the teardown after it. Returns the process exit code.
#pragma once

int programEntry(int argc, char** argv);
