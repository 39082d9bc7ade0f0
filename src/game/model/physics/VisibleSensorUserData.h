/*
 * Combines a body's view adapter with a payload and contact callbacks in one record. The pose side
 * is reached through asVisible and the contact side through asSensor, both returning this same
 * object. After dispose the record still exists but has no adapter, payload or callbacks.
 */
#pragma once
#include "model/physics/ISensorUserData.h"
#include "model/physics/IVisibleUserData.h"
#include "model/physics/PhysicsUserData.h"

// A sensor (or car part) with a view and contact callbacks. The player's
// wheels carry the sensorId "trigger".
class VisibleSensorUserData : public PhysicsUserData, public ISensorUserData, public IVisibleUserData {
 public:
  // The adapter's id becomes the tag, so it should be named before it is passed in.
  VisibleSensorUserData(std::shared_ptr<BodyToDisplayObjectAdapter> viewAdapter, std::any data,
                        ContactCallback beginContact, ContactCallback endContact);

  // Forgets payload, view and callbacks.
  IVisibleUserData* asVisible() override { return this; }
  ISensorUserData* asSensor() override { return this; }
  void dispose() override;

  const std::optional<std::string>& tag() const override { return PhysicsUserData::tag(); }
  const std::any& data() const override { return _data; }
  const ContactCallback& onBeginContactCallback() const override { return _onBegin; }
  const ContactCallback& onEndContactCallback() const override { return _onEnd; }
  // Null after dispose or when none was given, so check before use.
  const std::shared_ptr<BodyToDisplayObjectAdapter>& viewAdapter() const override { return _viewAdapter; }
  void setViewAdapter(std::shared_ptr<BodyToDisplayObjectAdapter> adapter) override {
    _viewAdapter = std::move(adapter);
  }
  const std::optional<std::string>& sensorId() const { return _sensorId; }
  // Separate from tag(): setting it leaves the tag unchanged, and it stays unset until called.
  void setSensorId(std::optional<std::string> id) { _sensorId = std::move(id); }

 private:
  std::optional<std::string> _sensorId;
  std::any _data;
  std::shared_ptr<BodyToDisplayObjectAdapter> _viewAdapter;
  // Returned by reference, so a caller whose callback may dispose this record must copy it first.
  ContactCallback _onBegin;
  ContactCallback _onEnd;
};
