/*
 * Builds a recording by appending steps in array order and writes it out by following the next
 * links from the head. The vector owns the steps and the links are plain pointers to them, so both
 * must describe the same order.
 */
#include "ghostcar/GhostCarStepList.h"

#include "model/ModelJson.h"

using json = nlohmann::json;

GhostCarStepList::GhostCarStepList(const json* data) {
  if (data == nullptr) return;
  if (const json* steps = ModelJson::readArray(*data, "steps"))
    for (const auto& e : *steps) append(std::make_unique<GhostCarStep>(&e));
  if (const json* cbm = ModelJson::find(data, "cbm")) car_ = CarDefinition::fromObject(cbm);
}

GhostCarStepList::~GhostCarStepList() = default;

GhostCarStep* GhostCarStepList::append(std::unique_ptr<GhostCarStep> step) {
  // Read before the push, because last() would afterwards return the new step and link it to
  // itself.
  GhostCarStep* tail = last();
  step->setNext(nullptr);
  step->setBefore(tail);
  if (tail) tail->setNext(step.get());
  steps_.push_back(std::move(step));
  return steps_.back().get();
}

json GhostCarStepList::getAsObject() const {
  json out = json::object();
  if (head() == nullptr) return out;
  json steps = json::array();
  for (const GhostCarStep* s = head(); s != nullptr; s = s->next()) steps.push_back(s->getAsObject());
  out["steps"] = std::move(steps);
  if (car_) out["cbm"] = car_->toObject();
  return out;
}

void GhostCarStepList::dispose() {
  for (auto& s : steps_) s->dispose();
  steps_.clear();
}
