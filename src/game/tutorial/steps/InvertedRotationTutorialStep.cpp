/*
 * Wraps the rotation try-out in a temporary toggle of the global GameContext::INVERTED_ROTATION.
 * _flipped records that a toggle is owed back, so onDone(), dispose() and the destructor can each
 * call flipBack() and only the first has an effect.
 */
#include "tutorial/steps/InvertedRotationTutorialStep.h"

#include "context/GameContext.h"

InvertedRotationTutorialStep::~InvertedRotationTutorialStep() { flipBack(); }

bool InvertedRotationTutorialStep::execute(bool beforeSuccess) {
  // Skipped at once outside a race: the sense stays as it was.
  if (!canRun()) return RotationTutorialStep::execute(beforeSuccess);
  GameContext::INVERTED_ROTATION = !GameContext::INVERTED_ROTATION;
  _flipped = true;
  return RotationTutorialStep::execute(beforeSuccess);
}

void InvertedRotationTutorialStep::flipBack() {
  if (!_flipped) return;
  _flipped = false;
  GameContext::INVERTED_ROTATION = !GameContext::INVERTED_ROTATION;
}

void InvertedRotationTutorialStep::onDone() {
  // Restored before the base reports the end, so the finish callback already sees the player's own
  // setting.
  flipBack();
  RotationTutorialStep::onDone();
}

void InvertedRotationTutorialStep::dispose() {
  flipBack();
  RotationTutorialStep::dispose();
}
