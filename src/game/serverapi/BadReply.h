#pragma once
#include <stdexcept>
#include <string>

// Thrown while a server reply is handled when the reply cannot be taken
// (over a bound the game's rules set). The request counts it as a failed try.
class BadReply : public std::runtime_error {
 public:
  explicit BadReply(const std::string& what) : std::runtime_error(what) {}
};
