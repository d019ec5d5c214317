// Fuzz seeds from the demo data: a group of the demo data is written into a
// scratch folder and those of a harness's files that it wrote are taken, in
// the harness's order, for one input of tests/support/FuzzFileSet.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fuzzcorpus {

using DemoWriter = bool (*)(const std::filesystem::path& root, std::string* error);
using NumberedFiles = std::vector<std::pair<size_t, std::vector<uint8_t>>>;

// The files of names (paths under the data folder) that the writers write,
// each with its position in names. False, with error set, when a writer
// fails.
bool demoFiles(std::initializer_list<DemoWriter> writers, const std::vector<std::string>& names,
               NumberedFiles& files, std::string* error);

}  // namespace fuzzcorpus
