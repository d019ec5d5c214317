#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// Writes "title: msg" to stderr (escaped, see escapeLogText), then shows a
// blocking native error box when a display exists (once the window layer
// provides one), its text wrapped so that the box fits the screen.
void MessageBox(const char* msg, const char* title);

// Set by the window layer: shows a native box; returns false when it cannot.
using NativeMessageBoxHandler = bool (*)(const char* msg, const char* title);
void setNativeMessageBoxHandler(NativeMessageBoxHandler handler);

// Breaks text into lines of at most `width` characters: at spaces where it
// can, inside a word (a long path) where a word alone is longer. Line breaks
// of the text are kept; nothing but the spaces at a break is dropped.
std::string wrapMessageText(const std::string& text, size_t width);

}  // namespace cocos2d
