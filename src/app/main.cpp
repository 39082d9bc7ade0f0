#include <cstdio>

#include "core/logging/Logger.h"

int main(int, char**) {
  Logger::Log("kestrun: the game is not assembled yet");
  return 0;
}
