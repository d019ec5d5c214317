/*
 * Passes the command line to programEntry and returns its result as the exit status.
 */
#include "app/ProgramEntry.h"

int main(int argc, char** argv) { return programEntry(argc, argv); }
