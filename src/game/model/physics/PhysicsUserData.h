#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class b2Body;
class PhysicsUserData;
class IVisibleUserData;
class ISensorUserData;

// A contact callback: (own record, other record or nullptr, other body, own body).
using ContactCallback =
    std::function<void(PhysicsUserData* own, PhysicsUserData* other, b2Body* otherBody, b2Body* ownBody)>;

// The record on a game body: what the body is and, in subclasses, which view
// mirrors it and whom its contacts call.
class PhysicsUserData {
 public:
  static constexpr const char* SENSOR_DATA = "phys_sensor";
  static constexpr const char* VIEW_DATA = "phys_gadget";
  static constexpr const char* CAR_DATA = "phys_car";
  static constexpr const char* TRACK_DATA = "phys_track";

  explicit PhysicsUserData(std::string type);
  virtual ~PhysicsUserData() = default;
  PhysicsUserData(const PhysicsUserData&) = delete;
  PhysicsUserData& operator=(const PhysicsUserData&) = delete;

  virtual void dispose();
  // The record's view side and contact side, or nullptr (cheaper than a cast
  // in the per-step pose copy).
  virtual IVisibleUserData* asVisible() { return nullptr; }
  virtual ISensorUserData* asSensor() { return nullptr; }

  int32_t id() const { return _id; }
  const std::string& type() const { return _type; }
  virtual const std::optional<std::string>& tag() const { return _tag; }
  void setTag(std::optional<std::string> tag) { _tag = std::move(tag); }

 private:
  static int32_t s_nextId;  // process-wide, never reset
  int32_t _id;
  std::string _type;
  std::optional<std::string> _tag;
};
