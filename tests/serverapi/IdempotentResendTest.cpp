// The client's request layer against the local development server through a
// stand-in proxy that loses the first reply of a purchase: the client re-sends it
// after its time-out with the same idempotency key, and the purchase is charged
// once. Distinct requests that look alike each get a key of their own and all apply.
#ifdef KESTRUN_SERVER_EXE
#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "DevServerFixture.h"
#include "serverapi/LoginHandler.h"
#include "serverapi/RegistrationHandler.h"

using nlohmann::json;

namespace {

// Forwards every request to the server; the first reply to a path ending in
// `dropPath` is held until the client has given up on it, then thrown away.
class DroppingProxy {
 public:
  DroppingProxy(int serverPort, std::string dropPath) : upstream_(serverPort), dropPath_(std::move(dropPath)) {
    proxy_.Get("/ping", [this](const httplib::Request& req, httplib::Response& res) { forward(req, res); });
    proxy_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { forward(req, res); });
    port_ = proxy_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { proxy_.listen_after_bind(); });
  }
  ~DroppingProxy() {
    proxy_.stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  std::vector<std::string> keysFor(const std::string& suffix) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (auto& [path, key] : seen_)
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(key);
    return out;
  }
  int dropped() const { return dropped_; }

 private:
  void forward(const httplib::Request& req, httplib::Response& res) {
    httplib::Client up("127.0.0.1", upstream_);
    httplib::Headers headers;
    std::string key = req.get_header_value("Idempotency-Key");
    if (!key.empty()) headers.emplace("Idempotency-Key", key);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      seen_.emplace_back(req.path, key);
    }
    auto r = req.method == "GET" ? up.Get(req.path.c_str())
                                 : up.Post(req.path.c_str(), headers, req.body, "application/json");
    bool drop = req.path.size() >= dropPath_.size() &&
                req.path.compare(req.path.size() - dropPath_.size(), dropPath_.size(), dropPath_) == 0 &&
                dropped_.fetch_add(1) == 0;
    if (drop) {
      // The server has applied it; its reply is lost on the way back, after
      // a real network delay (the client's transfer waits for it in real time).
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.status = 502;
      return;
    }
    if (!r) {
      res.status = 502;
      return;
    }
    res.status = r->status;
    res.set_content(r->body, "application/json");
  }

  int upstream_;
  std::string dropPath_;
  httplib::Server proxy_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> seen_;
  std::atomic<int> dropped_{0};
};

}  // namespace

class IdempotentResendTest : public DevServerFixture {
 protected:
  void connectClient() override {
    proxy = std::make_unique<DroppingProxy>(port, "/buyitem");
    connectClientTo(proxy->port());
  }
  void TearDown() override {
    ServerAPI::destroyInstance();
    proxy.reset();
    DevServerFixture::TearDown();
  }
  // The player as the server holds it, asked directly.
  json serverPlayer() { return json::parse(game->playerOp(api->sessionId(), "get", R"({"clientversion":3})").body); }
  int stackOf(const json& player, const std::string& item) {
    for (const auto& e : player["inventory"])
      if (e["tid"] == item) return e["stack"];
    return 0;
  }
  bool call(const std::function<void(ServerAPI::Callback)>& send) {
    std::optional<json> reply;
    send([&](const json& r) { reply = r; });
    return pumpUntil([&] { return reply.has_value() && api->queueLength() == 0; }, 30000);
  }

  std::unique_ptr<DroppingProxy> proxy;
};

TEST_F(IdempotentResendTest, APurchaseWhoseReplyIsLostIsChargedOnceAndLookAlikesAllApply) {
  std::optional<bool> registered, loggedIn;
  RegistrationHandler registration;
  registration.registerNewPlayer([&](bool ok) { registered = ok; });
  ASSERT_TRUE(pumpUntil([&] { return registered.has_value() && api->queueLength() == 0; }, 30000));
  LoginHandler login;
  login.login([&](LoginHandler::Outcome o) { loggedIn = o == LoginHandler::Outcome::LoggedIn; });
  ASSERT_TRUE(pumpUntil([&] { return loggedIn.has_value() && api->queueLength() == 0; }, 30000));
  ASSERT_EQ(loggedIn, true);
  ASSERT_TRUE(call([&](ServerAPI::Callback cb) { api->cheat(std::move(cb)); }));

  json before = serverPlayer();
  // The purchase with a short time-out, so that the re-send comes soon.
  ASSERT_TRUE(call([&](ServerAPI::Callback cb) {
    api->doRequest(api->playerPath("buyitem"), json{{"itemid", "retry"}}, std::move(cb), nullptr, "POST", false, 800);
  }));
  EXPECT_EQ(proxy->dropped(), 2);  // the first reply lost, the re-send answered
  json after = serverPlayer();
  EXPECT_EQ(stackOf(after, "retry"), 1);
  double paid = before["resources"]["currencyA"].get<double>() - after["resources"]["currencyA"].get<double>();
  EXPECT_GT(paid, 0);
  auto keys = proxy->keysFor("/buyitem");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], keys[1]);
  ASSERT_EQ(keys[0].size(), 32u);
  for (char ch : keys[0]) EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')) << keys[0];

  // Two more purchases and two "consume" of the same item, back to back: all apply.
  ASSERT_TRUE(call([&](ServerAPI::Callback cb) { api->buyItem("retry", std::move(cb)); }));
  ASSERT_TRUE(call([&](ServerAPI::Callback cb) { api->buyItem("retry", std::move(cb)); }));
  ASSERT_TRUE(call([&](ServerAPI::Callback cb) { api->consumeItem("retry", std::move(cb)); }));
  ASSERT_TRUE(call([&](ServerAPI::Callback cb) { api->consumeItem("retry", std::move(cb)); }));
  json last = serverPlayer();
  EXPECT_EQ(stackOf(last, "retry"), 1);
  EXPECT_DOUBLE_EQ(after["resources"]["currencyA"].get<double>() - last["resources"]["currencyA"].get<double>(),
                   2 * paid);
  keys = proxy->keysFor("/buyitem");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_NE(keys[2], keys[1]);
  EXPECT_NE(keys[3], keys[2]);

  // Two videos watched back to back both count.
  int views = last["possible_store_adviews"];
  api->adwatch("premium");
  api->adwatch("premium");
  ASSERT_TRUE(pumpUntil([&] { return api->queueLength() == 0 && proxy->keysFor("/watch").size() == 2; }, 30000));
  ASSERT_TRUE(pumpUntil([&] { return serverPlayer()["possible_store_adviews"] == views - 2; }, 10000));
  EXPECT_TRUE(switches.empty());
}
#endif
