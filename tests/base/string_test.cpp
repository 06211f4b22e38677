#include "base/lib/string.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "deep_table.h"

#include "core/json.h"

namespace gq {
namespace {

// Compact view of a value for comparisons: the wire JSON.
std::string js(const Value& v) { return json::encode_wire(v); }

TEST(Split, PiecesKeepTheEmptyLastOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"a|b|", R"(["a","b",""])"}, {"", R"([""])"},     {"a||b", R"(["a","","b"])"},
      {"abc", R"(["abc"])"},       {"|", R"(["",""])"},
  };
  for (auto [text, want] : cases) EXPECT_EQ(js(_split(text, "|")), want) << text;
  EXPECT_EQ(js(_split("a--b", "--")), R"(["a","b"])");
  EXPECT_EQ(js(_split("a.b", ".")), R"(["a","b"])");  // a plain text, not a pattern
}

TEST(Split, AppendsToTargetAndReadsPairs) {
  Value target = Value::list({"x"});
  _split("a,b", ",", target);
  EXPECT_EQ(js(target), R"(["x","a","b"])");
  Value pairs = _split("k1=v1;k2=v2=extra;bare", ";", {}, "=");
  EXPECT_EQ(js(pairs), R"({"k1":"v1","k2":"v2"})");
}

TEST(Utf8, SubAndLenCountCharacters) {
  EXPECT_EQ(_len(Value("Łódź")), 4);
  EXPECT_EQ(_len(Value()), 0);
  EXPECT_EQ(_sub("Łódź", 1, 2), "Łó");
  EXPECT_EQ(_sub("Łódź", 3), "dź");
  EXPECT_EQ(_sub("Łódź", -1), "ź");
  EXPECT_EQ(_sub("Łódź", 3, 2), "");
  EXPECT_EQ(_sub("Łódź", 0, 10), "Łódź");
  EXPECT_EQ(_lowerCase("ŻÓŁW Łódź"), "żółw łódź");
  EXPECT_EQ(js(_string_to_array("a+ż")), R"(["a","+","ż"])");
}

// Lowering can lengthen a text, and a byte that is not UTF-8 is replaced.
TEST(Utf8, LowerCaseGrowsAndReplaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"\u0130STANBUL", "i\u0307stanbul"},
      {"A\xFF\xFE" "B", "a\uFFFD\uFFFDb"},
      {"Quiz 2: A-Z @", "quiz 2: a-z @"}};
  for (auto [text, want] : cases) EXPECT_EQ(_lowerCase(text), want) << text;
}

// A player's Turkish locale does not turn I into a dotless i, in ASCII text
// or in any other; in a process of its own, whose locale ICU reads first.
TEST(Utf8DeathTest, LowerCaseIsTheSameInEveryLocale) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "tr_TR.UTF-8", 1);
        std::exit(_lowerCase("IŁ") == "ił" && _lowerCase("I") == "i" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(TimeToString, ClockTexts) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},          {59, "59"},        {60, "1:00"}, {3599, "59:59"},
      {3600, "1:00:00"}, {3661, "1:01:01"}, {-5, "-5"}};
  for (auto [secs, want] : cases) EXPECT_EQ(_time_to_string(secs), want) << secs;
}

TEST(Merges, UpdateTakesOnlyExistingKeysAndNeverGrowsLists) {
  Value target = Value::record({{"a", 1}, {"b", Value::list({1, 2})}});
  Value source = Value::record({{"a", 2}, {"c", 5}, {"b", Value::list({7, 8, 9})}});
  EXPECT_TRUE(_update_tab(target, source));
  EXPECT_EQ(js(target), R"({"a":2,"b":[7,8]})");
  EXPECT_FALSE(_update_tab(target, source));

  Value typed = Value::record({{"t", Value::list({1})}, {"n", 3}, {"f", false}});
  _update_tab(typed, Value::record({{"t", "plain"}, {"n", Value::list({1})}, {"f", true}}));
  EXPECT_EQ(js(typed), R"({"f":true,"n":3,"t":"plain"})");

  Value shorter = Value::list({1, 2, 3});
  _update_tab(shorter, Value::list({9}));
  EXPECT_EQ(js(shorter), "[9,2,3]");
}

