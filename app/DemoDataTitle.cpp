/*
 * Reports success; no file is written and no error set.
 */
#include "app/DemoDataGroups.h"

bool writeTitleDemoData(const std::filesystem::path&, std::string*) { return true; }
