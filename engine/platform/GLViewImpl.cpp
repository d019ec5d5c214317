/*
 * Runs an SDL window with an OpenGL context as the program's view. Creation opens the display, the
 * window and the context in that order, then installs a GLBackend in the Director's renderer; the
 * destructor ends that back end before the context, and the context before the window. pollEvents
 * hands SDL events to handleEvent, which passes mouse and finger input to the touch handlers of
 * GLView, keys to the event dispatcher, and window changes to the renderer, the frame size and the
 * application. A request to close is only recorded in _quitRequested, for the caller to act on.
 */
#include "engine/platform/GLViewImpl.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventType.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayLink.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {

namespace {

using KeyCode = EventKeyboard::KeyCode;

// Letters, digits and F1 to F12 are mapped by their offset, so the key codes from KEY_A, KEY_0 and
// KEY_F1 must run in the same order as SDL's: SDLK_c becomes KEY_A + 2. Other keys go through the
// table.
KeyCode mapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::KEY_ESCAPE;
        // Listeners cannot tell these three keys apart.
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
        case SDLK_BACKSPACE: return KeyCode::KEY_BACKSPACE;
        case SDLK_TAB: return KeyCode::KEY_TAB;
        case SDLK_SPACE: return KeyCode::KEY_SPACE;
        case SDLK_PAUSE: return KeyCode::KEY_PAUSE;
        case SDLK_SCROLLLOCK: return KeyCode::KEY_SCROLL_LOCK;
        case SDLK_PRINTSCREEN: return KeyCode::KEY_PRINT;
        case SDLK_SYSREQ: return KeyCode::KEY_SYSREQ;
        case SDLK_CAPSLOCK: return KeyCode::KEY_CAPS_LOCK;
        case SDLK_LSHIFT: return KeyCode::KEY_LEFT_SHIFT;
        case SDLK_RSHIFT: return KeyCode::KEY_RIGHT_SHIFT;
        case SDLK_LCTRL: return KeyCode::KEY_LEFT_CTRL;
        case SDLK_RCTRL: return KeyCode::KEY_RIGHT_CTRL;
        case SDLK_LALT: return KeyCode::KEY_LEFT_ALT;
        case SDLK_RALT: return KeyCode::KEY_RIGHT_ALT;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::KEY_MENU;
        case SDLK_LGUI:
        case SDLK_RGUI: return KeyCode::KEY_HYPER;
        case SDLK_INSERT: return KeyCode::KEY_INSERT;
        case SDLK_HOME: return KeyCode::KEY_HOME;
        case SDLK_PAGEUP: return KeyCode::KEY_PG_UP;
        case SDLK_DELETE: return KeyCode::KEY_DELETE;
        case SDLK_END: return KeyCode::KEY_END;
        case SDLK_PAGEDOWN: return KeyCode::KEY_PG_DOWN;
        case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP: return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
        case SDLK_NUMLOCKCLEAR: return KeyCode::KEY_NUM_LOCK;
        case SDLK_KP_PLUS: return KeyCode::KEY_KP_PLUS;
        case SDLK_KP_MINUS: return KeyCode::KEY_KP_MINUS;
        case SDLK_KP_MULTIPLY: return KeyCode::KEY_KP_MULTIPLY;
        case SDLK_KP_DIVIDE: return KeyCode::KEY_KP_DIVIDE;
        // The keypad digits get their navigation codes whatever the Num Lock state: keypad 7 is
        // KEY_KP_HOME.
        case SDLK_KP_7: return KeyCode::KEY_KP_HOME;
        case SDLK_KP_8: return KeyCode::KEY_KP_UP;
        case SDLK_KP_9: return KeyCode::KEY_KP_PG_UP;
        case SDLK_KP_4: return KeyCode::KEY_KP_LEFT;
        case SDLK_KP_5: return KeyCode::KEY_KP_FIVE;
        case SDLK_KP_6: return KeyCode::KEY_KP_RIGHT;
        case SDLK_KP_1: return KeyCode::KEY_KP_END;
        case SDLK_KP_2: return KeyCode::KEY_KP_DOWN;
        case SDLK_KP_3: return KeyCode::KEY_KP_PG_DOWN;
        case SDLK_KP_0: return KeyCode::KEY_KP_INSERT;
        case SDLK_KP_PERIOD: return KeyCode::KEY_KP_DELETE;
        case SDLK_QUOTE: return KeyCode::KEY_APOSTROPHE;
        case SDLK_COMMA: return KeyCode::KEY_COMMA;
        case SDLK_MINUS: return KeyCode::KEY_MINUS;
        case SDLK_PERIOD: return KeyCode::KEY_PERIOD;
        case SDLK_SLASH: return KeyCode::KEY_SLASH;
        case SDLK_SEMICOLON: return KeyCode::KEY_SEMICOLON;
        case SDLK_EQUALS: return KeyCode::KEY_EQUAL;
        case SDLK_LEFTBRACKET: return KeyCode::KEY_LEFT_BRACKET;
        case SDLK_BACKSLASH: return KeyCode::KEY_BACK_SLASH;
        case SDLK_RIGHTBRACKET: return KeyCode::KEY_RIGHT_BRACKET;
        case SDLK_BACKQUOTE: return KeyCode::KEY_GRAVE;
        // An unmapped key still produces an event, with KEY_NONE as its code.
        default: return KeyCode::KEY_NONE;
    }
}

}  // namespace

