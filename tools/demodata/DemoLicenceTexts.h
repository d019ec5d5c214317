// The licence texts of the program's parts, read from the copyright files
// their Debian packages install (/usr/share/doc/<package>/copyright) and
// the common licences those files name (/usr/share/common-licenses/<name>),
// under a system root that tests replace with a small tree of their own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A part of the program and the packages whose copyright files cover it.
struct DemoLicenceSource {
    std::string_view name;                       // what the page heading calls it
    std::span<const std::string_view> packages;  // Debian packages, in the order their files are read
};

// The parts the demo's licence pages cover: the libraries the program
// links, the one it compiles in, and the font the demo data ships.
std::span<const DemoLicenceSource> demoLicenceSources();

// One text of the licence pages. A file whose bytes equal a text read
// before adds its name to that text instead of making a second one.
struct DemoLicenceText {
    std::string title;               // the part's name, or the common licence's name
    std::vector<std::string> files;  // the files that hold it, as the system names them ("/usr/share/...")
    std::string body;                // the file's bytes as they are
    bool commonLicence = false;      // read because another text names it
    std::vector<size_t> names;       // the common licences this text names (indexes into the texts)
    // The common licences this text names that this system does not install
    // (no file of that name in the common licences' folder), as it names
    // them, in the order first named.
    std::vector<std::string> namesNotInstalled;
};

// Where the system keeps the common licence name, as copyright files name
// it: "/usr/share/common-licenses/<name>".
std::string commonLicencePath(std::string_view name);

// The texts of sources' packages in their order, then every common licence
// the texts name, once, in the order they are first named. A common licence
// whose file is not there has no text: the texts naming it list its name
// (namesNotInstalled). False, with error naming the file (and the package
// that installs it), when a package's copyright file is missing, or any
// file read is unreadable, empty or too large.
bool readDemoLicenceTexts(const std::filesystem::path& systemRoot, std::span<const DemoLicenceSource> sources,
                          std::vector<DemoLicenceText>& texts, std::string* error);
