/*
 * Launches the server executable and hands it over only once its output contains "listening", so a
 * caller need not poll for readiness.
 */
#include "support/ServerProcess.h"

#include "support/GameLaunch.h"

namespace testsupport {

std::unique_ptr<ChildProcess> startServerProcess(const std::filesystem::path& dataDir, int port,
                                                 const std::string& logFile, std::string* why) {
  auto server =
      std::make_unique<ChildProcess>(std::vector<std::string>{serverExecutable(), "--data", dataDir.string(), "--port",
                                                              std::to_string(port), "--hash-cost", "min"},
                                     logFile);
  if (server->waitForOutput("listening", std::chrono::seconds(20))) return server;
  // The output is copied here because returning null destroys the process object that holds it.
  if (why) *why = server->output();
  return nullptr;
}

}  // namespace testsupport
