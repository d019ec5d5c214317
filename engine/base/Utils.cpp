#include "engine/base/Utils.h"

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {
namespace utils {

namespace {
// The GL back end with every pending draw handed to it; null without one.
GLBackend* glBackend() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    auto* gl = dynamic_cast<GLBackend*>(renderer->getBackend());
    if (gl != nullptr) renderer->flush();
    return gl;
}
}  // namespace

Image* readFrame(Image* into) {
    GLBackend* gl = glBackend();
    GLView* view = Director::getInstance()->getOpenGLView();
    if (gl == nullptr || view == nullptr) return nullptr;
    const Size size = view->getFrameSize();
    return gl->readPixels(0, static_cast<int>(size.width), static_cast<int>(size.height), into);
}

Image* readTarget(RenderTexture* target, Image* into) {
    GLBackend* gl = glBackend();
    if (gl == nullptr || target == nullptr || target->getSprite() == nullptr) return nullptr;
    Texture2D* texture = target->getSprite()->getTexture();
    // A target made under an earlier context gets its names here first.
    if (texture == nullptr || !gl->prepareTexture(texture)) return nullptr;
    return gl->readPixels(texture->getFramebuffer(), texture->getPixelsWide(), texture->getPixelsHigh(), into);
}

}  // namespace utils
}  // namespace cocos2d
