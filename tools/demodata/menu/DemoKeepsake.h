#pragma once

// The keepsake the demo's ending leaves in the saved game's bag (the clear
// result's weapon 96): its name and its one-line description, as the items
// group writes them in every language and the tests read them back.

namespace demoitems {

constexpr const char* kKeepsakeName = "Dawn Pole";
constexpr const char* kKeepsakeDescription = "A lamp pole kept from the night of the bell.";

}  // namespace demoitems
