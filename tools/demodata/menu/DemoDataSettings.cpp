// The settings screens: the captions of their option rows and categories,
// the help lines, the dialog questions and the notes under the pages. The
// licence texts come with the extras, "Yes", "No" and "Quit" with the title.
#include <string>
#include <utility>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

// A message line; one read as a text (the part after the first comma)
// carries its number in front.
struct SettingsLine {
    int number;
    const char* text;
    bool numbered;
};
struct SettingsFile {
    const char* name;
    std::vector<SettingsLine> lines;
};

const std::vector<SettingsFile>& settingsMessages() {
    static const std::vector<SettingsFile> kFiles = {
        {"msg/menu.txt",
         {{36, "Settings", false},  // the title menu's entry reads it too, after a comma if any
          {91, "Battle speed", false},
          {92, "Message speed", false},
          {93, "Cursor memory", false},
          {94, "Time gauge", false},
          {97, "Defaults", false},
          {99, "Moving", false},
          {143, "Whether enemies wait while you choose.", false},
          {144, "How fast a battle runs.", false},
          {145, "How fast messages come out.", false},
          {146, "Which cursors stay where you left them.", false},
          {147, "Whether the time gauges show.", false},
          {160, "Walk or run when you move.", false},
          {178, "Battle", false},
          {179, "Sound", false},
          {180, "Pictures", false},
          {181, "Controls", false},
          {182, "Pad buttons", true},
          {183, "Keyboard", true},
          {187, "Default keys", false},
          {188, "Display", false},
          {189, "Window size", false},
          {190, "Licences", false},
          {191, "How battles and messages run.", false},
          {194, "How loud the music and the sounds are.", false},
          {195, "Volume of the music.", false},
          {196, "Volume of the sound effects.", false},
          {197, "How the pictures look.", false},
          {201, "The menus and the controls.", false},
          {203, "Choose what the pad's buttons do.", false},
          {204, "Choose the keys of the keyboard.", false},
          {206, "Pad buttons and keys are kept\\for every journey.", false},
          {207, "Set every option back to its default.", false},
          {209, "The size of the game window.", false},
          {211, "End the demo now.", false},
          {212, "Set every option back\\to its default?", false},
          {216, "Back", false},
          {219, "How the game window shows.", false},
          {220, "Screen mode", false},
          {221, "Full screen, a window without frame, or a window.", false}}},
        {"msg/small.txt",
         {{7, "Hidden", true},
          {8, "Shown", true},
          {9, "None", true},
          {10, "Commands", true},
          {11, "Lists", true},
          {33, "Run", true},
          {34, "Walk", true},
          {40, "1 (fast)", true},
          {41, "2", true},
          {42, "3", true},
          {43, "4", true},
          {44, "5", true},
          {45, "6", true},
          {46, "7", true},
          {47, "8 (slow)", true}}},
        {"msg/start.txt", {{79, "Smoothed pictures or the originals.", true}}},
        {"msg/system.txt", {{27, "The standard or the classic menus.", true}}},
        {"msg/resolution.txt",
         {{6, "Screen mode and window size are set on the title screen.", false},
          {7, "Original: the pictures as they first were.\\Enhanced: smoothed pictures and effects.", false}}},
        {"msg/opemanual.txt", {{17, "Controls", false}}},
    };
    return kFiles;
}

// "keyboard.txt": the names the key binding window shows, one line per key
// group in the order the window looks them up (line 0 and the lines no key
// reads stay empty).
std::string keyboardNamesText() {
    std::vector<std::string> lines = {"",      "Esc",   "Backspace", "Enter", "Delete", "Shift", "Ctrl", "Alt",
                                      "Space"};
    for (char digit = '0'; digit <= '9'; ++digit) lines.emplace_back(1, digit);
    for (const char* name : {"-", "'", "", "`", "[", "=", ";", "]", ",", ".", "/", "*", "+", "", "Left", "Up",
                             "Right", "Down"}) {
        lines.emplace_back(name);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) lines.emplace_back(1, letter);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

bool writeSettingsDemoData(const fs::path& root, std::string* error) {
    if (!writeDemoText(root / "keyboard.txt", keyboardNamesText(), error)) return false;
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        for (const SettingsFile& file : settingsMessages()) {
            std::vector<std::pair<size_t, std::string>> lines;
            for (const SettingsLine& line : file.lines) {
                lines.emplace_back(static_cast<size_t>(line.number),
                                   line.numbered ? std::to_string(line.number) + "," + line.text : line.text);
            }
            if (!setDemoMessageLines(localize / file.name, lines, error)) return false;
        }
        return true;
    });
}
