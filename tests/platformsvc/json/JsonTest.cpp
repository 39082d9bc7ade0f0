/*
 * Pins down a JSON writer that must not throw and a JSON reader that reports failure in its
 * result. The writer turns values that JSON cannot hold into null. The reader has a strict entry,
 * parse, a lenient one for stored records, parseRecord, and recordText, which takes a single text
 * field out of a damaged record; the typed getters then work on a parsed value with a key and a
 * default. Larger sets of inputs are tables walked in a loop, with SCOPED_TRACE identifying the
 * failing row. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/json/JsonRead.h"
#include "platform/json/JsonWriter.h"

using nlohmann::json;
using platform::JsonRead;
using platform::JsonWriter;

TEST(JsonWriter, NonFiniteNumbersBecomeNullAtAnyDepth) {
  json j = {{"a", std::nan("")},
            {"b", std::numeric_limits<double>::infinity()},
            {"c", json::array({1.5, -std::numeric_limits<double>::infinity()})},
            {"d", {{"e", std::nan("")}, {"f", 2}}}};
  // nlohmann::json keeps object keys sorted, so the output can be compared as one exact string.
  EXPECT_EQ(JsonWriter::dump(j), R"({"a":null,"b":null,"c":[1.5,null],"d":{"e":null,"f":2}})");
  // The value itself is checked here, not its text: the nested NaN has become a real null node
  // while its neighbour 2 is untouched.
  json s = JsonWriter::sanitised(j);
  EXPECT_TRUE(s["a"].is_null());
  EXPECT_TRUE(s["d"]["e"].is_null());
  EXPECT_EQ(s["d"]["f"], 2);
}

TEST(JsonWriter, BadUtf8DoesNotThrow) {
  json j = {{"name", std::string("ab\xff")}};
  std::string out;
  // By default nlohmann's own dump throws on text that is not valid UTF-8, so the writer has to
  // handle this itself.
  EXPECT_NO_THROW(out = JsonWriter::dump(j));
  // The single byte FF comes out as U+FFFD, which is EF BF BD in UTF-8, and the "ab" before it is
  // kept.
  EXPECT_EQ(out, "{\"name\":\"ab\xEF\xBF\xBD\"}");
}

TEST(JsonRead, ParseReportsErrorsInsteadOfThrowing) {
  auto good = JsonRead::parse(R"({"x": 1})");
  EXPECT_TRUE(good.ok);
  EXPECT_EQ(good.value["x"], 1);
  EXPECT_TRUE(good.error.empty());
  // The texts fail at different points: no input, an unclosed object, a missing value, an unclosed
  // array and a literal cut short.
  for (const char* bad : {"", "{", "{\"x\": }", "[1,2", "nul"}) {
    SCOPED_TRACE(bad);
    auto r = JsonRead::parse(bad);
    EXPECT_FALSE(r.ok);
    // A failed parse must leave a plain null. The discarded value that nlohmann returns when
    // exceptions are off would not pass is_null().
    EXPECT_TRUE(r.value.is_null());
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(JsonRead, TheWholeTextMustParseSoANulByteFailsIt) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes. As a plain C string "123\0garbage" would shrink to "123" and
  // parse. The last two rows are valid by grammar, but their numbers overflow a double, which
  // fails the strict parse too.
  for (const std::string& bad :
       {"123\0"s, "123\0garbage"s, "{\"a\":1}\0{\"b\":2}"s, "\0"s, "[1,\0 2]"s, "1e999"s, "{\"since\": -1e999}"s}) {
    SCOPED_TRACE(bad.size());
    auto r = JsonRead::parse(bad);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.value.is_null());
    EXPECT_FALSE(r.error.empty());
  }
  // An escaped NUL inside text is fine.
  auto ok = JsonRead::parse(R"({"s":"a\u0000b"})");
  ASSERT_TRUE(ok.ok);
  // The expected text has three characters; without the s suffix the comparison would stop at "a".
  EXPECT_EQ(ok.value["s"].get<std::string>(), "a\0b"s);
}

// Nesting past the bound is refused before a value is built, however deep:
// a million brackets would otherwise overflow the stack of whatever copies
// the value. The refusal quotes nothing of the text.
TEST(JsonRead, NestingDeeperThanTheBoundIsRefused) {
  // Builds depth openers, the inner text and depth closers. With depth 2, '{' and "1" it gives
  // {"k":{"k":1}}.
  auto nested = [](int depth, char open, const std::string& inner, char close) {
    std::string t;
    for (int i = 0; i < depth; ++i) t += open == '{' ? std::string("{\"k\":") : std::string(1, open);
    t += inner;
    t += std::string(static_cast<std::size_t>(depth), close);
    return t;
  };
  struct Case {
    std::string text;
    bool ok;
  };
  // The bound itself is allowed and one level more is not. Objects and arrays count together: with
  // the bound at 64, 63 objects around "[]" make 64 levels and pass, while 64 objects around it
  // make 65 and fail. The long rows show that depth is also counted below other values and past
  // brackets inside text.
  const Case cases[] = {
      {nested(JsonRead::MAX_DEPTH, '[', "1", ']'), true},
      {nested(JsonRead::MAX_DEPTH, '{', "1", '}'), true},
      {nested(JsonRead::MAX_DEPTH + 1, '[', "1", ']'), false},
      {nested(JsonRead::MAX_DEPTH + 1, '{', "1", '}'), false},
      {nested(JsonRead::MAX_DEPTH - 1, '{', "[]", '}'), true},
      {nested(JsonRead::MAX_DEPTH, '{', "[]", '}'), false},
      {R"({"items":[{"tid":"a","junk":)" + nested(1000000, '[', "", ']') + "}]}", false},
      {"[" + std::string(100000, '[') + "\"a[[[\"" + std::string(100000, ']') + "]", false},
      // Brackets inside text are no nesting.
      {"[\"" + std::string(1000, '[') + "\"]", true},
  };
  for (const Case& c : cases) {
    // Some of these texts run to a million brackets or more, so the trace shows just the first 40
    // characters and the size.
    SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + " bytes)");
    auto r = JsonRead::parse(c.text);
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok) continue;
    EXPECT_TRUE(r.value.is_null());
    EXPECT_EQ(r.error, "nested deeper than 64 levels");
    EXPECT_FALSE(r.errorQuotesText);
  }
  auto syntax = JsonRead::parse("{not json");
  // A syntax error does set the flag, so callers can tell a message that carries input text from
  // one that does not.
  EXPECT_TRUE(syntax.errorQuotesText);
}

// A record read back from the device is taken as far as it is sound.
TEST(JsonRead, ARecordIsReadAsFarAsItIsSound) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    bool ok;
    json value;
  };
  // What parseRecord forgives: NUL bytes at the end, also after a newline, and numbers too large
  // for a double, which become null. 1e-999 underflows to 0.0, and the same characters inside a
  // string stay as they are, even after an escaped quote. Other text after a NUL, a NUL at the
  // start and an unclosed object still fail. The last row succeeds with a null value, so null
  // alone does not mean failure; ok has to be checked.
  const Case cases[] = {
      {"{\"pw\":\"s\"}\0\0\0"s, true, {{"pw", "s"}}},
      {"{\"pw\":\"s\"}\n\0"s, true, {{"pw", "s"}}},
      {R"({"pw":"s","since":1e999})", true, {{"pw", "s"}, {"since", nullptr}}},
      {R"({"since":-1E+999,"pw":"s"})", true, {{"pw", "s"}, {"since", nullptr}}},
      {R"({"pw":"s","n":[1e400,2,1e-999,"1e999"]})", true, {{"pw", "s"}, {"n", {nullptr, 2, 0.0, "1e999"}}}},
      {R"({"pw":"a\"1e999"})", true, {{"pw", "a\"1e999"}}},
      {"{\"pw\":\"s\"}\0junk"s, false, nullptr},
      {"\0{\"pw\":\"s\"}"s, false, nullptr},
      {"{\"pw\":\"s\""s, false, nullptr},
      {"1e999", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    auto r = JsonRead::parseRecord(c.text);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.value, c.value);
  }
}

// A record damaged after a value still yields that value: read from its
// start up to its first fault, whatever follows.
TEST(JsonRead, ARecordsTextBeforeItsFirstFaultIsRead) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::optional<std::string> pw;
  };
  // A field counts once its value is complete: {"pw":"s" yields "s", but {"pw":"s without the
  // closing quote yields nothing. A repeated key gives the later value, and an overflowing number
  // is not a fault. A fault ahead of the field hides it, as in the row with "tru" first. Just a
  // string directly in the outermost object qualifies, so a nested "pw", an array or the number 7
  // gives no value.
  const Case cases[] = {
      {R"({"pw":"s"})", "s"},
      {"{\"pw\":\"s\"}\0junk"s, "s"},
      {"{\"pw\":\"s\"}\x01\xff{\"pw\":\"t\"}"s, "s"},
      {R"({"pw":"s"}})", "s"},
      {R"({"pw":"s"} trailing words)", "s"},
      {R"({"pw":"s")", "s"},
      {R"({"pw":"s",)", "s"},
      {R"({"pw":"s","since":17)", "s"},
      {R"({"pw":"s","since":1e999,"more":[1,)", "s"},
      {R"({"a":{"b":[1,2]},"pw":"s","c":tru)", "s"},
      {R"({"pw":"s","pw":"t")", "t"},
      {R"({"pw":"s)", std::nullopt},
      {R"({"pw":)", std::nullopt},
      {R"({"pw")", std::nullopt},
      {R"({"x":tru,"pw":"s"})", std::nullopt},
      {"\0{\"pw\":\"s\"}"s, std::nullopt},
      {R"({"inner":{"pw":"s"})", std::nullopt},
      {R"(["pw","s"])", std::nullopt},
      {R"({"pw":["s"]})", std::nullopt},
      {R"({"pw":7})", std::nullopt},
      {"", std::nullopt},
      {std::string(100000, '[') + R"({"pw":"s"})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(JsonRead::recordText(c.text, "pw"), c.pw);
  }
}

TEST(JsonRead, IntegerAndNumberReaders) {
  json j = json::parse(R"({"i": 7, "f": 7.9, "neg": -7.9, "n": null, "s": "12", "sf": "2.5",
    "word": "abc", "b": true, "big": 1e30, "id": 9007199254740993, "o": {}})");
  struct Case {
    const char* key;
    int asInt;
    double asNumber;
  };
  // Integers are cut toward zero, so 7.9 gives 7 and -7.9 gives -7. Numeric text is converted,
  // "2.5" giving 2 or 2.5, while true, null, objects and other words give the default -1. 1e30
  // does not fit an int and is held at the largest one.
  const Case cases[] = {
      {"i", 7, 7},
      {"f", 7, 7.9},
      {"neg", -7, -7.9},
      {"n", -1, -1},
      {"s", 12, 12},
      {"sf", 2, 2.5},
      {"word", -1, -1},
      {"b", -1, -1},
      {"missing", -1, -1},
      {"o", -1, -1},
      {"big", std::numeric_limits<int>::max(), 1e30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(JsonRead::getInt(j, c.key, -1), c.asInt);
    EXPECT_DOUBLE_EQ(JsonRead::getNumber(j, c.key, -1), c.asNumber);
  }
  // This is 2^53 + 1, which a double cannot hold; a reader going through double would return a
  // number ending in 992.
  EXPECT_EQ(JsonRead::getInt64(j, "id"), 9007199254740993LL);
  EXPECT_EQ(JsonRead::getInt(json::array({1}), "i", 5), 5);  // not an object
}

TEST(JsonRead, FlagTruthiness) {
  json j = json::parse(R"({"t": true, "f": false, "one": 1, "zero": 0, "half": 0.5,
    "text": "no", "empty": "", "obj": {}, "arr": [], "n": null})");
  struct Case {
    const char* key;
    bool expected;
  };
  // Numbers are true unless zero and text is true unless empty, so even "no" counts as true.
  // Objects and arrays are true although empty.
  const Case cases[] = {{"t", true},    {"f", false},     {"one", true}, {"zero", false}, {"half", true},
                        {"text", true}, {"empty", false}, {"obj", true}, {"arr", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The default is the opposite of the expected answer, so a reader that merely fell back to it
    // would fail the row.
    EXPECT_EQ(JsonRead::getBool(j, c.key, !c.expected), c.expected);
  }
  // Null takes the default just as a missing key does; it is not read as false.
  EXPECT_TRUE(JsonRead::getBool(j, "n", true));
  EXPECT_FALSE(JsonRead::getBool(j, "missing", false));
  EXPECT_TRUE(JsonRead::getBool(j, "missing", true));
}

TEST(JsonRead, TextObjectAndArrayReadersDefaultOnWrongKinds) {
  json j = json::parse(R"({"s": "hi", "num": 3, "o": {"k": 1}, "a": [1, 2], "n": null})");
  EXPECT_EQ(JsonRead::getString(j, "s"), "hi");
  // Numbers are not turned into text, although the number readers do accept numeric text.
  EXPECT_EQ(JsonRead::getString(j, "num", "d"), "d");
  EXPECT_EQ(JsonRead::getString(j, "n", "d"), "d");
  EXPECT_EQ(JsonRead::getObject(j, "o")["k"], 1);
  // A value of the wrong kind gives an empty object, so callers can go on indexing or iterating
  // without a check.
  EXPECT_TRUE(JsonRead::getObject(j, "a").is_object());
  EXPECT_TRUE(JsonRead::getObject(j, "a").empty());
  EXPECT_EQ(JsonRead::getArray(j, "a").size(), 2u);
  EXPECT_TRUE(JsonRead::getArray(j, "o").is_array());
  EXPECT_TRUE(JsonRead::has(j, "s"));
  // A key that is present but null counts as absent, in line with the getters.
  EXPECT_FALSE(JsonRead::has(j, "n"));
  EXPECT_FALSE(JsonRead::has(j, "missing"));
}

TEST(JsonRead, NaNWrittenAsNullReadsBackAsTheDefault) {
  json j = {{"speed", std::nan("")}};
  auto back = JsonRead::parse(JsonWriter::dump(j));
  ASSERT_TRUE(back.ok);
  // The key survives the round trip holding null, and getNumber answers with the caller's 4.5, not
  // with 0 or NaN.
  EXPECT_DOUBLE_EQ(JsonRead::getNumber(back.value, "speed", 4.5), 4.5);
}
