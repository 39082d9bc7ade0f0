/*
 * Creates the single dispatcher on the first call and returns that same object afterwards.
 */
#include "ui/UIEventDispatcher.h"

UIEventDispatcher& UIEventDispatcher::Instance() {
  static UIEventDispatcher dispatcher;
  return dispatcher;
}
