// The high-speed ending of the demo data: the event file's part for it and
// its two characters. Its list fades the screen in, starts the star lanes
// (DemoEndingStars.h: the second list object's list, run before the star
// field every frame), the star field, the text roll and itself as an
// every-frame list, waits while the roll rises, shows the title card and
// then waits at the place where the ending takes the confirm. The roll's
// text is the demo game's epilogue; the stars grow as they come near and
// keep off the epilogue's and the card's rows; the card reads "THE END".
#include <cstdint>
#include <string>
#include <vector>

#include "event/engine/SpecialEventAddresses.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/DemoEndingStars.h"
#include "tools/demodata/DemoEventCharacter.h"

namespace fs = std::filesystem;

namespace {

// The event data file: large enough for its bank-2 part (36 KB); the bank-2
// part starts at file offset 0x600 and lands at bank address 0x1000 (bank 0
// is the same memory, so the roll's bank-0 text lies in it too).
constexpr size_t kHeEventFileSize = 36 * 1024;
constexpr uint32_t kHeBankTwoFileBias = 0x1000 - 0x600;
constexpr size_t kHeRandomTableSize = 256;
constexpr uint8_t kHeRandomStep = 167;  // odd: the table visits every byte once
// The ending's first list, the place where it waits for the confirm and the
// roll's text; list addresses carry the 0x2000 bias.
constexpr uint32_t kHeStreamList = 0x7373;
constexpr uint32_t kHeConfirmPlace = 0x73DD;
constexpr uint32_t kHeRollText = 0x8AFB;
// The star lanes' list, in the room between the confirm place and the
// roll's text.
constexpr uint32_t kHeStarLanes = 0x7400;
// The second list object's list position, which a word store sets (the
// store takes the list address with its bias and keeps it without).
constexpr uint32_t kHeSecondListPosition = specialevent::kSecondListObject + specialevent::kObjectPosition;
// The staff roll's line-effect list: empty (an end mark first), for the
// demo's roll scrolls without line effects.
constexpr uint32_t kHeRollLineEffects = 0x6FB3;
constexpr uint8_t kHeLineEffectsEnd = 0xFF;
constexpr uint32_t kHeListAddressBias = 0x2000;
// List commands.
constexpr uint8_t kHeNativeCall = 0xA0;
constexpr uint8_t kHeStoreWord = 0xA2;
constexpr uint8_t kHeAddFrameRoutine = 0xA8;
constexpr uint8_t kHeAddObjectRoutine = 0xAA;
constexpr uint8_t kHeEndTurn = 0xAC;
constexpr uint8_t kHeWaitStage = 0xA5;
constexpr uint8_t kHeJump = 0xAE;
constexpr uint8_t kHeJumpAndEnd = 0xAD;
// A wait compares the stage's low four bits: the ending's stages stop at
// 10, so a wait for 15 holds for good.
constexpr uint8_t kHeNeverStage = 0x0F;
// The stage by which the roll has risen and stands (the endings count stage
// 2 from frame 691, about 11.5 s).
constexpr uint8_t kHeCardStage = 2;
// Routines the list starts.
constexpr uint32_t kHeFadeIn = 0x347A;
constexpr uint32_t kHeStarField = 0x579B;
constexpr uint32_t kHeRollStep = 0x9E0B;
constexpr uint32_t kHeRollLines = 0x9E8C;
constexpr uint32_t kHeListRunner = 0x3749;
constexpr uint32_t kHeSecondListRunner = 0x3754;
constexpr uint32_t kHeTitleCard = 0x9F39;

// The epilogue: '/' ends a line, '\' the roll; a line holds 32 characters.
// The roll rises on past its last line and rests with it about two thirds
// up the screen, so an epilogue of more than six lines would lose its first
// lines off the top while the card shows.
constexpr const char* kHeRollTextLines =
    "The lamps along the river/"
    "are lit; the ford is bright./"
    "/"
    "Pell walks the bank at dusk/"
    "and lights them one by one./"
    "\\";

// Stars: sixteen cels, far (0) to near (15); the ending shows the first
// eight by distance. The farthest is clear: a star there is too far off to
// see (the star lanes hide stars there).
constexpr int kHeStarCels = 16;
constexpr int kHeStarBox = 16;
constexpr DemoColour kHeStarCore{255, 255, 255, 255};
constexpr DemoColour kHeStarGlow{150, 190, 255, 255};

// The title card, centred under the roll.
constexpr int kHeCardWidth = 128;
constexpr int kHeCardHeight = 32;
constexpr int kHeCardOriginX = 48;  // the ending places the card's origin 16 left of the middle
constexpr DemoColour kHeCardInk{250, 214, 120, 255};
constexpr DemoColour kHeCardShadow{60, 40, 20, 255};

void putWord(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

std::vector<uint8_t> listCommand(uint8_t command, uint32_t operand) {
    std::vector<uint8_t> b{command};
    putWord(b, operand);
    return b;
}

std::vector<DemoEventCel> starCels() {
    std::vector<DemoEventCel> cels;
    for (int k = 0; k < kHeStarCels; ++k) {
        DemoEventCel cel{DemoCanvas(kHeStarBox, kHeStarBox), kHeStarBox / 2, kHeStarBox / 2};
        if (k == 0) {
            cels.push_back(std::move(cel));
            continue;
        }
        const int radius = k / 3;
        if (radius > 0) cel.picture.disc(kHeStarBox / 2, kHeStarBox / 2, radius + 1, kHeStarGlow);
        cel.picture.disc(kHeStarBox / 2, kHeStarBox / 2, radius, kHeStarCore);
        cel.picture.put(kHeStarBox / 2, kHeStarBox / 2, kHeStarCore);
        cels.push_back(std::move(cel));
    }
    return cels;
}

std::vector<DemoEventCel> titleCardCels() {
    DemoEventCel card{DemoCanvas(kHeCardWidth, kHeCardHeight), kHeCardOriginX, kHeCardHeight / 2};
    card.picture.centredText(1, 1, kHeCardWidth, kHeCardHeight, "THE END", 2, kHeCardShadow);
    card.picture.centredText(0, 0, kHeCardWidth, kHeCardHeight, "THE END", 2, kHeCardInk);
    std::vector<DemoEventCel> cels;
    cels.push_back(std::move(card));
    return cels;
}

}  // namespace

namespace demoending {

std::vector<uint8_t> highSpeedEndingEventFile() {
    std::vector<uint8_t> file(kHeEventFileSize, 0);
    uint8_t value = 1;
    for (size_t i = 0; i < kHeRandomTableSize; ++i, value = static_cast<uint8_t>(value + kHeRandomStep)) {
        file[i] = value;
    }
    auto put = [&file](uint32_t bankAddress, const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) file[bankAddress - kHeBankTwoFileBias + i] = bytes[i];
    };
    std::vector<uint8_t> list;
    std::vector<uint8_t> toLanes = listCommand(kHeStoreWord, kHeSecondListPosition);
    putWord(toLanes, kHeStarLanes + kHeListAddressBias);
    for (const auto& part :
         {listCommand(kHeAddObjectRoutine, kHeFadeIn), toLanes, listCommand(kHeAddObjectRoutine, kHeSecondListRunner),
          listCommand(kHeAddObjectRoutine, kHeStarField),
          listCommand(kHeAddObjectRoutine, kHeRollStep), listCommand(kHeAddFrameRoutine, kHeRollLines),
          listCommand(kHeAddObjectRoutine, kHeListRunner)}) {
        list.insert(list.end(), part.begin(), part.end());
    }
    // The set-up ran the list once; from the next frame the list runner does.
    list.push_back(kHeEndTurn);
    list.insert(list.end(), {kHeWaitStage, kHeCardStage});
    const auto card = listCommand(kHeNativeCall, kHeTitleCard);
    list.insert(list.end(), card.begin(), card.end());
    const auto toConfirm = listCommand(kHeJump, kHeConfirmPlace + kHeListAddressBias);
    list.insert(list.end(), toConfirm.begin(), toConfirm.end());
    put(kHeStreamList, list);
    // The confirm place waits for good; the ending takes the confirm there.
    std::vector<uint8_t> confirm{kHeWaitStage, kHeNeverStage};
    const auto back = listCommand(kHeJumpAndEnd, kHeConfirmPlace + kHeListAddressBias);
    confirm.insert(confirm.end(), back.begin(), back.end());
    put(kHeConfirmPlace, confirm);
    const std::string text = kHeRollTextLines;
    put(kHeRollText, std::vector<uint8_t>(text.begin(), text.end()));
    put(kHeRollLineEffects, {kHeLineEffectsEnd});
    put(kHeStarLanes, starLaneList(kHeStarLanes));
    return file;
}

bool writeHighSpeedEnding(const fs::path& root, std::string* error) {
    if (!writeDemoBytes(root / "Game/special/SpecialEvent.bin", highSpeedEndingEventFile(), error)) return false;
    if (!writeDemoEventCharacter(root / "Game/special/ending/star", starCels(), error)) return false;
    return writeDemoLocalizedEventCharacter(root, "the_end", titleCardCels(), error);
}

}  // namespace demoending