// The two unnamed parameters, zoom factor and resizable, have no effect. The view is returned
// autoreleased, so a caller that keeps it must retain it.
GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float, bool) {
    auto* view = new (std::nothrow) GLViewImpl();
    if (view != nullptr && view->initWithRect(viewName, rect)) {
        view->autorelease();
        return view;
    }
    // Nobody else holds a failed view, so it is deleted directly; the destructor skips a window or
    // context that was not created.
    delete view;
    return nullptr;
}

bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect) {
    // The display the desktop was measured on, when it is still open: its
    // connection gains a reference and no new one is made.
    if (!openDisplay()) {
        std::fprintf(stderr, "Cannot open a window: no display\n");
        return false;
    }
    // The attributes must be set before SDL_CreateWindow, since SDL uses them when it chooses the
    // window's pixel format.
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);

    // Fractions are cut off toward zero, so a side of 0.5 counts as 0 in the choice below.
    const int w = static_cast<int>(rect.size.width);
    const int h = static_cast<int>(rect.size.height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = w;
    int height = h;
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    if (w == 0 && h == 0) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // The mode was zeroed beforehand, so 1280 x 720 is used when the desktop size is not
        // known.
        width = desktop.w > 0 ? desktop.w : 1280;
        height = desktop.h > 0 ? desktop.h : 720;
    } else if (w < 0 || h < 0) {
        // One negative side is enough to get here: -800 x 600 gives a borderless window of 800 x
        // 600.
        flags |= SDL_WINDOW_BORDERLESS;
        width = std::abs(w);
        height = std::abs(h);
        SDL_Rect bounds{};
        // When the bounds cannot be read, x and y keep their centred values.
        if (SDL_GetDisplayBounds(0, &bounds) == 0) {
            const Vec2 at = borderlessWindowPlacement(Size(static_cast<float>(width), static_cast<float>(height)),
                                                      Size(static_cast<float>(desktop.w), static_cast<float>(desktop.h)));
            // The display need not start at (0, 0) of the desktop, so its own origin is added to
            // the placement.
            x = bounds.x + static_cast<int>(at.x);
            y = bounds.y + static_cast<int>(at.y);
        }
    }
    // Catches a single zero side, such as 800 x 0, which is neither full screen nor borderless.
    // The message shows the size that was asked for.
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "GLViewImpl: bad window size %d x %d\n", w, h);
        return false;
    }
    _window = SDL_CreateWindow(viewName.c_str(), x, y, width, height, flags);
    if (_window == nullptr) {
        std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    // These must be read before SDL_GL_CreateContext, which makes the new context current.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        std::fprintf(stderr, "Cannot create an OpenGL context: %s\n", SDL_GetError());
        SDL_DestroyWindow(_window);
        // Cleared so that the destructor, which runs next for the failed view, does not destroy
        // the window a second time.
        _window = nullptr;
        return false;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (previousContext != nullptr && dynamic_cast<GLBackend*>(renderer->getBackend()) != nullptr) {
        // The back end drawing so far belongs to the context that was current:
        // it ends there, before this window's back end replaces it.
        SDL_GL_MakeCurrent(previousWindow, previousContext);
        renderer->setBackend(std::make_unique<RecordingBackend>());
    }
    // The branch above may have left the earlier context current; the new back end must be built
    // with this one.
    SDL_GL_MakeCurrent(_window, _context);
    // With an interval of 0 swapBuffers does not wait for the display's refresh, so it cannot be
    // relied on to pace frames.
    SDL_GL_SetSwapInterval(0);
    int dw = 0;
    int dh = 0;
    // On a high-DPI display the drawable can be larger than the window: 800 x 600 may have 1600 x
    // 1200 pixels. The frame size must be the pixels.
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    setFrameSize(static_cast<float>(dw), static_cast<float>(dh));
    auto backend = std::make_unique<GLBackend>();
    // Read before the move below empties the pointer. The destructor compares this serial to tell
    // its own back end from a later window's.
    _backendSerial = backend->getSerial();
    renderer->setBackend(std::move(backend));
    return true;
}

