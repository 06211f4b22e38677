#include "data/compose.h"

#include "state_fixture.h"

namespace gq::test {
namespace {

const char* kStrings = R"({"area": "Area", "population": "Population",
  "population_density": "Population density", "license_plate": "License plate",
  "highest_point": "Highest point", "flags": "Flags", "emblems": "Emblems", "rysy": "Rysy",
  "abc_license_plate": "DW"})";

TEST(Compose, ReplacesStringKeysAndJoins) {
  Value table = T(R"({"t": {"str": "flags"}, "short": {"str": ["flags", "emblems"], "sep": ", "},
    "deep": [{"n": {"str": "missing_key"}}], "plain": {"str": "flags", "other": 1},
    "numbered": {"str": "flags", "tail": " 2"}})");
  data::compose::compose(table, T(kStrings), {});
  EXPECT_EQ(js(table), R"({"deep":[{"n":"missing_key"}],"numbered":"Flags 2",)"
                       R"("plain":{"other":1,"str":"flags"},"short":"Flags, Emblems","t":"Flags"})");
}

TEST(Compose, FactTextsFollowLanguageAndDistance) {
  const char* source = R"({"facts": [["area", 1500], ["population", 1234567],
    ["population_density", 823], ["license_plate", "abc_license_plate"]]})";
  struct Case {
    NumberFormat fmt;
    const char* want;
  };
  const Case cases[] = {
      {{"english", "km"},
       "Area:\n1,500 km²\n\nPopulation:\n1,234,567\n\nPopulation density:\n823/km²\n\n"
       "License plate:\nDW"},
      {{"polish", "mile"},
       "Area:\n579 sq mi\n\nPopulation:\n1 234 567\n\nPopulation density:\n2 132/sq mi\n\n"
       "License plate:\nDW"},
  };
  for (const Case& c : cases) {
    Value page = Value::record({{"tx", Value::list({Value::list({T(source), 500, 430})})}});
    data::compose::compose(page, T(kStrings), c.fmt);
    EXPECT_EQ(page.at({"tx", 1, 1}).as_string(), c.want);
    EXPECT_EQ(page.at({"tx", 1, 2}).as_number(), 500);
  }
  Value peak = Value::list({T(R"({"facts": [["highest_point", "rysy", 2499]]})")});
  data::compose::compose(peak, T(kStrings), {"english", "mile"});
  EXPECT_EQ(peak[1].as_string(), "Highest point:\nRysy\n8,199 ft");
}

// Markers found once in a packaged table compose fresh copies of it again
// and again, also with string tables whose keys lie elsewhere.
TEST(Compose, MarkersFoundOnceComposeEveryFreshCopy) {
  Value packaged = T(R"({"#1": {"t": {"str": "flags"}, "n": 2}, "k": [{"str": ["rysy", "gone"],
    "sep": "/"}], "p": {"facts": [["area", 5]]}})");
  Table::freeze(packaged);
  const data::compose::Markers markers(packaged);
  struct Case {
    const char* strings;
    const char* want;
  };
  const Case cases[] = {
      {kStrings, R"({"#1":{"n":2,"t":"Flags"},"k":["Rysy/gone"],"p":"Area:\n5 km²"})"},
      {R"({"a": "A", "area": "Obszar", "b": "B", "flags": "Flagi", "rysy": "Rysy!"})",
       R"({"#1":{"n":2,"t":"Flagi"},"k":["Rysy!/gone"],"p":"Obszar:\n5 km²"})"},
      {R"({"zz": 1})", R"({"#1":{"n":2,"t":"flags"},"k":["rysy/gone"],"p":"area:\n5 km²"})"},
      {kStrings, R"({"#1":{"n":2,"t":"Flags"},"k":["Rysy/gone"],"p":"Area:\n5 km²"})"},
  };
  for (const Case& c : cases) {
    Value copy = Table::copy(packaged);
    markers.compose(copy, T(c.strings), {"english", "km"});
    EXPECT_EQ(js(copy), c.want) << c.strings;
  }
  EXPECT_EQ(packaged.at({1, "t", "str"}), Value("flags"));
}

// A table as large as the packaged content is composed in parts, each
// entry whole, with the markers in the table itself as well.
TEST(Compose, LargeTablesAreComposedWhole) {
  const int entries = 6000;
  Value packaged = Value::record({{"title", T(R"({"str": "flags"})")}});
  for (int i = 1; i <= entries; ++i)
    packaged.push(T(R"({"n": )" + std::to_string(i) + R"(, "t": {"str": "k)" +
                    std::to_string(i % 3) + R"("}, "deep": [{"x": {"facts": [["area", )" +
                    std::to_string(i) + "]]}}]}"));
  Table::freeze(packaged);
  const data::compose::Markers markers(packaged);
  for (const char* strings : {R"({"area": "A", "flags": "F", "k0": "zero", "k1": "one"})",
                              R"({"area": "B", "k2": "two"})"}) {
    Value copy = Table::copy(packaged);
    const Value str = T(strings);
    markers.compose(copy, str, {"english", "km"});
    auto text = [&](const std::string& key) { return str[key].as_string(key); };
    EXPECT_EQ(copy["title"].as_string(), text("flags"));
    for (int i = 1; i <= entries; ++i) {
      const Value entry = copy[i];
      ASSERT_EQ(entry["n"].as_number(), i);
      ASSERT_EQ(entry["t"].as_string(), text("k" + std::to_string(i % 3))) << i;
      ASSERT_EQ(entry.at({"deep", 1, "x"}).as_string(),
                text("area") + ":\n" + _format_number_squareMile(i, {"english", "km"}))
          << i;
    }
  }
  EXPECT_EQ(packaged.at({entries, "t", "str"}), Value("k0"));
}

TEST(Compose, ListsTheKeysItNames) {
  Value table = T(R"([{"t": {"str": "flags"}}, {"facts": [["area", 5], ["capital", "rysy"],
    ["highest_point", "rysy", 1]]}, {"s": {"str": ["a", "b"], "sep": "/"}}])");
  std::string keys;
  data::compose::each_key(table, [&](const std::string& k) { keys += k + " "; });
  EXPECT_EQ(keys, "flags area capital rysy highest_point rysy a b ");
}

}  // namespace
}  // namespace gq::test
