/*
 * Builds the demo data folder from nothing but code and constants, and supplies the file, message
 * and PNG helpers for it. writeDemoData runs in a fixed order: shaders, zero tables, interface
 * pictures, blank message files for each language, the demo groups, then the achievement table.
 * The blank message files must come before the groups, since a later blank write would wipe lines
 * set through setDemoMessageLines. File writes end in writeDemoBytes, and the first failure stops
 * the run, leaving the files already written in place.
 */
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"

namespace fs = std::filesystem;

namespace {

// The position is multiplied by the projection matrix alone, so vertices must arrive already
// placed in view space.
constexpr const char* kSimpleVertexShader =
    "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
    "varying vec4 v_fragmentColor; varying vec2 v_texCoord;\n"
    "void main() { gl_Position = CC_PMatrix * a_position; v_fragmentColor = a_color; v_texCoord = a_texCoord; }\n";

constexpr const char* kPalettedFragmentShader =
    "varying vec4 v_fragmentColor; varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture1; uniform float offset;\n"
    "void main() { float r = texture2D(CC_Texture0, v_texCoord).r;\n"
    "  vec4 c = texture2D(u_texture1, vec2(r + offset, 0.5)); gl_FragColor = c * v_fragmentColor; }\n";

// Tables under "Game/common/" with their sizes in bytes (a row count of 0
// for the counted tables, zeros for the fixed ones).
struct ZeroTable {
    const char* name;
    size_t size;
};
constexpr ZeroTable kZeroTables[] = {
    {"WeaponDataTable.dat", 4},        {"ArmorDataTable.dat", 4},         {"HelmetDataTable.dat", 4},
    {"AccessorieDataTable.dat", 4},    {"ItemInfoDataTable.dat", 4},      {"WeaponMenuDataTable.dat", 4},
    {"ArmorMenuDataTable.dat", 4},     {"HelmetMenuDataTable.dat", 4},    {"AccessorieMenuDataTable.dat", 4},
    {"ItemMenuDataTable.dat", 4},      {"ImportantItemMenuDataTable.dat", 4}, {"WeaponSortTable.dat", 4},
    {"ArmorSortTable.dat", 4},         {"HelmetSortTable.dat", 4},        {"AccessorieSortTable.dat", 4},
    {"ItemSortTable.dat", 4},          {"ImportantItemSortTable.dat", 4}, {"EquipParamAddDataTable.dat", 4},
    {"EquipParamAdvDataTable.dat", 4}, {"MapMsgDataTable.dat", 4},        {"ShopItemListTable.dat", 4},
    {"MonsterDataTable.dat", 4},       {"MonsterGainTable.dat", 4},       {"TechnicBaseDataTable.dat", 4},
    {"TechnicMpTable.dat", 4},         {"TechnicMemberTable.dat", 4},     {"SlotAddressTable.dat", 4},
    {"IntervalAddressTable.dat", 4},   {"WeaponColorNumTable.dat", 4},    {"RandomTable.dat", 256},
    {"sinTable256.dat", 256},          {"sinTable.dat", 512},             {"arcTangentTable.dat", 1024},
    {"SlotAddress.bin", 16},           {"IntervalAddress.bin", 16},       {"AtelObjPalette.bin", 512},
    {"AtelBgPalette.bin", 512},        {"PaletteAnimeColor.bin", 512},    {"WeaponColor.bin", 512},
    {"LassScreenColor.bin", 512},
};

constexpr int kLanguageCount = 9;
constexpr int kAchievementCount = 25;
constexpr int kNumberedAchievements = 10;

// Appends the four bytes in either order: 0x01020304 becomes 01 02 03 04 with bigEndian and 04 03
// 02 01 without. PNG fields need the first, the achievement records use the second.
void putU32(std::vector<uint8_t>& out, uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// A PNG chunk is length, type, data and checksum. The length counts the data only, while the
// checksum covers type and data, which is why start is taken after the length has been written.
// type must have at least four characters.
void putChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    putU32(png, static_cast<uint32_t>(data.size()), true);
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + start, static_cast<uInt>(png.size() - start));
    putU32(png, static_cast<uint32_t>(crc), true);
}

// A framed placeholder: a tinted fill with a light border and a diagonal.
std::vector<uint8_t> placeholderPixels(int width, int height, int seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Scales x to the picture's height with integer division. At 8 by 4, x = 4 and x = 5
            // both give row 2, so a wide picture gets a stepped line without gaps.
            const bool diagonal = x * height / width == y;
            // For seeds from 0 up the shade stays within 64 to 191, darker than the 230 of the
            // lines, so border and diagonal remain visible. Seed 1 gives 117, seed 3 gives 64 +
            // 159 % 128 = 95.
            const uint8_t base = static_cast<uint8_t>(64 + (seed * 53) % 128);
            p[0] = border || diagonal ? 230 : base;
            p[1] = border || diagonal ? 230 : static_cast<uint8_t>(base / 2);
            p[2] = border || diagonal ? 230 : static_cast<uint8_t>(255 - base);
            p[3] = 255;
        }
    }
    return rgba;
}

