#pragma once

#include <string>
#include <utility>

// Item and technique texts from the message store, with space tags expanded.

// "<S1>" to "<S5>" become one space, "<S6>" to "<S8>" two, "<S9>" and
// "<S10>" three; "<S1>" never matches inside "<S10>".
std::string expandSpaceTags(const std::string& text);

// Line id of message file item, item_mes, item_mes2, item_sub or tech, with
// space tags expanded; "" when the store does not exist or the line does not.
std::string getItemText(int id);
std::string getItemMesText(int id);
std::string getItemMes2Text(int id);
std::string getItemSubText(int id);
std::string getTechText(int id);

// (icon number as text, name) of line id of message file item: the icon is
// the first icon tag in table order that occurs in the line ("0" when none),
// the name the line without the icon tag it starts with (the whole line when
// it starts with none), with space tags expanded. Returns true.
bool getItemIconAndName(int id, std::pair<std::string, std::string>& out);
