/*
 * Joins the general body record with the on-screen side, so code holding a PhysicsUserData can
 * reach the adapter through asVisible.
 */
#pragma once
#include "model/physics/IVisibleUserData.h"
#include "model/physics/PhysicsUserData.h"

// A body mirrored on screen without contact callbacks (gadget bodies,
// buildings, debris, bridge planks).
class ViewUserData : public PhysicsUserData, public IVisibleUserData {
 public:
  explicit ViewUserData(std::shared_ptr<BodyToDisplayObjectAdapter> viewAdapter,
                        std::optional<std::string> tag = std::nullopt);

  IVisibleUserData* asVisible() override { return this; }
  void dispose() override;
  // Both bases declare tag(); this one override answers for both from the base's stored value.
  const std::optional<std::string>& tag() const override { return PhysicsUserData::tag(); }
  const std::shared_ptr<BodyToDisplayObjectAdapter>& viewAdapter() const override { return _viewAdapter; }
  void setViewAdapter(std::shared_ptr<BodyToDisplayObjectAdapter> adapter) override {
    // Swaps the pointer without disposing the previous adapter.
    _viewAdapter = std::move(adapter);
  }

 private:
  std::shared_ptr<BodyToDisplayObjectAdapter> _viewAdapter;
};
