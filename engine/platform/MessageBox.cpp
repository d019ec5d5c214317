#include "engine/platform/MessageBox.h"

#include <cstdio>

namespace cocos2d {

namespace {
NativeMessageBoxHandler gHandler = nullptr;
}  // namespace

void setNativeMessageBoxHandler(NativeMessageBoxHandler handler) { gHandler = handler; }

void MessageBox(const char* msg, const char* title) {
    std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "", msg != nullptr ? msg : "");
    std::fflush(stderr);
    if (gHandler != nullptr) gHandler(msg != nullptr ? msg : "", title != nullptr ? title : "");
}

}  // namespace cocos2d
