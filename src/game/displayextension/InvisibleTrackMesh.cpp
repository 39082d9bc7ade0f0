/*
 * Wraps a pooled track mesh whose appearance is delayed and flickering. Ordinary visibility
 * requests are turned into events, while setCustomVisible starts the fade and joins the update
 * cycle. Each update then raises the chance of being shown until it passes 1, when the mesh stays
 * visible and leaves the cycle.
 */
#include "displayextension/InvisibleTrackMesh.h"

#include <random>

#include "context/UpdateCycleHook.h"
#include "displayextension/TrackMeshPools.h"

namespace {
double defaultRandom() {
  static std::mt19937 gen{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}
}  // namespace

InvisibleTrackMesh::InvisibleTrackMesh(const std::string& type)
    : _trackMesh(TrackMeshPools::Instance().getNextObjectFromPool(type)) {
  _trackMesh->setX(0);
  _trackMesh->setY(0);
  addChild(_trackMesh);
}

InvisibleTrackMesh::~InvisibleTrackMesh() { leaveCycle(); }

void InvisibleTrackMesh::init(const std::vector<Vec2>& directions, const std::vector<Vec2>& verts, double height) {
  if (_trackMesh) _trackMesh->init(directions, verts, height);
}

void InvisibleTrackMesh::setVisible(bool v) {
  if (v) {
    dispatchEventWith(VISIBLE);
    return;
  }
  platform::Sprite::setVisible(false);
  leaveCycle();
  // Resetting this lets the next setCustomVisible(true) start a new fade; hiding through
  // setCustomVisible(false) leaves it set.
  _wakingUp = false;
  dispatchEventWith(INVISIBLE);
}

void InvisibleTrackMesh::setCustomVisible(bool v) {
  if (!v) {
    platform::Sprite::setVisible(false);
    leaveCycle();
    return;
  }
  platform::Sprite::setVisible(true);
  if (_wakingUp) return;
  _wakingUp = true;
  _visibleChance = 0;
  // Without an installed cycle no updates follow, and the mesh simply stays visible.
  if (auto* cycle = UpdateCycleHook::get(); cycle && !_cycle) {
    cycle->registerForUpdateCycle(this);
    _cycle = cycle;
  }
}

void InvisibleTrackMesh::update(double dt) {
  _visibleChance += dt;
  const double r = random ? random() : defaultRandom();
  // Drawn anew on each update: at 0.25 s the mesh shows in about one update out of four.
  platform::Sprite::setVisible(r < _visibleChance);
  if (_visibleChance > 1) {
    platform::Sprite::setVisible(true);
    leaveCycle();
  }
}

void InvisibleTrackMesh::leaveCycle() {
  if (!_cycle) return;
  // A cycle that is no longer the installed one has gone with its owner.
  if (_cycle == UpdateCycleHook::get()) _cycle->unregisterForUpdateCycle(this);
  _cycle = nullptr;
}

void InvisibleTrackMesh::dispose() {
  if (_trackMesh) {
    _trackMesh->removeFromParent();
    // The mesh is detached before it goes back, so its next user does not find it under this
    // parent.
    TrackMeshPools::Instance().freeObjectFromPool(_trackMesh);
    _trackMesh.reset();
  }
  leaveCycle();
  platform::Sprite::dispose();
}