TEST(Merges, JoinAddsDeepAndSharesNothing) {
  Value target = Value::list({1, 2, 3});
  _join_tab(target, Value::list({9}));
  EXPECT_EQ(js(target), "[9,2,3]");

  Value inner = Value::list({1});
  Value into = Value::record({{"x", 5}});
  _join_tab(into, Value::record({{"x", Value::record({{"y", inner}})}, {"new", "n"}}));
  EXPECT_EQ(js(into), R"({"new":"n","x":{"y":[1]}})");
  inner.set(1, 42);
  EXPECT_EQ(into.at({"x", "y", 1}), Value(1));

  Value rec = Value::record({{"list", Value::list({1, 2})}});
  Value copy = _copy_tab(rec);
  copy["list"].set(1, 99);
  EXPECT_EQ(rec.at({"list", 1}), Value(1));
  EXPECT_EQ(_copy_tab(Value(7)), Value(7));
}

TEST(Merges, DeepTablesAreWalkedWithoutRecursion) {
  const Value deep = test::deep_chain(test::kDeep);
  const Value copy = _copy_tab(deep);
  EXPECT_NE(copy, deep);
  test::ChainEnd end = test::chain_end(copy);
  EXPECT_EQ(end.depth, test::kDeep);
  EXPECT_EQ(end.leaf, Value("leaf"));

  const Value joined = _join_tab(Value::table(), deep);
  EXPECT_EQ(test::chain_end(joined).depth, test::kDeep);
  EXPECT_TRUE(_update_tab(joined, test::deep_chain(test::kDeep, "new")));
  EXPECT_EQ(test::chain_end(joined).leaf, Value("new"));
  EXPECT_FALSE(_update_tab(joined, test::deep_chain(test::kDeep + 1, "deeper")));

  EXPECT_EQ(js(_tab_getValues(deep)), R"(["leaf"])");
  EXPECT_EQ(_tab_get_identificator(deep), "leaf");
  _tab_search_valueTo(copy, "leaf", "found", true, false);
  EXPECT_EQ(test::chain_end(copy).leaf, Value("found"));
}

TEST(MakeTab, RefillsShortListsWhole) {
  Value list = Value::list({5, 6, 7});
  EXPECT_EQ(js(_make_tab(list, 5)), "[0,0,0,0,0]");
  Value full = Value::list({1, 2, 3, 4, 5});
  EXPECT_EQ(js(_make_tab(full, 5, 9)), "[1,2,3,4,5]");
}

TEST(Lists, SmallUtilities) {
  Value list = Value::list({"a", "b", "a"});
  EXPECT_EQ(_equal("a", list), Value(3));
  EXPECT_TRUE(_equal("z", list).is_nil());
  _tab_remove(list, "a");
  EXPECT_EQ(js(list), R"(["b","a"])");
  EXPECT_EQ(_sum(Value::list({1, "x", 2.5})), 3.5);
  EXPECT_EQ(js(_sort(Value::list({"b", 3, "a", 1}))), R"([1,3,"a","b"])");
  EXPECT_EQ(_max_value(Value::list({0, 0, 10}), 10), Value(3));
  EXPECT_EQ(_max_value(Value::list({0, 9}), 10), Value(false));
  EXPECT_EQ(_tab_to_str(Value::list({1, "x"})), "1, x");
  EXPECT_EQ(_tab_to_str(Value::record({{"a", 1}}), true), "|a=1");
  EXPECT_EQ(_tab_get_identificator(Value::list({"a", Value::list({1, Value::list({"b"})}), 2})),
            "a1b2");
  EXPECT_EQ(js(_tab_getValues(Value::record({{"x", Value::list({1, 2})}, {"y", "z"}}))),
            R"([1,2,"z"])");
  EXPECT_EQ(_find("ód", Value::list({"Kraków", "Łódź"})), Value(2));
  EXPECT_EQ(_find(Value::list({"x", "ra"}), Value::list({"Kraków"})), Value(1));

  Value target = Value::record({{"a", 1}, {"b", 2}});
  _replace_tab(target, Value::record({{"a", 5}, {"c", 3}}));
  EXPECT_EQ(js(target), R"({"a":5})");

  Value deep = Value::record({{"a", "x"}, {"b", Value::record({{"c", "x"}, {"x", 1}})}});
  _tab_search_valueTo(deep, "x", "y", false, false);
  EXPECT_EQ(js(deep), R"({"a":"y","b":{"c":"y","x":1}})");
  _tab_search_valueTo(deep, "x", 7, true, true);
  EXPECT_EQ(deep.at({"b", "x"}), Value(7));
}

