/*
 * Reports success without writing anything or touching the error string.
 */
#include "app/DemoDataGroups.h"

bool writeExtrasDemoData(const std::filesystem::path&, std::string*) { return true; }
