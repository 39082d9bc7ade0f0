// Small pieces checked directly: flags, money with fill-up, text checks, levels.
#include <gtest/gtest.h>

#include "GameLogic.h"
#include "Money.h"
#include "ServerConfig.h"
#include "Validation.h"

using devserver::json;
using devserver::Money;

TEST(ServerFlags, DefaultsAndEveryFlag) {
    devserver::ServerConfig c;
    std::string err;
    // Only --data is given, so the checks that follow pin what these fields hold when their flags
    // are left out.
    ASSERT_TRUE(devserver::parseServerArgs({"--data", "/tmp/x"}, c, err)) << err;
    EXPECT_EQ(c.host, "127.0.0.1");
    EXPECT_EQ(c.port, 8030);
    EXPECT_TRUE(c.devMode);
    EXPECT_EQ(c.registrationPassword, "muvo");
    EXPECT_EQ(c.seedDir, KESTRUN_SERVER_SEED_DIR);
    EXPECT_EQ(c.hashCost.opsLimit, devserver::HashCost::interactive().opsLimit);
    // A fresh config, so that no value left by the first parse can pass for one set by a flag
    // here.
    devserver::ServerConfig d;
    // Flags with and without a value are mixed on purpose. --no-dev-mode stands right before
    // --registration-password: if it took a value, it would swallow that flag and leave "abcd" as
    // a stray argument.
    ASSERT_TRUE(devserver::parseServerArgs({"--data",
                                            "/tmp/x",
                                            "--host",
                                            "0.0.0.0",
                                            "--port",
                                            "9000",
                                            "--seed",
                                            "/s",
                                            "--no-dev-mode",
                                            "--registration-password",
                                            "abcd",
                                            "--hash-cost",
                                            "min",
                                            "--reply-hours",
                                            "48",
                                            "--game-service-key",
                                            "k2",
                                            "--request-deadline",
                                            "3",
                                            "--idle-timeout",
                                            "7",
                                            "--threads",
                                            "4",
                                            "--full-sync",
                                            "--log-requests"},
                                           d, err))
        << err;
    EXPECT_EQ(d.port, 9000);
    EXPECT_FALSE(d.devMode);
    EXPECT_EQ(d.registrationPassword, "abcd");
    EXPECT_EQ(d.hashCost.opsLimit, devserver::HashCost::minimal().opsLimit);
    EXPECT_EQ(d.replyKeepHours, 48);
    EXPECT_EQ(d.gameServiceKey, "k2");
    EXPECT_EQ(d.requestDeadlineSec, 3);
    EXPECT_EQ(d.idleConnectionSec, 7);
    // Each list has to be refused. In order: no data folder, a port that is not a number, a flag
    // without its value, an unknown flag, a port above 65535, and reply hours of 1, where 48 was
    // accepted above.
    for (auto args : std::vector<std::vector<std::string>>{{},
                                                           {"--port", "x", "--data", "/d"},
                                                           {"--data"},
                                                           {"--data", "/d", "--bogus"},
                                                           {"--data", "/d", "--port", "70000"},
                                                           {"--data", "/d", "--reply-hours", "1"}}) {
        devserver::ServerConfig e;
        EXPECT_FALSE(devserver::parseServerArgs(args, e, err));
        EXPECT_FALSE(err.empty());
    }
}

TEST(ServerMoney, ShortfallsAreFilledUpWithPremiumAtTheRulesRates) {
    // One premium stands for 100 currencyA or 10 currencyB. What is missing is divided by its rate
    // and rounded up, so a started unit costs a whole premium.
    json rules = {{"resourceforpremium", {{"currencyA", 100}, {"currencyB", 10}, {"premium", 0}}}};
    // In the rows where ok is false, after equals held: a refused charge must not take a part of
    // the price.
    struct Case {
        Money held, price;
        bool ok;
        Money after;
    };
    // The third row is the exact fit: 250 currencyA are short, ceil(250 / 100) = 3, plus the 2
    // premium of the price makes 5, which is all that is held. One premium less, as in the second
    // row, and the charge fails.
    const Case cases[] = {
        {{500, 0, 3}, {300, 0, 0}, true, {200, 0, 3}},
        {{50, 0, 4}, {300, 0, 2}, false, {50, 0, 4}},  // needs 3 + 2 premium
        {{50, 0, 5}, {300, 0, 2}, true, {0, 0, 0}},
        {{0, 5, 2}, {0, 21, 0}, true, {0, 0, 0}},  // 16 B short: ceil(1.6) = 2
        {{0, 0, 5}, {0, 0, 8}, false, {0, 0, 5}},  // premium itself cannot be filled up
    };
    for (const auto& c : cases) {
        // charge changes the money it is given, so it works on a copy and the row stays intact for
        // the comparison.
        Money m = c.held;
        EXPECT_EQ(devserver::charge(m, c.price, rules), c.ok);
        EXPECT_EQ(m.toJson(), c.after.toJson());
    }
    // 250 currencyA round up to 3 premium, plus the 3 held makes 6.
    EXPECT_EQ(devserver::inPremium(Money{250, 0, 3}, rules), 6);
}

TEST(ServerText, LengthsAndControlCharacters) {
    EXPECT_EQ(devserver::utf16Length("abc"), 3u);
    EXPECT_EQ(devserver::utf16Length("\xC3\xA4"), 1u);
    // Four UTF-8 bytes encode one character beyond U+FFFF, which UTF-16 writes as a surrogate
    // pair, hence two units.
    EXPECT_EQ(devserver::utf16Length("\xF0\x9F\x9A\x97"), 2u);
    // The literal is split after \x01 because a hex escape takes in all hex digits that follow,
    // and "b" is one. The control character turns into a blank, while the blanks and the newline
    // at the ends are dropped.
    EXPECT_EQ(devserver::cleanText("  a\x01"
                                   "b\n "),
              "a b");
    EXPECT_EQ(devserver::cleanText("x\xC2\x85y"), "x y");  // C1 control
    EXPECT_TRUE(devserver::isSafeId("part_1-a.b"));
    EXPECT_FALSE(devserver::isSafeId("a/b"));
    EXPECT_FALSE(devserver::isSafeId(""));
}

TEST(ServerLevels, TheClientsFormula) {
    // Level n starts at 25 * n * (n + 1) points: 50, 150, 300, 500, 750. The pairs 49/50 and
    // 149/150 show that the threshold itself already belongs to the higher level.
    const std::pair<double, int> cases[] = {{0, 0}, {49, 0}, {50, 1}, {149, 1}, {150, 2}, {300, 3}, {500, 4}, {750, 5}};
    for (auto [xp, level] : cases) EXPECT_EQ(devserver::levelForXp(xp), level) << xp;
}
