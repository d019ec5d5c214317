#pragma once

#include <string>

// The short form of a character name that the message texts use for
// nicknames. Every language but Japanese keeps the name. In Japanese, kind 0
// is the first two UTF-16 units (three when the second begins a surrogate
// pair) and kind 1 at most three units followed by line 17 of message file
// player; other kinds keep the name. A cut never splits a surrogate pair.
std::string makeNameShortForm(int kind, const std::string& name);
