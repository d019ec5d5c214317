#pragma once

namespace cocos2d {

// Writes "title: msg" to stderr, then shows a blocking native error box when
// a display exists (once the window layer provides one).
void MessageBox(const char* msg, const char* title);

// Set by the window layer: shows a native box; returns false when it cannot.
using NativeMessageBoxHandler = bool (*)(const char* msg, const char* title);
void setNativeMessageBoxHandler(NativeMessageBoxHandler handler);

}  // namespace cocos2d