// Records of 516 bytes: id, three 128-byte texts, the platform name.
std::vector<uint8_t> achievementTable() {
    std::vector<uint8_t> bytes;
    auto add = [&bytes](int id) {
        putU32(bytes, static_cast<uint32_t>(id), false);
        const size_t textStart = bytes.size();
        // Zero-filling all four 128-byte fields at once leaves the three texts empty and ends the
        // name copied below, which is written without its terminator. The name starts 388 bytes
        // into the record: 4 for the id plus 3 * 128.
        bytes.resize(textStart + 4 * 128, 0);
        char name[32];
        std::snprintf(name, sizeof name, "DEMO_ACHIEVEMENT_%03d", id);
        for (size_t i = 0; name[i] != '\0'; ++i) bytes[textStart + 3 * 128 + i] = static_cast<uint8_t>(name[i]);
    };
    for (int id = 1; id <= kAchievementCount; ++id) add(id);
    // The ids jump from 25 to 101 and run to 110, so a record's position in the table does not
    // give its id.
    for (int n = 0; n < kNumberedAchievements; ++n) add(101 + n);
    return bytes;
}

}  // namespace

bool writeDemoBytes(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::error_code code;
    // The result code is not looked at here: if the folder could not be made, opening the file
    // fails and that is what gets reported.
    fs::create_directories(path.parent_path(), code);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        if (error != nullptr) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool writeDemoText(const fs::path& path, const std::string& text, std::string* error) {
    return writeDemoBytes(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

// Changes single lines of a message file and keeps the others, so several callers can fill the
// same slot in turn. Indexes count from 0, and if one occurs twice the later text wins. A file
// that cannot be opened is read as empty text.
bool setDemoMessageLines(const fs::path& path, const std::vector<std::pair<size_t, std::string>>& lines,
                         std::string* error) {
    std::vector<std::string> current;
    {
        // The inner block closes the input before the same path is truncated and rewritten below.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        current = MsgData::splitLines(text.str());
    }
    for (const auto& [index, line] : lines) {
        // Lines nobody writes stay empty, so that no screen shows a line
        // the demo does not have.
        if (current.size() <= index) current.resize(index + 1);
        current[index] = line;
    }
    std::string text;
    for (const std::string& line : current) text += line + "\n";
    return writeDemoText(path, text, error);
}

std::vector<uint8_t> placeholderPng(int width, int height, int seed) {
    return encodeRgbaPng(width, height, placeholderPixels(width, height, seed));
}

// rgba must hold width * height * 4 bytes, as the rows are copied without a size check. The result
// is empty when compression fails.
std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(width * 4 + 1) * height);
    for (int y = 0; y < height; ++y) {
        // PNG expects a filter byte ahead of each row, so a row takes width * 4 + 1 bytes: 2049
        // for a width of 512.
        raw.push_back(0);  // no filter
        const auto row = rgba.begin() + static_cast<ptrdiff_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return {};
    // compress has replaced packedSize with the real length; the unused rest of the worst-case
    // buffer must not get into the IDAT chunk.
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putU32(header, static_cast<uint32_t>(width), true);
    putU32(header, static_cast<uint32_t>(height), true);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

// getLocalizeFolder takes no argument, so the global languageIndex is switched for each pass, and
// write runs with it set to its language. The first false from write ends the loop, and the saved
// index is put back in that case too.
bool forEachDemoLanguage(const fs::path& root,
                         const std::function<bool(const fs::path& localize, int language)>& write) {
    const int savedLanguage = languageIndex;
    bool ok = true;
    for (int language = 0; language < kLanguageCount && ok; ++language) {
        languageIndex = language;
        ok = write(root / getLocalizeFolder(), language);
    }
    languageIndex = savedLanguage;
    return ok;
}

bool writeDemoData(const std::string& folder, std::string* error) {
    const fs::path root(folder);
    if (!writeDemoText(root / "Shaders/example_Simple.vsh", kSimpleVertexShader, error)) return false;
    if (!writeDemoText(root / "Shaders/ShaderDrawPalettedTexture.fsh", kPalettedFragmentShader, error)) return false;

    for (const ZeroTable& table : kZeroTables) {
        if (!writeDemoBytes(root / "Game/common" / table.name, std::vector<uint8_t>(table.size, 0), error)) return false;
    }

    if (!writeInterfacePictures(root, error)) return false;

    const bool ok = forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        bool written = true;
        for (int slot = 0; slot < MsgData::kSlotCount && written; ++slot) {
            // A single line break gives each slot a file with one empty line.
            written = writeDemoText(localize / MsgData::fileNameOfSlot(slot), "\n", error);
        }
        return written;
    });
    if (!ok) return false;

    for (const DemoDataGroup& group : kDemoDataGroups) {
        if (group.write(root, error)) continue;
        // Puts the group's name before the message the group left in error, so the text tells
        // which group failed.
        if (error != nullptr) *error = std::string(group.name) + " demo data: " + *error;
        return false;
    }
    return writeDemoBytes(root / "Achievement/AchievementData.bin", achievementTable(), error);
}
