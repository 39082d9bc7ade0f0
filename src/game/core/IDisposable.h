#pragma once

// An object that holds listeners, timers, update-cycle slots, children or
// bodies and releases them all in dispose(). Pooled objects go back to
// their pool instead.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void dispose() = 0;
};
