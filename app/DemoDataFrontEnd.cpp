/*
 * Reports success and ignores both the folder and the error string.
 */
#include "app/DemoDataGroups.h"

bool writeFrontEndDemoData(const std::filesystem::path&, std::string*) { return true; }