GLViewImpl::~GLViewImpl() {
    if (_context != nullptr) {
        // Remembered so that closing this view can leave another window's context current.
        SDL_Window* otherWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext other = SDL_GL_GetCurrentContext();
        // GL objects are deleted in whichever context is current, so this one must be current
        // while its back end goes.
        SDL_GL_MakeCurrent(_window, _context);
        // The back end this window installed holds GL objects of this context:
        // it ends with it (a later window's back end is left alone).
        Director* director = Director::getInstanceIfExists();
        // Without a Director there is no renderer to change, and only the context and window are
        // closed.
        if (director != nullptr) {
            auto* gl = dynamic_cast<GLBackend*>(director->getRenderer()->getBackend());
            if (gl != nullptr && gl->getSerial() == _backendSerial) {
                director->getRenderer()->setBackend(std::make_unique<RecordingBackend>());
            }
        }
        SDL_GL_DeleteContext(_context);
        // Restored only when it was a different context, as this view's own has just been deleted.
        if (other != nullptr && other != _context) SDL_GL_MakeCurrent(otherWindow, other);
    }
    if (_window != nullptr) SDL_DestroyWindow(_window);
}

void GLViewImpl::end() {
    // Set before hiding, so that the HIDDEN event that follows is not reported as a move to the
    // background. The window itself lasts until the destructor.
    _closing = true;
    if (_window != nullptr) SDL_HideWindow(_window);
}

void GLViewImpl::swapBuffers() {
    if (_window != nullptr) SDL_GL_SwapWindow(_window);
}

