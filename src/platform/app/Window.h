#pragma once
#include <memory>
#include <string>

namespace platform {

class Stage;
class GlBackend;

struct WindowDef {
  std::string title = "kestrun";
  int width = 960;  // window size in screen units
  int height = 640;
  bool hidden = false;
  bool resizable = true;
  bool vsync = true;
};

// The desktop window with its OpenGL ES 2 context and GL backend. It feeds
// window input into a stage: the mouse as touch 1, fingers as touches from
// 2 on, keys (Escape = back, arrows 37/39), text input, focus and resizes.
class Window {
 public:
  // nullptr with error filled when no window or context can be made.
  static std::unique_ptr<Window> create(const WindowDef& def, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int pixelWidth() const;  // drawable size in device pixels
  int pixelHeight() const;
  GlBackend& backend();

  // Fits the stage to the drawable: logical size 960 x trunc(960 / aspect)
  // and the viewport over the whole drawable.
  void fitStage(Stage& stage);
  // Handles every pending event; returns false when the window was closed.
  bool pumpEvents(Stage& stage);
  void swap();
  void setTextInput(bool on);

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
