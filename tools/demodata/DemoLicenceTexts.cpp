#include "tools/demodata/DemoLicenceTexts.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Where Debian puts each package's copyright file, and the licences that
// copyright files name by path instead of quoting them.
constexpr std::string_view kDocFolder = "usr/share/doc";
constexpr std::string_view kCommonLicenceFolder = "usr/share/common-licenses";
// How a copyright file names a common licence: the folder's path, then the
// licence's file name.
constexpr std::string_view kCommonLicenceMark = "/usr/share/common-licenses/";
// The package that installs the common licences.
constexpr std::string_view kCommonLicencePackage = "base-files";
// A text is laid out whole on its page: a file larger than this (the
// largest the program's packages install is some 44 KB) is refused rather
// than made into a page no one can scroll through.
constexpr size_t kLicenceFileLimit = size_t{1} << 20;

constexpr std::string_view kSdlPackages[] = {"libsdl2-2.0-0"};
// The video player's five libraries share one copyright file.
constexpr std::string_view kVideoPackages[] = {"libavformat59", "libavcodec59", "libavutil57", "libswscale6",
                                               "libswresample4"};
constexpr std::string_view kZlibPackages[] = {"zlib1g"};
constexpr std::string_view kPngPackages[] = {"libpng16-16"};
constexpr std::string_view kFreeTypePackages[] = {"libfreetype6"};
constexpr std::string_view kFontconfigPackages[] = {"libfontconfig1"};
constexpr std::string_view kOggPackages[] = {"libogg0"};
constexpr std::string_view kTremorPackages[] = {"libvorbisidec1"};
// Compiled in from its headers: the header package is the only one.
constexpr std::string_view kJsonPackages[] = {"nlohmann-json3-dev"};
// The demo's label font, "font_lat.ttf" (DemoDataFont.cpp).
constexpr std::string_view kFontPackages[] = {"fonts-dejavu-extra"};

// The licence pages' parts, in page order.
constexpr DemoLicenceSource kDemoLicenceSources[] = {
    {"SDL2", kSdlPackages},
    {"libavformat, libavcodec, libavutil, libswscale and libswresample", kVideoPackages},
    {"zlib", kZlibPackages},
    {"libpng", kPngPackages},
    {"FreeType", kFreeTypePackages},
    {"Fontconfig", kFontconfigPackages},
    {"Ogg", kOggPackages},
    {"Tremor, the integer Vorbis decoder", kTremorPackages},
    {"nlohmann-json, JSON for Modern C++", kJsonPackages},
    {"DejaVu fonts, the demo's font", kFontPackages},
};

// The file at name (a path below the system root without its leading "/")
// into out. False, with error naming the file and saying where it comes
// from, when it is missing, no file, unreadable, empty or too large.
bool readLicenceFile(const fs::path& systemRoot, const std::string& name, const std::string& whence,
                     std::string& out, std::string* error) {
    const fs::path path = systemRoot / name;
    auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = "licence text " + path.string() + " " + what + " (" + whence + ")";
        return false;
    };
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (status.type() == fs::file_type::not_found) return fail("is missing");
    if (code) return fail("cannot be read: " + code.message());
    if (status.type() != fs::file_type::regular) return fail("is not a file");
    const uintmax_t size = fs::file_size(path, code);
    if (code) return fail("cannot be read: " + code.message());
    if (size > kLicenceFileLimit) return fail("is larger than " + std::to_string(kLicenceFileLimit) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot be read");
    if (out.empty()) return fail("is empty");
    return true;
}

// Whether the system has anything at name (a path below the system root
// without its leading "/"). Whatever is there is read, and refused when it
// is no readable file.
bool isInstalled(const fs::path& systemRoot, const std::string& name) {
    std::error_code code;
    return fs::status(systemRoot / name, code).type() != fs::file_type::not_found;
}

// The index of the text whose body is body, or npos.
size_t textWithBody(const std::vector<DemoLicenceText>& texts, const std::string& body) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].body == body) return i;
    }
    return std::string::npos;
}

bool isLicenceNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '+' || c == '_';
}