void GLViewImpl::pollEvents() {
    SDL_Event event;
    // Empties the whole queue, so input that piled up since the last call is handled in one go.
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

void GLViewImpl::handleEvent(const SDL_Event& event) {
    // Mouse positions come in window units, while the touch handlers want frame pixels. With a
    // window 800 wide and a frame 1600 wide, x = 100 becomes 200. Without a window, or with a zero
    // size, the factor is 1.
    auto toPixels = [this](int x, int y, float* px, float* py) {
        int ww = 0, wh = 0;
        if (_window != nullptr) SDL_GetWindowSize(_window, &ww, &wh);
        const float sx = ww > 0 ? _frameSize.width / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? _frameSize.height / static_cast<float>(wh) : 1.0f;
        *px = static_cast<float>(x) * sx;
        *py = static_cast<float>(y) * sy;
    };
    Application* app = Application::getInstance();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    float px = 0.0f, py = 0.0f;
    switch (event.type) {
        case SDL_QUIT: _quitRequested = true; break;
        case SDL_WINDOWEVENT:
            // The window's pixels may be gone: the next frame draws them whole.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Director::getInstance()->getRenderer()->frameLost();
            }
            // Looks at the same event again: RESTORED, for example, both marks the frame lost
            // above and ends the background state here.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: _quitRequested = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimising and hiding can both be reported for one change; _minimized lets
                    // just the first through, so the application hears of it once.
                    if (!_minimized && !_closing) {
                        _minimized = true;
                        if (app != nullptr) app->applicationDidEnterBackground();
                        dispatcher->dispatchCustomEvent(EVENT_COME_TO_BACKGROUND);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SHOWN also comes when the window first opens; _minimized is false then and
                    // no return to the foreground is reported.
                    if (_minimized) {
                        _minimized = false;
                        if (app != nullptr) app->applicationWillEnterForeground();
                        dispatcher->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _focused = false;
                    // Later motion then moves nothing until a new press, and a late button release
                    // finds no touch 0 to end.
                    _mouseDown = false;
                    cancelAllTouches();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int dw = 0, dh = 0;
                    // Asks for the drawable size because the event carries window units.
                    // setFrameSize then works out the scales and viewport again.
                    SDL_GL_GetDrawableSize(_window, &dw, &dh);
                    setFrameSize(static_cast<float>(dw), static_cast<float>(dh));
                    break;
                }
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. Those fingers
            // arrive as finger events too, so taking both would count them twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            toPixels(event.button.x, event.button.y, &px, &py);
            _mouseDown = true;
            handleTouchBegan(0, px, py);
            break;
        case SDL_MOUSEMOTION:
            // Motion matters only during a left-button press; plain hovering makes no touch event.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            toPixels(event.motion.x, event.motion.y, &px, &py);
            handleTouchMoved(0, px, py);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            toPixels(event.button.x, event.button.y, &px, &py);
            _mouseDown = false;
            handleTouchEnded(0, px, py);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const long long finger = static_cast<long long>(event.tfinger.fingerId);
            // Finger positions are fractions of the window, so they are scaled by the frame size
            // directly: 0.25 of 1600 pixels is 400.
            px = event.tfinger.x * _frameSize.width;
            py = event.tfinger.y * _frameSize.height;
            // Stays -1 for a finger without an entry in _fingers; its motion and release are then
            // ignored.
            int id = -1;
            size_t slot = 0;
            for (; slot < _fingers.size(); ++slot) {
                if (_fingers[slot].first == finger) {
                    id = _fingers[slot].second;
                    break;
                }
            }
            if (event.type == SDL_FINGERDOWN) {
                // A second press of a finger already listed is ignored, which keeps one entry for
                // each finger.
                if (id >= 0) break;
                // The mouse counts as well: while it holds touch 0, the first finger gets 1.
                id = 0;  // the lowest free id from 0
                while (isTouchActive(id)) ++id;
                _fingers.emplace_back(finger, id);
                handleTouchBegan(id, px, py);
            } else if (id >= 0 && event.type == SDL_FINGERMOTION) {
                handleTouchMoved(id, px, py);
            } else if (id >= 0) {
                // slot still names the entry the search found. It is dropped before the ended
                // event goes out.
                _fingers.erase(_fingers.begin() + static_cast<long>(slot));
                handleTouchEnded(id, px, py);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) break;  // auto-repeat is not a new press
            // The event lives on the stack, so listeners must not keep its address after the
            // dispatch.
            EventKeyboard key(mapKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            dispatcher->dispatchEvent(&key);
            break;
        }
        default: break;
    }
}

}  // namespace cocos2d
