/*
 * Builds server messages from JSON, passes them to a MessageHandler and checks which callback ran
 * and what was logged. Callbacks write into vectors local to the test, so the log sink has to be
 * taken out again before they go.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "serverapi/MessageHandler.h"
#include "serverapi/ServerMessage.h"
#include "ui/BadgeInfoHandler.h"

using nlohmann::json;

// Server messages reach the handler of their type; a type without one is
// logged and still counts as processed; records that are no message are not read.
TEST(MessageHandlerTest, RoutesByTypeAndLogsTypesWithoutHandler) {
  // Incoming JSON is matched by these literal strings, so changing a constant would stop the
  // routing without any compile error.
  EXPECT_STREQ(MessageHandler::CHALLENGE_UPDATE, "mh_cu");
  EXPECT_STREQ(MessageHandler::MYTRACK_UPDATE, "mh_tu");
  EXPECT_STREQ(MessageHandler::NEMESIS_UPDATE, "mh_nu");
  EXPECT_STREQ(BadgeInfoHandler::CHALLENGE_UPDATE, MessageHandler::CHALLENGE_UPDATE);

  MessageHandler handler;
  std::vector<std::string> seen;
  handler.registerHandler(MessageHandler::MYTRACK_UPDATE,
                          [&](const ServerMessage& m) { seen.push_back(m.mtype + ":" + m.data.dump()); });
  auto track = ServerMessage::fromJson(json{{"mtype", "mh_tu"}, {"data", {{"level", 3}}}});
  ASSERT_TRUE(track);
  EXPECT_TRUE(handler.handleMessage(*track));
  EXPECT_EQ(seen, (std::vector<std::string>{R"(mh_tu:{"level":3})"}));

  std::vector<std::string> log;
  platform::setLogSink([&](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
  auto nemesis = ServerMessage::fromJson(json{{"mtype", "mh_nu"}});
  ASSERT_TRUE(nemesis);
  EXPECT_TRUE(nemesis->data.is_null());
  EXPECT_TRUE(handler.handleMessage(*nemesis));
  // The sink holds a reference to the local log, so it must not stay installed once this test
  // returns.
  platform::setLogSink(nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Error: No message handler for type mh_nu"), std::string::npos);
  EXPECT_EQ(seen.size(), 1u);

  // Registering a null callback removes the handler instead of storing an empty one that would
  // fail when called.
  handler.registerHandler(MessageHandler::MYTRACK_UPDATE, nullptr);
  EXPECT_FALSE(handler.hasHandler(MessageHandler::MYTRACK_UPDATE));
  // An object needs an mtype, and it must be a string: a number or a missing key yields no
  // message.
  for (const json& bad : {json(nullptr), json::array(), json{{"mtype", 4}}, json{{"data", 1}}})
    EXPECT_FALSE(ServerMessage::fromJson(bad).has_value()) << bad.dump();
  EXPECT_EQ(ServerMessage::fromJson(track->toJson())->data, track->data);
}
