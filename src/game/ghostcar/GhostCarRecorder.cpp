/*
 * Samples the car's body and tires at intervals into a step list that can be exported as JSON.
 * startRecording opens the list with an untimed head, update appends steps as time passes, and
 * recordStep adds one on demand. Before startRecording and after dispose there is no list, so
 * updates do nothing and the record is an empty object.
 */
#include "ghostcar/GhostCarRecorder.h"

#include "ghostcar/GhostCarStep.h"
#include "model/car/CarModel.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"

namespace {
GhostCarStepData sampleOf(const BodyToDisplayObjectAdapter& a) {
  return GhostCarStepData(a.positionPX().x, a.positionPX().y, a.rotation(), a.rotationVel().value_or(0.0));
}
}  // namespace

GhostCarRecorder::GhostCarRecorder(CarModel& carModel) : _car(&carModel) {}

std::unique_ptr<GhostCarStep> GhostCarRecorder::sample() const {
  auto step = std::make_unique<GhostCarStep>();
  if (!_car) return step;
  if (const auto& body = _car->bodyAdapter()) step->setBody(sampleOf(*body));
  std::vector<GhostCarStepData> tires;
  for (const auto& a : _car->tireAdapters()) {
    if (a) tires.push_back(sampleOf(*a));
  }
  step->setTires(std::move(tires));
  return step;
}

void GhostCarRecorder::startRecording(double recIntervalInSeconds) {
  // A second start while recording is ignored, keeping the steps so far.
  if (_list) return;
  _list = std::make_unique<GhostCarStepList>();
  if (_car) _list->setCarDefinition(_car->carDefinition());
  _list->append(sample());  // the head carries no time
  _interval = recIntervalInSeconds;
  _accumulator = 0.0;
  _clock = 0.0;
}

void GhostCarRecorder::update(double timedelta) {
  if (!_list) return;
  _accumulator += timedelta;
  _clock += timedelta;
  if (_accumulator < _interval) return;
  // Keeps the remainder: at interval 0.1 with updates of 0.04, the third reaches 0.12, records at
  // clock 0.12 and carries 0.02 over.
  _accumulator -= _interval;
  recordStep();
}

void GhostCarRecorder::recordStep() {
  if (!_list) return;
  auto step = sample();
  step->setRTimestamp(_clock);
  _list->append(std::move(step));
}

nlohmann::json GhostCarRecorder::getRecordAsObject() const {
  return _list ? _list->getAsObject() : nlohmann::json::object();
}

void GhostCarRecorder::dispose() {
  if (_list) _list->dispose();
  _list.reset();
  _car = nullptr;
}
