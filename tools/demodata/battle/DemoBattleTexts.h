// The words the demo fight's windows show, for the writer and for the
// display tests that read them back off the screen: the battle interface's
// lines (the command window's rows and the words around them) and the
// bramble mite's name.
#pragma once

#include <cstddef>

namespace demobattle {

// Lines of the battle interface text file.
constexpr size_t kAttackLine = 0;
constexpr size_t kTechLine = 1;
constexpr size_t kItemLine = 2;
constexpr size_t kComboLine = 3;        // the tech row while a combination is at hand
constexpr size_t kCostLine = 5;         // between a member's MP and a tech's cost (classic look)
constexpr size_t kDoubleGroupLine = 13;
constexpr size_t kTripleGroupLine = 14;
constexpr size_t kPopupWordLine = 16;   // shown over a unit an action missed

constexpr const char* kAttackText = "Attack";
constexpr const char* kTechText = "Tech";
constexpr const char* kItemText = "Item";
constexpr const char* kComboText = "Combo";
constexpr const char* kMiteName = "Bramble Mite";

}  // namespace demobattle
