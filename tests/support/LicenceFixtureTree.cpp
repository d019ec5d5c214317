#include "tests/support/LicenceFixtureTree.h"

#include <fstream>
#include <string_view>

#include "app/intro/LicenseScene.h"
#include "tools/demodata/DemoLicencePages.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

constexpr std::string_view kAlphaPackages[] = {"alpha1"};
constexpr std::string_view kBetaPackages[] = {"beta-a", "beta-b"};
constexpr std::string_view kGammaPackages[] = {"gamma2"};
constexpr DemoLicenceSource kFixtureSources[] = {
    {"Alpha", kAlphaPackages},
    {"Beta", kBetaPackages},
    {"Gamma", kGammaPackages},
};

// The sentence's full stop after the licence's path is no part of its name.
constexpr const char* kAlphaText =
    "Alpha is free to use and share.\n"
    "The terms: /usr/share/common-licenses/FAKE-1.0.\n";
// Holds a two-byte UTF-8 letter, so this text has more bytes than characters.
constexpr const char* kBetaText =
    "Beta keeps its authors' names.\n"
    "See `/usr/share/common-licenses/FAKE-1.0'.\n"
    "Copyright 2020 Bj\xC3\xB8rn Tallow\n";

// text padded with spaces to a line of kLicenceFixtureLineBytes.
std::string fixtureLine(std::string text) {
    // Leaves one byte for the newline; text longer than 31 bytes would be cut.
    text.resize(kLicenceFixtureLineBytes - 1, ' ');
    return text + "\n";
}

std::string numbered(const char* what, size_t n) {
    std::string number = std::to_string(n);
    return std::string(what) + " line " + std::string(3 - number.size(), '0') + number;
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

std::span<const DemoLicenceSource> licenceFixtureSources() { return kFixtureSources; }

void writeLicenceFixtureTree(const fs::path& systemRoot) {
    const fs::path doc = systemRoot / "usr/share/doc";
    writeFile(doc / "alpha1/copyright", kAlphaText);
    writeFile(doc / "beta-a/copyright", kBetaText);
    writeFile(doc / "beta-b/copyright", kBetaText);
    std::string gamma;
    for (size_t n = 0; n < kLicenceFixtureLongLines; ++n) gamma += fixtureLine(numbered("Gamma licence", n));
    writeFile(doc / "gamma2/copyright", gamma);
    std::string common;
    for (size_t n = 0; n < kLicenceFixtureCommonLines; ++n) {
        common += fixtureLine(n == kLicenceFixtureCommonBlankLine ? std::string() : numbered("Fake licence", n));
    }
    writeFile(systemRoot / "usr/share/common-licenses/FAKE-1.0", common);
}

bool writeLicenceFixturePages(const fs::path& root, std::string* error) {
    const fs::path system = root / "licence-system";
    writeLicenceFixtureTree(system);
    return writeDemoLicencePages(root, system, licenceFixtureSources(), LicenseScene::kPageCount, error);
}

}  // namespace testsupport
