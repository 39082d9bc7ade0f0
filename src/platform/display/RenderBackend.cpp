/*
 * Keeps a registry of living backends and the current one, so that holders of a plain pointer can
 * check it with isAlive() before use.
 */
#include "platform/display/RenderBackend.h"

#include <algorithm>

#include "platform/display/NullBackend.h"
#include "platform/display/TextureRoot.h"

namespace platform {
namespace {
// Being built on first use, the list is ready for backends constructed during static
// initialisation.
std::vector<const RenderBackend*>& liveBackends() {
  static std::vector<const RenderBackend*> v;
  return v;
}
RenderBackend* g_current = nullptr;
}  // namespace

RenderBackend::RenderBackend() { liveBackends().push_back(this); }

RenderBackend::~RenderBackend() {
  auto& v = liveBackends();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // Clearing the pointer makes current() return the fallback instead of a destroyed backend.
  if (g_current == this) g_current = nullptr;
}

void RenderBackend::filterPass(const FilterPass&, TextureRoot&, TextureRoot&) { _stats.filterPasses++; }

void RenderBackend::releaseTexture(TextureRoot&) {}

bool RenderBackend::readPixels(TextureRoot*, int, int, int, int, std::vector<std::uint8_t>&) { return false; }

RenderBackend& RenderBackend::current() {
  if (g_current) return *g_current;
  static NullBackend fallback;
  return fallback;
}

void RenderBackend::setCurrent(RenderBackend* backend) { g_current = backend; }

// Compares addresses without dereferencing, so a stale pointer may be passed in.
bool RenderBackend::isAlive(const RenderBackend* backend) {
  const auto& v = liveBackends();
  return std::find(v.begin(), v.end(), backend) != v.end();
}

}  // namespace platform
