// A small assembler for the demo maps' event scripts: named emitters for the
// opcodes the demo uses, labels whose jumps are resolved when the script is
// assembled, and the objects' function tables. A script file is the object
// count, then sixteen 16-bit function entries per object, then the code;
// positions count from the first table byte.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace demoscript {

// A place in the code; made by label() and fixed by bind().
struct Label {
    int id = -1;
};

// Comparison kinds of the variable tests.
enum class Compare : uint8_t { kEqual = 0, kNotEqual = 1, kGreater = 2, kLess = 3, kAtLeast = 4, kAtMost = 5 };

// Where the demo's people and its chest stand in their tile: their feet
// five pixels down it. The leader's talk reaches an object less than 28
// pixels ahead of its feet and less than 12 to either side, and an object
// stops the leader's walk from 6 pixels above its feet to 14 below them;
// standing so, the leader is in reach wherever its feet stand on the tile
// below the object or on the tile beside it, and its walk there stops at
// the object instead of passing behind it.
constexpr uint8_t kInReachFeetRow = 5;

// Functions of an object the field calls by number.
constexpr int kStartUp = 0;   // run once when the map starts; its end starts the turns
constexpr int kTalk = 1;      // the leader talks to the object
constexpr int kFunctionsPerObject = 16;

class DemoScript {
  public:
    explicit DemoScript(int objects);

    Label label();
    // Fixes label at the next byte emitted.
    void bind(Label at);
    // A new label fixed here.
    Label here();
    // Points function `function` of object `object` at label.
    void setFunction(int object, int function, Label at);

    // Code that carries its own relative jumps (written elsewhere).
    void raw(const std::vector<uint8_t>& code);

    // Flow.
    void end();                                    // end of the start-up or a call; back to the turns
    void yield();                                  // end the turn here
    void jump(Label to);                           // forward or back
    void ifVariable(uint8_t variable, uint8_t value, Compare kind, Label otherwise);
    void ifStoryByte(uint8_t storyByte, uint8_t value, Compare kind, Label otherwise);

    // Script and story state.
    void setVariable(uint8_t variable, uint8_t value);
    void increment(uint8_t variable);
    void increment16(uint8_t variable);
    void addToVariable(uint8_t variable, uint8_t value);        // wraps at 256
    void subtractFromVariable(uint8_t variable, uint8_t value);  // wraps at 256
    // The tile of party place `place`'s body (0 the leader) into two
    // variables.
    void partyBodyTile(uint8_t place, uint8_t variableX, uint8_t variableY);
    // Between a script variable and a play int (a story byte is play int n).
    void variableFromPlay(uint8_t variable, uint16_t playInt);
    void playFromVariable(uint8_t variable, uint16_t playInt);
    void setStoryBit(uint8_t storyByte, uint8_t bit);
    void windowByte(uint8_t window, uint8_t index, uint8_t value);
    void windowByteFromVariable(uint8_t window, uint8_t index, uint8_t variable);
    void variableFromWindowByte(uint8_t variable, uint8_t window, uint8_t index);

    // Figures and placement.
    void becomeLeaderBody();                       // the body of party character 0
    // The body of party character c: the leader or a follower when c is in
    // the active party, else an object that does not run.
    void becomePartyBody(uint8_t character);
    void removeObject(uint8_t object);             // the object stops running and hides
    // Goes on when object's tile lies in x to x + width, y to y + height.
    void ifObjectInArea(uint8_t object, uint8_t x, uint8_t y, uint8_t width, uint8_t height, Label otherwise);
    void partyBodyStep();
    // A party body's turns from here on: a party step every step, for the
    // leader and for a follower alike (a follower that ran less often would
    // fall further behind with every step the leader takes).
    void partyBodyTurns();
    void wearPartySprite(uint8_t character);
    void wearNpcSprite(uint8_t sprite);
    // Mid-tile, its feet on the tile's bottom row.
    void placeOnTile(uint8_t x, uint8_t y);
    // Mid-tile, its feet `feetRow` pixels down the tile (0 to 15).
    void placeOnTileAt(uint8_t x, uint8_t y, uint8_t feetRow);
    void moveSpeed(uint8_t speed);
    void runEveryStep();
    void walkToTile(uint8_t x, uint8_t y);
    // As walkToTile, to the tile two variables hold.
    void walkToTileOf(uint8_t variableX, uint8_t variableY);
    void face(uint8_t facing);                     // 0 up, 1 down, 2 left, 3 right
    void faceBodyOf(uint8_t place);                // turns towards party place `place`'s body

    // Messages.
    void messageFile(uint8_t file);
    void message(uint16_t line);
    // A message whose last lines are choices; the answer (0 the first
    // choice) is kept for ifAnswer.
    void choice(uint16_t line);
    void ifAnswer(uint8_t answer, Label otherwise);

    // Field services.
    void battle();                                 // start the object's battle and wait for its end
    void giveItem(uint16_t item);                  // one item into the bag, with the item sound
    void joinParty(uint8_t character);             // the character takes the first free active place
    // Off: the pad no longer moves the leader, talks or opens the menu (a
    // scene the script tells); on: the player has the party again.
    void playerControl(bool on);
    void specialEvent(uint8_t kind);               // the field leaves for the event; the object stays
    // Hands the field over to another scene and goes on once it is back.
    void nameEntry(uint8_t slot);
    void shop(uint8_t shop);

    // The file: table and code, jumps resolved. Empty, with error set, when
    // a label is unbound or a jump does not reach.
    std::vector<uint8_t> assemble(std::string* error) const;

  private:
    struct Fixup {
        size_t at;       // code index of the displacement byte
        int label;
        bool back;       // 0x11: the displacement counts backwards
    };
    struct Entry {
        int object;
        int function;
        int label;
    };
    void emit(std::initializer_list<uint8_t> bytes);
    void displacement(Label to, bool back);

    int objects_;
    std::vector<uint8_t> code_;
    std::vector<long> labels_;  // code index of each label, -1 unbound
    std::vector<Fixup> fixups_;
    std::vector<Entry> entries_;
};

}  // namespace demoscript
