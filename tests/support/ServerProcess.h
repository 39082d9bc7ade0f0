#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "support/ChildProcess.h"

namespace testsupport {

// The development server's executable on a port, its data in dataDir,
// password hashing at its cheapest. Null (with the log in why) when it did
// not say it listens within 20 s of real time.
std::unique_ptr<ChildProcess> startServerProcess(const std::filesystem::path& dataDir, int port,
                                                 const std::string& logFile, std::string* why = nullptr);

}  // namespace testsupport
