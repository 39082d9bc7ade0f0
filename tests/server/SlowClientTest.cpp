// Idle sockets, clients that trickle their headers one line at a time and bodies
// that never arrive whole: none of them keeps the others from being served, and the
// server closes each once its deadline has passed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "RawConnection.h"
#include "ServerHarness.h"

using servertest::json;
using servertest::RawConnection;
using servertest::ServerHarness;

TEST(ServerSlowClients, StalledSocketsNeitherBlockOthersNorStayForever) {
    ServerHarness s("slow", true, [](devserver::ServerConfig& c) {
        c.requestDeadlineSec = 2;
        c.idleConnectionSec = 3;
        c.threads = 2;
    });
    std::string sid = s.newPlayer();
    std::vector<std::unique_ptr<RawConnection>> idle, trickling, halfBody;
    for (int i = 0; i < 40; ++i) idle.push_back(std::make_unique<RawConnection>(s.port()));
    for (int i = 0; i < 20; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(s.port()));
        trickling.back()->send("POST /player/" + sid + "/get HTTP/1.1\r\n");
    }
    for (int i = 0; i < 10; ++i) {
        halfBody.push_back(std::make_unique<RawConnection>(s.port()));
        halfBody.back()->send("POST /player/" + sid +
                              "/get HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"clientversion\"");
    }
    for (auto* group : {&idle, &trickling, &halfBody})
        for (auto& c : *group) ASSERT_TRUE(c->connected());

    // Meanwhile everybody else is served.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(s.get("/ping").status, 200) << i;
        ASSERT_TRUE(s.op(sid, "get").good()) << i;
    }

    // The tricklers keep sending a header line now and then; the server ends them all.
    auto allClosed = [](std::vector<std::unique_ptr<RawConnection>>& group) {
        for (auto& c : group)
            if (!c->closedByPeer(0)) return false;
        return true;
    };
    bool closed = false;
    for (int round = 0; round < 100 && !closed; ++round) {
        for (auto& c : trickling) c->send("X-Slow: " + std::to_string(round) + "\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        closed = allClosed(trickling);
    }
    EXPECT_TRUE(closed) << "a trickling client was never closed";
    for (int round = 0; round < 50 && !(allClosed(idle) && allClosed(halfBody)); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(allClosed(idle));
    EXPECT_TRUE(allClosed(halfBody));
    EXPECT_EQ(s.get("/ping").status, 200);
}