// The common licences body names, once each, in the order it first names
// them. A full stop after a name ends the sentence, not the name; a name
// that is empty or begins with a dot ("..") names no licence file.
std::vector<std::string> namedCommonLicences(const std::string& body) {
    std::vector<std::string> names;
    for (size_t at = body.find(kCommonLicenceMark); at != std::string::npos;
         at = body.find(kCommonLicenceMark, at + 1)) {
        const size_t begin = at + kCommonLicenceMark.size();
        size_t end = begin;
        while (end < body.size() && isLicenceNameChar(body[end])) ++end;
        std::string name = body.substr(begin, end - begin);
        while (!name.empty() && name.back() == '.') name.pop_back();
        if (name.empty() || name.front() == '.') continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

std::span<const DemoLicenceSource> demoLicenceSources() { return kDemoLicenceSources; }

std::string commonLicencePath(std::string_view name) { return std::string(kCommonLicenceMark) + std::string(name); }

bool readDemoLicenceTexts(const fs::path& systemRoot, std::span<const DemoLicenceSource> sources,
                          std::vector<DemoLicenceText>& texts, std::string* error) {
    texts.clear();
    // For each text read from a part: the part, and the package it was
    // first read from.
    std::vector<std::pair<size_t, std::string_view>> partOf;
    for (size_t s = 0; s < sources.size(); ++s) {
        for (const std::string_view package : sources[s].packages) {
            const std::string name = std::string(kDocFolder) + "/" + std::string(package) + "/copyright";
            const std::string whence =
                "the copyright file of the Debian package " + std::string(package) + ", which scripts/install-deps installs";
            std::string body;
            if (!readLicenceFile(systemRoot, name, whence, body, error)) return false;
            const std::string file = "/" + name;
            if (const size_t same = textWithBody(texts, body); same != std::string::npos) {
                texts[same].files.push_back(file);
                continue;
            }
            texts.push_back(DemoLicenceText{std::string(sources[s].name), {file}, std::move(body), false, {}, {}});
            partOf.emplace_back(s, package);
        }
    }
    // A part whose packages' files differ shows each text under the part's
    // name and the package's.
    for (size_t i = 0; i < partOf.size(); ++i) {
        const auto samePart = [&](const auto& other) { return other.first == partOf[i].first; };
        if (std::count_if(partOf.begin(), partOf.end(), samePart) > 1) {
            texts[i].title += " (" + std::string(partOf[i].second) + ")";
        }
    }

    // The common licences, read once each; those read later may name more.
    // A licence this system does not install has no text (kNotInstalled).
    constexpr size_t kNotInstalled = std::string::npos;
    std::vector<std::pair<std::string, size_t>> commonTexts;  // licence name, its text
    for (size_t i = 0; i < texts.size(); ++i) {
        for (const std::string& licence : namedCommonLicences(texts[i].body)) {
            auto known = std::find_if(commonTexts.begin(), commonTexts.end(),
                                      [&](const auto& entry) { return entry.first == licence; });
            size_t index = known != commonTexts.end() ? known->second : kNotInstalled;
            if (known == commonTexts.end()) {
                const std::string name = std::string(kCommonLicenceFolder) + "/" + licence;
                if (isInstalled(systemRoot, name)) {
                    const std::string whence = "named by " + texts[i].files.front() + "; the Debian package " +
                                               std::string(kCommonLicencePackage) + " installs it";
                    std::string body;
                    if (!readLicenceFile(systemRoot, name, whence, body, error)) return false;
                    index = textWithBody(texts, body);
                    if (index == std::string::npos) {
                        texts.push_back(DemoLicenceText{licence, {}, std::move(body), true, {}, {}});
                        index = texts.size() - 1;
                    }
                    texts[index].files.push_back(commonLicencePath(licence));
                }
                commonTexts.emplace_back(licence, index);
            }
            if (index == kNotInstalled) {
                std::vector<std::string>& absent = texts[i].namesNotInstalled;
                if (std::find(absent.begin(), absent.end(), licence) == absent.end()) absent.push_back(licence);
                continue;
            }
            std::vector<size_t>& names = texts[i].names;
            if (index != i && std::find(names.begin(), names.end(), index) == names.end()) names.push_back(index);
        }
    }
    return true;
}
