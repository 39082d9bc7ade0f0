/*
 * Opens an SDL window with an OpenGL ES 2 context and turns its events into touches, keys, text
 * and activation on a stage. create() works through video, window, context and backend in that
 * order and gives up at the first failure with the reason in error. Pointer positions go through
 * toStage(), which relies on the viewport that fitStage() sets, so the two must agree on the
 * drawable size. Impl holds the SDL handles and the state of a mouse drag from one event to the
 * next.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include <cctype>

#include "platform/display/Stage.h"
#include "platform/gl/GlBackend.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
// Returns 0 for a key without a code here, and pumpEvents() drops those.
int mapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::BACK;
    case SDLK_LEFT:
      return KeyCode::LEFT;
    case SDLK_RIGHT:
      return KeyCode::RIGHT;
    case SDLK_UP:
      return KeyCode::UP;
    case SDLK_DOWN:
      return KeyCode::DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::ENTER;
    case SDLK_BACKSPACE:
      return KeyCode::BACKSPACE;
    default:
      break;
  }
  // Letters are reported as capitals whatever Shift does: 'a' (97) gives 65, and Shift travels
  // separately in the event.
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  // Other ASCII keys keep their value; SDL codes for keys without a character, such as F1, lie far
  // above 127 and give 0.
  if (k > 0 && k < 128) return k;
  return 0;
}
}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlBackend> backend;
  bool mouseDown = false;
  bool mirrorDown = false;  // the simulated second finger (Ctrl + mouse)
  static constexpr int kMirrorId = 0x7FFF;

  // The video subsystem stays up once a window was made, until the process
  // ends: quitting it closes the display connection, which unloads the GL
  // driver while the driver's own caches still point into the heap, and a
  // leak check at the process's end then takes those for lost.
  ~Impl() {
    // The backend goes before the context it draws with, and the context before its window. Null
    // members are what a create() that failed midway leaves behind.
    backend.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }

  // Window coordinates to stage points.
  Point toStage(const Stage& stage, float wx, float wy) const {
    // Two scalings: window units to drawable pixels, then pixels within the viewport to stage
    // points. With a window 960 wide, a drawable and viewport of 1920 and a stage of 960, x 480
    // becomes pixel 960 and then point 480. The max() calls avoid dividing by zero when a size is
    // 0.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    float px = wx * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
    float py = wy * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
    const Rectangle& v = stage.viewport();
    return {(px - v.x) * stage.stageWidth() / std::max(v.width, 1.0f),
            (py - v.y) * stage.stageHeight() / std::max(v.height, 1.0f)};
  }
};

Window::Window() : _impl(std::make_unique<Impl>()) {}
// Defined here because deleting the unique_ptr's target needs the complete Impl.
Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowDef& def, std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("video init failed: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it. From here on an early return
  // destroys w, and ~Impl() releases whatever was already made.
  std::unique_ptr<Window> w(new Window());
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);  // anti-aliasing off
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->_impl->window =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!w->_impl->window) {
    error = std::string("cannot create window: ") + SDL_GetError();
    return nullptr;
  }
  w->_impl->context = SDL_GL_CreateContext(w->_impl->window);
  if (!w->_impl->context) {
    error = std::string("cannot create OpenGL ES 2 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->_impl->window, w->_impl->context);
  SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
  try {
    // The context is already current at this point. An exception from the backend is turned into
    // the same nullptr and error text as the other failures.
    w->_impl->backend = std::make_unique<GlBackend>();
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  w->_impl->backend->setScreenViewport(0, 0, w->pixelWidth(), w->pixelHeight(), w->pixelHeight());
  return w;
}

// Asks SDL on each call instead of caching, so the result follows resizes.
int Window::pixelWidth() const {
  int pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(_impl->window, &pw, &ph);
  return pw;
}

int Window::pixelHeight() const {
  int pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(_impl->window, &pw, &ph);
  return ph;
}

GlBackend& Window::backend() { return *_impl->backend; }

// Stage size, stage viewport and backend viewport change together; otherwise drawing and touch
// positions would drift apart. A drawable of 1920 x 1280 has aspect 1.5, giving a logical stage of
// 960 x 640.
void Window::fitStage(Stage& stage) {
  int pw = pixelWidth(), ph = pixelHeight();
  stage.setStageSize(Stage::kLogicalWidth, Stage::logicalHeightFor(pw, ph));
  stage.setViewport({0, 0, static_cast<float>(pw), static_cast<float>(ph)});
  _impl->backend->setScreenViewport(0, 0, pw, ph, ph);
}

// A quit event only lowers the flag; the rest of the queue is still handled in the same call.
bool Window::pumpEvents(Stage& stage) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        // SDL also makes mouse events out of touches. They are dropped because the finger events
        // already report the same touch, which would otherwise arrive twice.
        if (e.type != SDL_MOUSEMOTION && e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) break;
        float x = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
        float y = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
        Point p = _impl->toStage(stage, x, y);
        // Holding Ctrl adds a second touch mirrored through the stage's
        // centre, for trying pinch gestures with a mouse.
        Point mirror{stage.stageWidth() - p.x, stage.stageHeight() - p.y};
        // Only a left press starts touch 1. Moves and releases count while mouseDown is set, so
        // hovering and the other buttons produce no touch.
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
          _impl->mouseDown = true;
          stage.injectTouch(1, TouchPhase::Began, p.x, p.y);
          if (SDL_GetModState() & KMOD_CTRL) {
            // Decided at the press alone: letting go of Ctrl during the drag does not strand the
            // second touch, and pressing it later does not start one. On a 960 x 640 stage a press
            // at (100, 50) is mirrored to (860, 590).
            _impl->mirrorDown = true;
            stage.injectTouch(Impl::kMirrorId, TouchPhase::Began, mirror.x, mirror.y);
          }
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && _impl->mouseDown) {
          _impl->mouseDown = false;
          stage.injectTouch(1, TouchPhase::Ended, p.x, p.y);
          if (_impl->mirrorDown) stage.injectTouch(Impl::kMirrorId, TouchPhase::Ended, mirror.x, mirror.y);
          _impl->mirrorDown = false;
        } else if (e.type == SDL_MOUSEMOTION && _impl->mouseDown) {
          stage.injectTouch(1, TouchPhase::Moved, p.x, p.y);
          if (_impl->mirrorDown) stage.injectTouch(Impl::kMirrorId, TouchPhase::Moved, mirror.x, mirror.y);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window.
        int ww = 1, wh = 1;
        // toStage() expects window units, so the 0..1 position is scaled up first.
        SDL_GetWindowSize(_impl->window, &ww, &wh);
        Point p = _impl->toStage(stage, e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        // Starts at 2 because the mouse uses 1; finger 0 becomes touch 2. The mask keeps the id a
        // small positive int however large SDL's 64-bit finger id is.
        int id = 2 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
        TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
        stage.injectTouch(id, ph, p.x, p.y);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        KeyboardEvent k;
        k.keyCode = mapKey(e.key.keysym.sym);
        k.shiftKey = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        k.ctrlKey = (e.key.keysym.mod & KMOD_CTRL) != 0;
        k.altKey = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (k.keyCode != 0) stage.injectKey(e.type == SDL_KEYDOWN, k);
        break;
      }
      case SDL_TEXTINPUT:
        stage.injectText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) stage.setActive(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) stage.setActive(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitStage(stage);
        break;
      case SDL_RENDER_DEVICE_RESET:
        // The backend is told first, so listeners to the two events run after it has handled the
        // loss.
        _impl->backend->contextLost();
        stage.dispatchEventWith("contextLost");
        stage.dispatchEventWith("contextRestored");
        break;
      default:
        break;
    }
  }
  return open;
}

void Window::swap() { SDL_GL_SwapWindow(_impl->window); }

void Window::setTextInput(bool on) {
  // While text input is off SDL sends no SDL_TEXTINPUT, so the stage gets no text, but key events
  // still arrive.
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace platform
