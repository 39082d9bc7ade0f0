#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class Sound;
}

// Loads queued sound files one at a time. A file that fails is left out;
// loading goes on and ends normally.
class SoundFileLoader {
 public:
  using SoundMap = std::map<std::string, std::shared_ptr<platform::Sound>>;
  ~SoundFileLoader();
  void addFile(const std::string& id, const std::string& path);  // the same id again replaces its path
  void startLoading(std::function<void(const SoundMap&)> onFinished);
  void dispose();

 private:
  void loadNext();
  std::map<std::string, std::string> _queue;
  std::string _current;
  SoundMap _loaded;
  std::function<void(const SoundMap&)> _onFinished;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
