#pragma once
#include <functional>
#include <memory>
#include <string>

class TutorialModel;

// Loads the tutorial file once and answers which sequences are finished or
// running.
class TutorialContext {
 public:
  static constexpr const char* TUTORIAL_FILE = "tutorial/tutorial.json";

  static void init();
  static TutorialContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~TutorialContext();

  // Reads the file from the application folder, builds the model and calls
  // back once. A file that cannot be read or parsed is logged as a crash
  // report and gives an empty model, so the warm-up still finishes.
  void loadTutorial(std::function<void()> finishedCallback);
  // Ends the running sequences and drops the model (their views hold pooled
  // clips, so this goes before the pools when the game is taken down).
  void unloadTutorial();
  bool isTutorialSequenceFinished(const std::string& id) const;
  bool hasTutorialSequenceRunning() const;
  bool hasTutorialSequenceRunningId(const std::string& id) const;
  TutorialModel* tutorialModel() const { return _model.get(); }

  // A new player is put in place (after the developer's "delete player" or
  // an account restore the process goes on with another player): the
  // sequences are built afresh for that player once the file was loaded.
  void playerAssigned(const std::string& playerId);

  // False on a development run started without the tutorial (scripted plays
  // of other screens): the file is not read and no sequence waits.
  static inline bool enabled = true;

 private:
  TutorialContext();
  static inline std::unique_ptr<TutorialContext> _instance;
  void build();
  std::unique_ptr<TutorialModel> _model;
  std::string _playerId;  // the player the sequences were built for
};
