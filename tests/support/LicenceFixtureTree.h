// A small system tree of made-up copyright files for the licence pages'
// writer (tools/demodata/DemoLicencePages.h), in place of the installed
// system's: three parts, one of them long and one whose two packages share
// a file, and one common licence that two of them name.
//
// Every line of the long text ("gamma2") and of the common licence
// ("FAKE-1.0") is kLicenceFixtureLineBytes long, its "\n" counted, so that
// the pages each gets and where they are cut can be worked out by hand:
// gamma2 has kLicenceFixtureLongLines lines and no blank one, FAKE-1.0 has
// kLicenceFixtureCommonLines lines with a blank one at
// kLicenceFixtureCommonBlankLine.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "tools/demodata/DemoLicenceTexts.h"

namespace testsupport {

constexpr size_t kLicenceFixtureLineBytes = 32;
constexpr size_t kLicenceFixtureLongLines = 128;
constexpr size_t kLicenceFixtureCommonLines = 16;
constexpr size_t kLicenceFixtureCommonBlankLine = 6;

// "Alpha" (package alpha1, names FAKE-1.0), "Beta" (packages beta-a and
// beta-b, the same file, names FAKE-1.0) and "Gamma" (package gamma2).
std::span<const DemoLicenceSource> licenceFixtureSources();

// The fixture's files under systemRoot: "usr/share/doc/<package>/copyright"
// and "usr/share/common-licenses/FAKE-1.0".
void writeLicenceFixtureTree(const std::filesystem::path& systemRoot);

// The licence pages of the fixture, written under root as the demo data
// writes its own (the tree goes under root / "licence-system"): a writer
// with the demo data writers' signature, for the fuzz seeds.
bool writeLicenceFixturePages(const std::filesystem::path& root, std::string* error);

}  // namespace testsupport
