/*
 * Walks a recording from its head and returns the text of the first failure, or an empty string
 * when it passes. One check covers all that playback needs, the other just the numbers in the
 * samples. Both count steps from 0, so the index in a message is the position in the list.
 */
#include "ghostcar/GhostRecordingCheck.h"

#include <cmath>

#include "ghostcar/GhostCarStep.h"
#include "ghostcar/GhostCarStepList.h"
#include "model/car/CarDefinition.h"

namespace {
bool finiteSample(const GhostCarStepData& d) {
  return std::isfinite(d.x()) && std::isfinite(d.y()) && std::isfinite(d.r()) && std::isfinite(d.rv());
}
}  // namespace

std::string GhostRecordingCheck::problem(const GhostCarStepList* list) {
  if (!list || !list->head()) return "no steps";
  const auto& car = list->carDefinition();
  if (!car || !car->isValid()) return "no valid car";
  // Tested before the walk, so an oversized recording is turned down without visiting its steps.
  if (list->stepCount() > MAX_STEPS) return "too many steps (" + std::to_string(list->stepCount()) + ")";
  const std::size_t tires = car->tires().size();
  std::size_t index = 0;
  for (const GhostCarStep* s = list->head(); s; s = s->next(), ++index) {
    if (s->tires().size() != tires) {
      return "step " + std::to_string(index) + " has " + std::to_string(s->tires().size()) + " wheel samples for " +
             std::to_string(tires) + " tires";
    }
    if (!finiteSample(s->body())) return "step " + std::to_string(index) + " has a non-finite body sample";
    for (const auto& t : s->tires()) {
      if (!finiteSample(t)) return "step " + std::to_string(index) + " has a non-finite wheel sample";
    }
    // The head may lack a time; each later step needs one.
    if (s != list->head() && !std::isfinite(s->rTimestamp())) {
      return "step " + std::to_string(index) + " has no time";
    }
  }
  return {};
}

// Looks at neither the car, the times nor the length, so a list without steps passes here although
// problem() rejects it.
std::string GhostRecordingCheck::nonFiniteSample(const GhostCarStepList& list) {
  std::size_t index = 0;
  for (const GhostCarStep* s = list.head(); s; s = s->next(), ++index) {
    if (!finiteSample(s->body())) return "step " + std::to_string(index) + " has a non-finite body sample";
    for (const auto& t : s->tires()) {
      if (!finiteSample(t)) return "step " + std::to_string(index) + " has a non-finite wheel sample";
    }
  }
  return {};
}
