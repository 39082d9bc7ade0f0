#pragma once
#include <functional>
#include <string>
#include <vector>

// Every seam the game leaves for its assembly, filled in one place: the
// hooks through which the game's parts reach screens, the server client, the
// display layers and the sound that they do not own. Main installs them once
// before the start-up runs; the development client then logs each seam that
// is still empty by name, so a missing one is seen at once.
class GameSeams {
 public:
  struct Seam {
    std::string name;
    bool filled = false;
    std::string comesWith;  // for an empty seam: the work that fills it
  };

  // Fills every seam the game can fill today. quitApplication ends the run
  // (the close-app popup's "yes").
  static void install(std::function<void()> quitApplication);
  // Each seam and whether it is filled now.
  static std::vector<Seam> seams();
  // Logs the seams still empty, one line each, and a count; answers how many.
  static int logEmptySeams();
};