TEST(Choose, WithoutRepeatsStopsWhenValuesRunOut) {
  Random rng(3);
  Value picks = _choose(Value::list({"a", "a", "b"}), 5, false, {}, rng);
  ASSERT_EQ(picks.len(), 2);
  EXPECT_NE(picks[1], picks[2]);
  Value with = _choose(Value::list({1, 2, 3, 4, 5, 6}), 3, false, Value::list({42}), rng);
  EXPECT_EQ(with.len(), 3);
  EXPECT_FALSE(_equal(42, with).is_nil());
  EXPECT_EQ(_choose(Value::list({7}), 4, true, {}, rng).len(), 4);
}

TEST(Shuffle, KeepIndexFollowsItsElementAndCanGoFirst) {
  Random rng(11);
  Value list = Value::table();
  Value parallel = Value::table();
  for (int i = 1; i <= 25; ++i) {
    list.push(i);
    parallel.push(i * 10);
  }
  ShuffleOptions opts{parallel, 7, false};
  auto [out, keep] = _shuffle(list, 100, opts, rng);
  EXPECT_EQ(out[keep], Value(7));
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(parallel[i].as_number(), list[i].as_number() * 10);
  Value third = list[3];
  ShuffleOptions first{{}, 3, true};
  _shuffle(list, 100, first, rng);
  EXPECT_EQ(list[1], third) << "the element at position 3 goes first";
  Value empty = Value::table();
  EXPECT_EQ(_shuffle(empty, 10, {}, rng).first.len(), 0);
}

TEST(Ring, RemembersTheLastSizeEntries) {
  Value ring = Value::table();
  EXPECT_TRUE(_array_check(ring, "3|4", 750, 750, true));
  EXPECT_FALSE(_array_check(ring, "3|4", 750, 750, true));
  EXPECT_TRUE(_array_check(ring, "3|5", 750, 750, false));
  for (int i = 0; i < 749; ++i) _array_add(ring, "x" + std::to_string(i), 750);
  EXPECT_FALSE(_array_check(ring, "3|4", 750, 750, false)) << "still the oldest of 750";
  EXPECT_TRUE(_array_check(ring, "3|4", 750, 749, false)) << "beyond a shorter look-back";
  _array_add(ring, "last", 750);
  EXPECT_TRUE(_array_check(ring, "3|4", 750, 750, false));
  EXPECT_EQ(ring.len(), 751);
  EXPECT_EQ(ring[1], Value(2)) << "wrapped to the first position";
}

TEST(Codecs, WrappersGiveNothingOnBadInput) {
  EXPECT_TRUE(_json_decode("{bad").is_nil());
  EXPECT_EQ(_json_decode(R"({"a":1})")["a"], Value(1));
  EXPECT_FALSE(_base64_decode("%%%%"));
  EXPECT_EQ(_url_decode(_url_encode("a b\n_")), "a b\n_");
}

}  // namespace
}  // namespace gq
