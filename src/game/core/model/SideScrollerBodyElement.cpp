/*
 * Keeps a duplicate-free list of body handles and, when the column's flag changes, enables or
 * disables those still live in the physics context.
 */
#include "core/model/SideScrollerBodyElement.h"

#include <algorithm>

#include "context/PhysicsContext.h"

void SideScrollerBodyElement::linkView(const BodyHandle& body) {
  if (std::find(_linkedViews.begin(), _linkedViews.end(), body) == _linkedViews.end()) _linkedViews.push_back(body);
}

void SideScrollerBodyElement::unlinkView(const BodyHandle& body) {
  _linkedViews.erase(std::remove(_linkedViews.begin(), _linkedViews.end(), body), _linkedViews.end());
}

void SideScrollerBodyElement::toggleActive(bool isActive) {
  if (_isActive == isActive) return;
  _isActive = isActive;
  PhysicsContext* ctx = PhysicsContext::Instance();
  if (!ctx) return;
  // A handle may outlive its body, so each is checked before its body is used.
  for (const BodyHandle& b : _linkedViews)
    if (ctx->isLive(b)) ctx->setBodyEnabled(b.body, isActive);
}
