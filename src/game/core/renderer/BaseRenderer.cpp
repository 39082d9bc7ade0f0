/*
 * Ties a renderer to the render event source set at its construction and releases that tie once,
 * in dispose or the destructor, whichever comes first.
 */
#include "core/renderer/BaseRenderer.h"

#include "platform/display/DisplayEvents.h"

BaseRenderer::BaseRenderer(platform::DisplayObjectPtr target) : _target(std::move(target)) {
  if (_target) _target->setTouchable(false);
  if (_source) {
    _listeningOn = _source;
    // The listener captures this, so it must be removed before the renderer is destroyed.
    _listener = _source->addEventListener(platform::DisplayEvents::RENDER, [this](platform::Event&) { render(); });
    ++_subscribed;
  }
}

BaseRenderer::~BaseRenderer() { unsubscribe(); }

void BaseRenderer::unsubscribe() {
  if (!_listeningOn) return;
  // A source replaced since (tests make new stages) is gone: only count.
  if (_listeningOn == _source) _listeningOn->removeEventListener(_listener);
  --_subscribed;
  // Makes a later call do nothing, so dispose followed by the destructor lowers the count once.
  _listeningOn = nullptr;
}

void BaseRenderer::dispose() {
  if (_disposed) return;
  _disposed = true;
  unsubscribe();
  _target.reset();
}

// Renderers already listening stay on their old source.
void BaseRenderer::setRenderEventSource(platform::EventDispatcher* source) { _source = source; }
platform::EventDispatcher* BaseRenderer::renderEventSource() { return _source; }
