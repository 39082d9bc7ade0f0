// The server's checks of what a client sends: the input is an operation name,
// a line break and the request body. The body goes through the body reader
// and, for a known operation, through that operation on a server of its own
// (the development seed, one registered player), as the HTTP front hands it
// over; the request line's and the encoding's checks see the same bytes.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "FuzzInput.h"
#include "GameServer.h"
#include "RequestChecks.h"
#include "Validation.h"

namespace {

struct Server {
  std::filesystem::path dir;
  std::unique_ptr<devserver::GameServer> game;
  std::string session;

  Server() {
    dir = std::filesystem::temp_directory_path() / ("kestrun-fuzz-server-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    devserver::ServerConfig config;
    config.dataDir = dir.string();
    config.hashCost = devserver::HashCost::minimal();
    game = std::make_unique<devserver::GameServer>(config);
    const devserver::Reply reg = game->registerAccount(R"({"password":"muvo"})");
    const std::string password = nlohmann::json::parse(reg.body).value("password", "");
    const devserver::Reply login = game->login(nlohmann::json{{"password", password}}.dump());
    session = nlohmann::json::parse(login.body).value("sessionid", "");
  }
  ~Server() {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Server& server() {
  static Server s;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzinput::quietLog();
  Server& s = server();
  const std::string_view in = fuzzinput::text(data, size);
  const std::size_t newline = in.find('\n');
  const std::string op(in.substr(0, std::min(newline, in.size())));
  const std::string body(newline == std::string_view::npos ? std::string_view() : in.substr(newline + 1));

  (void)devserver::targetHasControlByte(in);
  (void)devserver::encodingRefusal({op}, body);
  try {
    const devserver::json parsed = devserver::parseBody(body);
    for (const auto& [key, value] : parsed.items()) {
      (void)value;
      try {
        (void)devserver::getText(parsed, key.c_str(), 1, 140);
      } catch (const devserver::ApiError&) {}
      try {
        (void)devserver::getInt(parsed, key.c_str(), -1000000, 1000000);
      } catch (const devserver::ApiError&) {}
      try {
        (void)devserver::getLang(parsed, key.c_str());
      } catch (const devserver::ApiError&) {}
    }
  } catch (const devserver::ApiError&) {}
  // Operations that end the session or stop the process have nothing more to check here.
  if (op == "disconnectplayer") return 0;
  if (op == "register") {
    (void)s.game->registerAccount(body);
  } else if (op == "login") {
    (void)s.game->login(body);
  } else if (op == "watch") {
    (void)s.game->watch(body);
  } else if (op == "leaderboard") {
    (void)s.game->leaderboard(body);
  } else if (s.game->hasOp(op)) {
    (void)s.game->playerOp(s.session, op, body);
  }
  return 0;
}
