#pragma once
#include <functional>
#include <string>
#include <vector>

// Every seam the game leaves for its assembly, filled here and nowhere else:
// the hooks through which the game's parts reach screens, popups, the server
// client, the display layers, the object pools and the sound that they do not
// own. The parts offer what goes in (static operations of the classes that do
// the work); this class puts it in. The game's assembly installs them once
// before the start-up runs and empties them again when it takes the game
// down; the development client logs each seam that is still empty by name,
// so a missing one is seen at once.
class GameSeams {
 public:
  struct Seam {
    std::string name;
    bool filled = false;
    std::string comesWith;  // for an empty seam: the work that fills it
  };

  // Fills every seam. quitApplication ends the run (the close-app popup's
  // "yes").
  static void install(std::function<void()> quitApplication);
  // The groups of install, for fixtures that assemble only part of the game:
  // the server client's hooks (player reload, game-service link, model
  // events, the give-up switch), the popups (purchases, quests, ad reward,
  // boosts, lost connection, name input) and the pooled clips' way back to
  // their pools.
  static void installServerClient();
  static void installPopups();
  static void installPools();
  // Empties every seam and releases what install made.
  static void uninstall();

  // Each seam that can be read back and whether it is filled now (the model
  // events and the request handlers are set-only and not listed).
  static std::vector<Seam> seams();
  // Logs the seams still empty, one line each, and a count; answers how many.
  static int logEmptySeams();
};
