/*
 * Builds an event script as bytes: each emitter appends an opcode and its operands to one growing
 * code buffer, so the order of calls is the order of the code. Labels are indexes into a list of
 * code positions, and a jump to one leaves a zero byte and a fixup behind. Function entries are
 * likewise only noted down. Assembling resolves both against the final label positions, working on
 * a copy of the code, and puts the object count and function table in front. Every label used must
 * therefore be bound before assembling, but not before it is used.
 */
#include "tools/demodata/field/DemoScript.h"

namespace demoscript {

namespace {

constexpr uint8_t kReturn = 0x00;
constexpr uint8_t kJumpForward = 0x10;
constexpr uint8_t kJumpBack = 0x11;
constexpr uint8_t kCompareVariable = 0x12;
constexpr uint8_t kCompareStoryByte = 0x16;
constexpr uint8_t kAnswerDiffers = 0x1A;
constexpr uint8_t kWindowByteToVariable = 0x48;
constexpr uint8_t kConstantToWindowByte = 0x4A;
constexpr uint8_t kVariableToWindowByte = 0x4C;
constexpr uint8_t kSetVariable = 0x4F;
// Becoming the body of party characters 0 to 6.
constexpr uint8_t kBecomeBody[] = {0x57, 0x5C, 0x62, 0x6A, 0x68, 0x6C, 0x6D};
constexpr uint8_t kRemoveObject = 0x0A;
constexpr uint8_t kObjectInArea = 0x79;
constexpr uint8_t kJoinActiveParty = 0xD3;
constexpr uint8_t kVariableFromPlay = 0x53;
constexpr uint8_t kPlayFromVariable = 0x58;
constexpr uint8_t kSetStoryBit = 0x65;
constexpr uint8_t kIncrement = 0x71;
constexpr uint8_t kIncrement16 = 0x72;
constexpr uint8_t kAddConstant = 0x5B;
constexpr uint8_t kSubtractConstant = 0x5F;
constexpr uint8_t kPartyPlaceTile = 0x22;  // its operand is twice the party place
constexpr uint8_t kWalkToTileOfVariables = 0x97;
constexpr uint8_t kTurnToPartyPlace = 0xA9;
constexpr uint8_t kPartySprite = 0x81;
constexpr uint8_t kNpcSprite = 0x82;
constexpr uint8_t kRunInterval = 0x87;
constexpr uint8_t kMoveSpeed = 0x89;
constexpr uint8_t kPlaceOnTile = 0x8B;
constexpr uint8_t kPlaceAt = 0x8D;  // a 16-bit x and y in 1/16 pixel
// Positions count 16 units to a pixel, so a 16-pixel chip is 256 units and its middle, 8 pixels
// in, is 0x80.
constexpr uint16_t kChipUnits = 256;
constexpr uint16_t kPixelUnits = 16;
constexpr uint16_t kMidTile = 0x80;
constexpr uint8_t kWalkToTile = 0x96;
constexpr uint8_t kFaceConstant = 0xA6;
constexpr uint8_t kPartyBodyStep = 0xB0;
constexpr uint8_t kYield = 0xB1;
constexpr uint8_t kMessageFile = 0xB8;
constexpr uint8_t kMessage = 0xBB;
constexpr uint8_t kChoice = 0xC0;
constexpr uint8_t kFirstChoiceZero = 0;  // choice flags: the first choice answers 0
constexpr uint8_t kSceneRequest = 0xC8;
constexpr uint8_t kItemWithSound = 0xCA;
constexpr uint8_t kBattle = 0xD8;
constexpr uint8_t kControlWord = 0xE3;  // the field control word: 1 the pad moves the leader
constexpr uint8_t kExtended = 0xFF;  // operands below 0x10: a special event
// Scene requests: bit 7 a scene with an argument in the low six bits, bit 6
// of those the name entry (else the shop).
constexpr uint8_t kRequestArgumentScene = 0x80;
constexpr uint8_t kRequestNameEntry = 0x40;
constexpr uint8_t kRequestArgumentMask = 0x3F;
constexpr size_t kEntryBytes = 2;

}  // namespace

DemoScript::DemoScript(int objects) : objects_(objects) {}

// The id is an index into this script's own list, so a label means nothing to another script. It
// starts at -1, which jump() and assemble() read as not yet bound.
Label DemoScript::label() {
    labels_.push_back(-1);
    return Label{static_cast<int>(labels_.size()) - 1};
}

void DemoScript::bind(Label at) { labels_.at(static_cast<size_t>(at.id)) = static_cast<long>(code_.size()); }

Label DemoScript::here() {
    const Label at = label();
    bind(at);
    return at;
}

// Only notes the entry, so the label may still be unbound here. If a function is set twice, the
// later entry overwrites the earlier one in the table.
void DemoScript::setFunction(int object, int function, Label at) { entries_.push_back({object, function, at.id}); }

void DemoScript::emit(std::initializer_list<uint8_t> bytes) { code_.insert(code_.end(), bytes); }

// Must come straight after the jump's other bytes: the fixup remembers the index of the byte
// pushed here, and the distance is counted from that byte.
void DemoScript::displacement(Label to, bool back) {
    fixups_.push_back({code_.size(), to.id, back});
    code_.push_back(0);
}

// The bytes get no fixups and stay as they are, which is why only jumps relative to their own
// place work in them.
void DemoScript::raw(const std::vector<uint8_t>& code) { code_.insert(code_.end(), code.begin(), code.end()); }

void DemoScript::end() { emit({kReturn}); }
void DemoScript::yield() { emit({kYield}); }

void DemoScript::jump(Label to) {
    // The displacement is an unsigned byte, so the direction lies in the opcode. A label that is
    // already bound lies behind and takes the backward jump; an unbound one is expected further
    // on.
    const bool back = labels_.at(static_cast<size_t>(to.id)) >= 0;
    emit({back ? kJumpBack : kJumpForward});
    displacement(to, back);
}

// A true test goes on after the opcode; a false one jumps.
void DemoScript::ifVariable(uint8_t variable, uint8_t value, Compare kind, Label otherwise) {
    emit({kCompareVariable, variable, value, static_cast<uint8_t>(kind)});
    // The tests have no backward form, so the label must be bound after the test; one bound
    // earlier gives a negative distance and makes assemble() fail.
    displacement(otherwise, false);
}

void DemoScript::ifStoryByte(uint8_t storyByte, uint8_t value, Compare kind, Label otherwise) {
    emit({kCompareStoryByte, storyByte, value, static_cast<uint8_t>(kind)});
    displacement(otherwise, false);
}

// The operands go in the reverse order of the parameters: the value first, then the variable. The
// add and subtract opcodes below do the same.
void DemoScript::setVariable(uint8_t variable, uint8_t value) { emit({kSetVariable, value, variable}); }
void DemoScript::increment(uint8_t variable) { emit({kIncrement, variable}); }
void DemoScript::variableFromPlay(uint8_t variable, uint16_t playInt) {
    // 16-bit operands are written low byte first: play int 0x0123 becomes 0x23, 0x01.
    emit({kVariableFromPlay, static_cast<uint8_t>(playInt), static_cast<uint8_t>(playInt >> 8), variable});
}
void DemoScript::playFromVariable(uint8_t variable, uint16_t playInt) {
    emit({kPlayFromVariable, variable, static_cast<uint8_t>(playInt), static_cast<uint8_t>(playInt >> 8)});
}
void DemoScript::increment16(uint8_t variable) { emit({kIncrement16, variable}); }
void DemoScript::addToVariable(uint8_t variable, uint8_t value) { emit({kAddConstant, value, variable}); }
void DemoScript::subtractFromVariable(uint8_t variable, uint8_t value) { emit({kSubtractConstant, value, variable}); }
void DemoScript::partyBodyTile(uint8_t place, uint8_t variableX, uint8_t variableY) {
    emit({kPartyPlaceTile, static_cast<uint8_t>(2 * place), variableX, variableY});
}
// The bit number comes before the story byte in the code, unlike in the parameters.
void DemoScript::setStoryBit(uint8_t storyByte, uint8_t bit) { emit({kSetStoryBit, bit, storyByte}); }
void DemoScript::windowByte(uint8_t window, uint8_t index, uint8_t value) {
    emit({kConstantToWindowByte, window, index, value});
}
void DemoScript::variableFromWindowByte(uint8_t variable, uint8_t window, uint8_t index) {
    emit({kWindowByteToVariable, window, index, variable});
}
void DemoScript::windowByteFromVariable(uint8_t window, uint8_t index, uint8_t variable) {
    emit({kVariableToWindowByte, window, index, variable});
}

void DemoScript::becomeLeaderBody() { emit({kBecomeBody[0]}); }
void DemoScript::becomePartyBody(uint8_t character) {
    // Each party character has an opcode of its own, picked by index; a character past the table's
    // last, 6, gets character 0's.
    emit({kBecomeBody[character < sizeof kBecomeBody ? character : 0]});
}
// Object operands are twice the object's number: object 2 is written as 4.
void DemoScript::removeObject(uint8_t object) { emit({kRemoveObject, static_cast<uint8_t>(2 * object)}); }
void DemoScript::ifObjectInArea(uint8_t object, uint8_t x, uint8_t y, uint8_t width, uint8_t height, Label otherwise) {
    emit({kObjectInArea, static_cast<uint8_t>(2 * object), x, y, width, height});
    displacement(otherwise, false);
}
void DemoScript::partyBodyStep() { emit({kPartyBodyStep}); }
void DemoScript::partyBodyTurns() {
    runEveryStep();
    // The label sits after the run interval, so that is set once and only the party step repeats.
    // The jump's displacement is 2, over the step and the jump's opcode. Code emitted after this
    // loop is reached only through a label of its own.
    const Label turn = here();
    partyBodyStep();
    jump(turn);
}
void DemoScript::wearPartySprite(uint8_t character) { emit({kPartySprite, character}); }
void DemoScript::wearNpcSprite(uint8_t sprite) { emit({kNpcSprite, sprite}); }
void DemoScript::placeOnTile(uint8_t x, uint8_t y) { emit({kPlaceOnTile, x, y}); }
void DemoScript::placeOnTileAt(uint8_t x, uint8_t y, uint8_t feetRow) {
    // Tile 3, 9 with feet row 5 gives x = 3 * 256 + 128 = 896 and y = 9 * 256 + 5 * 16 = 2384. The
    // mask keeps the feet row within 0 to 15, so the feet can't slip into the next tile.
    const uint16_t px = static_cast<uint16_t>(x * kChipUnits + kMidTile);
    const uint16_t py = static_cast<uint16_t>(y * kChipUnits + (feetRow & 0x0F) * kPixelUnits);
    emit({kPlaceAt, static_cast<uint8_t>(px), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(py),
          static_cast<uint8_t>(py >> 8)});
}
void DemoScript::moveSpeed(uint8_t speed) { emit({kMoveSpeed, speed}); }
void DemoScript::runEveryStep() { emit({kRunInterval, 0}); }
void DemoScript::walkToTile(uint8_t x, uint8_t y) { emit({kWalkToTile, x, y}); }
void DemoScript::walkToTileOf(uint8_t variableX, uint8_t variableY) {
    emit({kWalkToTileOfVariables, variableX, variableY});
}
void DemoScript::face(uint8_t facing) { emit({kFaceConstant, facing}); }
void DemoScript::faceBodyOf(uint8_t place) { emit({kTurnToPartyPlace, place}); }

void DemoScript::messageFile(uint8_t file) { emit({kMessageFile, file}); }
void DemoScript::message(uint16_t line) {
    emit({kMessage, static_cast<uint8_t>(line), static_cast<uint8_t>(line >> 8)});
}

void DemoScript::choice(uint16_t line) {
    emit({kChoice, static_cast<uint8_t>(line), static_cast<uint8_t>(line >> 8), kFirstChoiceZero});
}
// Goes on when the answer is `answer`, else jumps.
void DemoScript::ifAnswer(uint8_t answer, Label otherwise) {
    emit({kAnswerDiffers, answer});
    displacement(otherwise, false);
}

void DemoScript::playerControl(bool on) { emit({kControlWord, static_cast<uint8_t>(on ? 1 : 0)}); }
void DemoScript::joinParty(uint8_t character) { emit({kJoinActiveParty, character}); }
void DemoScript::battle() { emit({kBattle, 0, 0}); }
void DemoScript::giveItem(uint16_t item) {
    emit({kItemWithSound, static_cast<uint8_t>(item), static_cast<uint8_t>(item >> 8)});
}
void DemoScript::specialEvent(uint8_t kind) { emit({kExtended, kind}); }
void DemoScript::nameEntry(uint8_t slot) {
    // Slot 2 gives 0xC2, where shop 2 gives 0x82. The mask keeps a large argument from touching
    // the two bits that choose the scene.
    const uint8_t request = kRequestArgumentScene | kRequestNameEntry | (slot & kRequestArgumentMask);
    emit({kSceneRequest, request});
}
void DemoScript::shop(uint8_t shop) {
    emit({kSceneRequest, static_cast<uint8_t>(kRequestArgumentScene | (shop & kRequestArgumentMask))});
}

// Changes nothing in the script, so it can be called again after more code is added. Each failure
// returns an empty file, and the reason is written only if error is not null.
std::vector<uint8_t> DemoScript::assemble(std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = "demo script: " + why;
        return std::vector<uint8_t>{};
    };
    const size_t table = kEntryBytes * kFunctionsPerObject * static_cast<size_t>(objects_);
    std::vector<uint8_t> code = code_;
    for (const Fixup& f : fixups_) {
        const long target = labels_.at(static_cast<size_t>(f.label));
        if (target < 0) return fail("a jump to an unbound label");
        // Both directions must come out as 0 to 255. A negative distance means that the label lies
        // on the other side of the jump than its opcode says.
        const long distance = f.back ? static_cast<long>(f.at) - target : target - static_cast<long>(f.at);
        if (distance < 0 || distance > 0xFF) return fail("a jump out of reach");
        code[f.at] = static_cast<uint8_t>(distance);
    }
    // The extra byte is the object count, which positions leave out. Functions that were never set
    // keep a zero entry.
    std::vector<uint8_t> file(1 + table, 0);
    file[0] = static_cast<uint8_t>(objects_);
    for (const Entry& e : entries_) {
        const long target = labels_.at(static_cast<size_t>(e.label));
        if (target < 0 || e.object >= objects_ || e.function >= kFunctionsPerObject) {
            return fail("a function entry without its code");
        }
        // With 3 objects the table takes 2 * 16 * 3 = 96 bytes, so code index 10 becomes position
        // 106 and lies at file byte 107. An entry holds 16 bits, hence the limit.
        const size_t position = table + static_cast<size_t>(target);
        if (position > 0xFFFF) return fail("a function out of reach");
        // Object 1's talk function has its entry at 1 + 2 * (16 + 1) = 35.
        const size_t at = 1 + kEntryBytes * static_cast<size_t>(kFunctionsPerObject * e.object + e.function);
        file[at] = static_cast<uint8_t>(position);
        file[at + 1] = static_cast<uint8_t>(position >> 8);
    }
    file.insert(file.end(), code.begin(), code.end());
    return file;
}

}  // namespace demoscript
