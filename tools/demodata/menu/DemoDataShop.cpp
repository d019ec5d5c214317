// The shop: shop 0 of the demo game, Vardy's stall on Lantern Row, sells
// the Mint Tonic and the Reed Staff; their prices go into the menu records
// the items group wrote, and the shop's texts into message file "menu".
#include <cstdint>
#include <fstream>
#include <string>
#include <iterator>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShopMenuSlot = 35;  // menu

// The demo's goods: item ids (kind << 12 | index).
constexpr int32_t kShopMintTonic = 0x4001;
constexpr int32_t kShopReedStaff = 0x0001;

// Prices by menu record: file, row bytes, row index, price.
struct ShopDemoPrice {
    const char* file;
    size_t rowBytes;
    size_t row;
    uint16_t price;
};
constexpr ShopDemoPrice kShopPrices[] = {
    {"ItemMenuDataTable.dat", 4, 1, 8},
    {"WeaponMenuDataTable.dat", 6, 1, 30},
};
// The price is the 16-bit value after the flags byte; rows follow the
// four-byte row count.
constexpr size_t kShopCountBytes = 4;
constexpr size_t kShopPriceOffset = 1;

// The shop's pictures: the frames' sheet, cut where the shop cuts its
// party, price and count frames, and the count wheels' digits, each 36 x 60
// at x 36 d (the soft-key window is the shared interface sheet).
constexpr int kShopWinWidth = 492;
constexpr int kShopWinHeight = 300;
constexpr DemoBox kShopWindowFrames[] = {
    {266, 0, 156, 124},   // the party member's frame
    {0, 0, 266, 260},     // the price list's frame
    {266, 124, 226, 176}, // the count page's outer frame
    {422, 0, 70, 76},     // around a digit wheel
};
constexpr int kShopDigitWidth = 36;
constexpr int kShopDigitHeight = 60;
constexpr int kShopDigitScale = 6;  // block letters 30 x 42 pixels

std::vector<uint8_t> shopWindowPng() {
    DemoCanvas c(kShopWinWidth, kShopWinHeight);
    for (const DemoBox& f : kShopWindowFrames) drawDemoWindow(c, f.x, f.y, f.w, f.h);
    return c.png();
}

std::vector<uint8_t> shopDigitsPng() {
    DemoCanvas c(kShopDigitWidth * 10, kShopDigitHeight);
    for (int d = 0; d < 10; ++d) {
        c.centredText(kShopDigitWidth * d, 0, kShopDigitWidth, kShopDigitHeight, std::to_string(d), kShopDigitScale,
                      kDemoInk);
    }
    return c.png();
}

constexpr int32_t kShopDemoList[] = {kShopMintTonic, kShopReedStaff};

struct ShopDemoLine {
    int line;
    const char* text;
};
constexpr ShopDemoLine kShopLines[] = {
    {8, "-"},
    {108, "Vardy's Stall"},
    {109, "Buy"},
    {110, "Sell"},
    {111, "Equipment"},
    {112, "Gold"},
    {113, "Price"},
    {114, "No items for sale."},
    {115, "No weapons for sale."},
    {116, "No helmets for sale."},
    {117, "No armour for sale."},
    {118, "You carry no items\\the stall would take."},
    {119, "You carry no weapons\\the stall would take."},
    {120, "You carry no helmets\\the stall would take."},
    {121, "You carry no armour\\the stall would take."},
};

bool readDemoFile(const fs::path& path, std::vector<uint8_t>& bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot read " + path.string();
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Sets the price of one menu record in the table the items group wrote.
bool setDemoPrice(const fs::path& common, const ShopDemoPrice& price, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!readDemoFile(common / price.file, bytes, error)) return false;
    const size_t at = kShopCountBytes + price.row * price.rowBytes + kShopPriceOffset;
    if (at + 2 > bytes.size()) {
        if (error != nullptr) *error = std::string(price.file) + " has no row " + std::to_string(price.row);
        return false;
    }
    bytes[at] = static_cast<uint8_t>(price.price & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(price.price >> 8);
    return writeDemoBytes(common / price.file, bytes, error);
}

// One shop: a 32-bit count, then per shop a count byte and 16-bit ids.
std::vector<uint8_t> shopListTable() {
    std::vector<uint8_t> bytes = {1, 0, 0, 0, static_cast<uint8_t>(std::size(kShopDemoList))};
    for (int32_t id : kShopDemoList) {
        bytes.push_back(static_cast<uint8_t>(id & 0xFF));
        bytes.push_back(static_cast<uint8_t>(id >> 8));
    }
    return bytes;
}

}  // namespace

bool writeShopDemoData(const fs::path& root, std::string* error) {
    const fs::path common = root / "Game/common";
    for (const ShopDemoPrice& price : kShopPrices) {
        if (!setDemoPrice(common, price, error)) return false;
    }
    if (!writeDemoBytes(common / "ShopItemListTable.dat", shopListTable(), error)) return false;
    if (!writeDemoBytes(root / "Extension/shop_win.png", shopWindowPng(), error)) return false;
    if (!writeDemoBytes(root / "Extension/number.png", shopDigitsPng(), error)) return false;
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        std::vector<std::pair<size_t, std::string>> lines;
        for (const ShopDemoLine& entry : kShopLines) lines.emplace_back(static_cast<size_t>(entry.line), entry.text);
        return setDemoMessageLines(localize / MsgData::fileNameOfSlot(kShopMenuSlot), lines, error);
    });
}
