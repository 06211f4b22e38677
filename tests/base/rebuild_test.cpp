#include <filesystem>

#include "base/data.h"
#include "base/moduleNames.h"
#include "data/countries.h"
#include "engine/files.h"
#include "rebuild_fixture.h"

namespace gq::test {
namespace {

class RebuildTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    load_records();
  }
  void language(const char* name) { _d["user"]["setting"].set("language", name); }
  Value arr() { return _d["arr"]; }
};

TEST_F(RebuildTest, EnglishIsBuiltFromThePackagedTablesAlone) {
  _d["user"]["setting"].set("font", "comic");
  _d["user"].set("customInt", "5,10,x,2.5");
  _data_set();
  Value str = _d["str"];
  EXPECT_EQ(str["voivodeships"].as_string(), "Voivodeships");
  EXPECT_EQ(str["kmSquare"].as_string(), "km \xC2\xB2");
  EXPECT_EQ(str.at({"char", "ordinal", "english3"}).as_string(), "rd");
  EXPECT_EQ(arr()[1]["d"]["t"].as_string(), "Voivodeships");
  EXPECT_EQ(arr()[1][1]["r"].as_string(), "Lower Silesian");
  EXPECT_EQ(_d["ach"][2]["short"].as_string(), "Voivodeships, Flags");
  EXPECT_EQ(_d.at({"enc", 1, 1, "tx", 1, 1}).as_string(), "Area:\n19,947 km²");
  EXPECT_FALSE(_d.at({"enc", 1, "d"}).has("w_eng"));
  // Country rows are filed by position and by id: one record.
  EXPECT_TRUE(_d["country"]["peru"] == _d["country"][2]);
  EXPECT_EQ(_d["country"].len(), 2);
  EXPECT_TRUE(data::countries::row("peru") == _d["country"][2]);
  EXPECT_EQ(data::countries::flag("peru"), "img/flag/peru.png");
  EXPECT_EQ(data::countries::name("peru"), "Peru");
  for (const Value& none :
       {Value("no_country"), Value("X"), Value("atlantis"), Value(2), Value()}) {
    EXPECT_TRUE(data::countries::row(none).is_nil());
    EXPECT_EQ(data::countries::flag(none), "img/flag/no_country.png");
    EXPECT_EQ(data::countries::name(none), "---");
  }
  // An unknown font setting becomes the edition's font.
  EXPECT_EQ(_d["user"]["setting"]["font"].as_string(), "default");
  EXPECT_EQ(js(_d["userTemp"]["customInt"]), R"({"#1":5,"#2":10,"#4":2.5})");
  EXPECT_EQ(_d["gameData"]["total_achiev"].as_number(), 2);
  EXPECT_EQ(_d["user"]["unlock"].len(), 2);
  EXPECT_EQ(_d.at({"userStart", "crash"}).as_number(), 0);
  EXPECT_TRUE(file_exists("data"));
  EXPECT_TRUE(std::filesystem::is_directory(documents + "/img/voivodeships"));

  // A second rebuild gives the same tables.
  std::string first = js(_d["arr"]) + js(_d["enc"]) + js(_d["str"]) + js(_d["ach"]);
  _data_set();
  EXPECT_EQ(js(_d["arr"]) + js(_d["enc"]) + js(_d["str"]) + js(_d["ach"]), first);
}

TEST_F(RebuildTest, PolishIsLaidOverEnglishAndLeavesNothingBehind) {
  language("polish");
  _data_set();
  EXPECT_EQ(_d["str"]["voivodeships"].as_string(), "Województwa");
  EXPECT_EQ(_d["str"]["continueText"].as_string(), "Continue");  // English where Polish lacks it
  EXPECT_EQ(arr()[1]["d"]["t"].as_string(), "Województwa");
  EXPECT_FALSE(arr()[1]["d"].has("ts"));  // "#" removes the field
  EXPECT_FALSE(arr()[1][2].has("u"));
  EXPECT_EQ(arr()[1][1]["r"].as_string(), "Dolnośląskie");
  EXPECT_EQ(arr()[1][2]["r"].as_string(), "Lublin");
  EXPECT_EQ(arr()[1]["d"]["c"].as_number(), 40);
  Value enc = _d["enc"];
  EXPECT_EQ(enc.at({1, "d", "w"}).as_string(), "Województwo_dolnośląskie");
  EXPECT_FALSE(enc.at({1, "d"}).has("w_eng"));
  EXPECT_EQ(enc.at({2, "d", "w"}).as_string(), "Lublin_Voivodeship");
  EXPECT_EQ(enc.at({2, "d", "w_eng"}).as_number(), 1);
  EXPECT_FALSE(enc.at({3, "d"}).has("w_eng"));  // no article in either language
  EXPECT_EQ(enc.at({2, 1, "tx", 1, 1}).as_string(), "Powierzchnia:\n25 122 km²");
  EXPECT_EQ(enc.at({2, 1, "tx", 2, 1}).as_string(), "(English)\nOnly in English");
  // Country rows are laid over by id, whatever their order, and stay in the English order.
  EXPECT_EQ(_d["country"][1]["r"].as_string(), "Polska");
  EXPECT_EQ(_d["country"][1]["p"].as_string(), "poland_own");  // kept from English
  EXPECT_EQ(_d["country"][2]["id"].as_string(), "peru");
  EXPECT_EQ(_d["country"].len(), 2);  // a row English lacks is skipped and reported
  EXPECT_EQ(_d["country"]["poland"]["r"].as_string(), "Polska");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, "BAD_OVERLAY|country|extra");
  sent.clear();

  _data_set();
  EXPECT_EQ(enc.at({2, 1, "tx", 2, 1}).as_string(), "(English)\nOnly in English");
  EXPECT_EQ(_d.at({"enc", 2, 1, "tx", 2, 1}).as_string(), "(English)\nOnly in English");

  language("english");
  _data_set();
  std::string built = js(_d["str"]) + js(_d["arr"]) + js(_d["enc"]) + js(_d["country"]);
  for (const char* polish : {"Województw", "Dolno", "Polska", "Powierzchnia", "w_eng", "English)"})
    EXPECT_EQ(built.find(polish), std::string::npos) << polish;
  EXPECT_EQ(arr()[1]["d"]["ts"].as_string(), "Capital");
}

TEST_F(RebuildTest, ALanguageBuiltBeforeComesBackAsItWasMade) {
  language("polish");
  _data_set();
  // What the game writes into its tables stays out of the next rebuild.
  _d.at({"enc", 2, 1, "tx", 2}).set(1, "written");
  _d["str"].set("voivodeships", "written");
  _d.at({"arr", 1, 1}).set("r", "written");
  language("english");
  _data_set();
  EXPECT_EQ(_d["str"]["voivodeships"].as_string(), "Voivodeships");
  sent.clear();
  language("polish");
  _data_set();
  EXPECT_EQ(_d["str"]["voivodeships"].as_string(), "Województwa");
  EXPECT_EQ(arr()[1][1]["r"].as_string(), "Dolnośląskie");
  EXPECT_EQ(_d.at({"enc", 2, 1, "tx", 1, 1}).as_string(), "Powierzchnia:\n25 122 km²");
  EXPECT_EQ(_d.at({"enc", 2, 1, "tx", 2, 1}).as_string(), "(English)\nOnly in English");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, "BAD_OVERLAY|country|extra");
}

// A text marked in the English table or in the overlay is shown as English,
// once, also where both mark it.
TEST_F(RebuildTest, TextsMarkedAsEnglishInEitherTableAreMarkedOnce) {
  tables["data/enc/english.json"] = R"({
      "#1": {"d": {"tp": ""}, "#1": {"tp": "", "tx": [["Own", 1], {"eng": 1, "#1": "Here"}]}},
      "#2": {"d": {"tp": ""}, "#1": {"tp": "", "tx": [{"eng": 1, "#1": "Both"}]}},
      "#3": {"d": {"tp": ""}, "#1": {"tp": "", "tx": [{"eng": 1, "#1": "Replaced"}]}}})";
  tables["data/enc/polish.json"] = R"({"#2": {"#1": {"tx": [{"eng": 1, "#1": "Both"}]}},
      "#3": {"#1": {"tx": [["Polski", 1]]}}})";
  struct Case {
    const char* language;
    const char* replaced;
  };
  for (const Case& c : {Case{"english", "(English)\nReplaced"}, Case{"polish", "Polski"}}) {
    language(c.language);
    _data_set();
    EXPECT_EQ(_d.at({"enc", 1, 1, "tx", 1, 1}).as_string(), "Own") << c.language;
    EXPECT_EQ(_d.at({"enc", 1, 1, "tx", 2, 1}).as_string(), "(English)\nHere") << c.language;
    EXPECT_EQ(_d.at({"enc", 2, 1, "tx", 1, 1}).as_string(), "(English)\nBoth") << c.language;
    EXPECT_EQ(_d.at({"enc", 3, 1, "tx", 1, 1}).as_string(), c.replaced) << c.language;
  }
}

TEST_F(RebuildTest, EveryRebuildReportsTheOverlayPlacesItSkips) {
  tables["data/strings/polish.json"] = R"({"voivodeships": "Województwa", "onlyPolish": "x"})";
  language("polish");
  _data_set();
  _data_set();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].text, "BAD_OVERLAY|str|onlyPolish");
}

TEST_F(RebuildTest, AChangeOfUnitsComposesTheFactsAnew) {
  _data_set();
  EXPECT_EQ(_d.at({"enc", 1, 1, "tx", 1, 1}).as_string(), "Area:\n19,947 km²");
  _d["user"]["setting"].set("distance", "mile");
  _data_set();
  EXPECT_EQ(_d.at({"enc", 1, 1, "tx", 1, 1}).as_string(), "Area:\n7,702 sq mi");
  _d["user"]["setting"].set("distance", "km");
  _data_set();
  EXPECT_EQ(_d.at({"enc", 1, 1, "tx", 1, 1}).as_string(), "Area:\n19,947 km²");
}

TEST_F(RebuildTest, OverlayPlacesTheEnglishTableLacksAreSkippedAndReportedOnce) {
  struct Case {
    const char *strings, *array, *enc, *report;  // the first place skipped
  };
  const Case cases[] = {
      {R"({"voivodeships": "Województwa", "onlyPolish": "x"})",
       R"({"#1": {"#1": {"r": "Dolnośląskie"}, "#9": {"r": "New"}}, "#7": {"#1": {"r": "N"}}})",
       R"({"#2": {"#5": {"tx": []}}, "#40": {"d": {"w": "x"}}})", "BAD_OVERLAY|str|onlyPolish"},
      {R"({"voivodeships": "Województwa"})", R"({"#1": {"#1": {"r": "Dolnośląskie"}, "#9": {}}})",
       R"({"#40": {"d": {"w": "x"}}})", "BAD_OVERLAY|arr|1|9"},
      {R"({"voivodeships": "Województwa"})", R"({"#7": {"#1": {"r": "N"}}})",
       R"({"#2": {"#5": {"tx": []}}})", "BAD_OVERLAY|arr|7"},
      {R"({"voivodeships": "Województwa"})", R"({"#1": {"#1": {"r": "Dolnośląskie"}}})",
       R"({"#2": {"#5": {"tx": []}}})", "BAD_OVERLAY|enc|2|5"},
      // Only the country row "extra" of the Polish table is left.
      {R"({"voivodeships": "Województwa"})", R"({"#1": {"#1": {"r": "Dolnośląskie"}}})",
       R"({"#2": {"d": {"w": "x"}}})", "BAD_OVERLAY|country|extra"},
  };
  for (const Case& c : cases) {
    TearDown();  // each case in a fresh folder
    SetUp();
    sent.clear();
    tables["data/strings/polish.json"] = c.strings;
    tables["data/array/polish.json"] = c.array;
    tables["data/enc/polish.json"] = c.enc;
    language("polish");
    _data_set();
    EXPECT_EQ(_d["str"]["voivodeships"].as_string(), "Województwa");
    EXPECT_FALSE(_d["str"].has("onlyPolish"));
    EXPECT_EQ(arr()[1].len(), 4);
    EXPECT_EQ(arr().len(), 2);
    EXPECT_FALSE(_d["enc"][2].has(5));
    EXPECT_FALSE(_d["enc"].has(40));
    ASSERT_EQ(sent.size(), 1u) << c.report;
    EXPECT_EQ(sent[0].text, c.report);
  }
}

TEST_F(RebuildTest, AnEmptyCustomIntKeepsTheNumbersHeld) {
  _d["user"].set("customInt", "5,10");
  _data_set();
  _d["user"].set("customInt", "");
  _data_set();
  EXPECT_EQ(js(_d["userTemp"]["customInt"]), "[5,10]");
  _d["user"].set("customInt", "3");
  _data_set();
  EXPECT_EQ(js(_d["userTemp"]["customInt"]), "[3]");
}

TEST_F(RebuildTest, ALanguageOutsideTheEditionsListFallsBackToTheDefault) {
  tables["data/strings/../strings/polish.json"] = R"({"voivodeships": "Sneaked"})";
  tables["data/strings/german.json"] = R"({"voivodeships": "Woiwodschaften"})";
  for (const char* name : {"../strings/polish", "german"}) {
    SCOPED_TRACE(name);
    sent.clear();
    language(name);
    _data_set();
    EXPECT_EQ(_d["str"]["voivodeships"].as_string(), "Voivodeships");
    EXPECT_EQ(_d["user"]["setting"]["language"].as_string(), "english");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, std::string("#BAD_SETTING|language|") + name);
    _data_set();
    EXPECT_EQ(sent.size(), 1u) << "reported once";
  }
}

TEST_F(RebuildTest, PatchesRunOnFreshTablesAndRemovedRecordsMoveUp) {
  Value fix = T(R"({"english": {
      "arr": ["1#2#EDIT$REMOVE", "1#3#EDIT$REMOVE", "1#4#n#EDIT$Moved"],
      "achiev": ["1#tc#1#ADD$2"],
      "string": ["continueText#Go on"]}})");
  _d["user"].set("fix", fix);
  _data_set();
  ASSERT_EQ(arr()[1].len(), 2);
  EXPECT_EQ(arr()[1][1]["r"].as_string(), "Lower Silesian");
  EXPECT_EQ(arr()[1][2]["r"].as_string(), "Silesian");
  EXPECT_EQ(arr()[1][2]["n"].as_string(), "Moved");
  EXPECT_EQ(_d["str"]["continueText"].as_string(), "Go on");
  EXPECT_TRUE(sent.empty());
  // Sized after the patches: the patched achievement counts topic 2.
  EXPECT_EQ(js(_d["gameData"]["achiev_index"]), "[2,1]");

  _data_set();
  EXPECT_EQ(arr()[1].len(), 2);  // applied anew, not piled up
  language("polish");
  _data_set();
  EXPECT_EQ(arr()[1].len(), 4);
  EXPECT_EQ(_d["str"]["continueText"].as_string(), "Continue");
}

TEST_F(RebuildTest, StartCounterReportsAtTwoFourAndTen) {
  struct Case {
    int saved;  // unfinished starts before this one
    const char* text;
  };
  const Case cases[] = {{0, nullptr},      {1, "CRASH_3_A1"}, {2, nullptr},
                        {3, "CRASH_5_A1"}, {8, nullptr},      {9, "CRASH_10_A1"}};
  for (const Case& c : cases) {
    TearDown();  // each case in a fresh folder
    SetUp();
    _d["userStart"].set("id", "A1");
    _d["userStart"].set("psw", "QO12");
    _d["userStart"].set("crash", c.saved);
    _data_save_userStart();
    _d["user"].set("id", "A1");
    _d["user"].set("level", 7);
    _data_save_user();
    load_records();
    sent.clear();

    _data_set(true);
    if (c.text) {
      ASSERT_EQ(sent.size(), 1u) << c.saved;
      EXPECT_EQ(sent[0].title, "ERROR_54");
      EXPECT_EQ(sent[0].text, c.text);
      EXPECT_EQ(sent[0].value, 1);
    } else {
      EXPECT_TRUE(sent.empty()) << c.saved;
    }
    EXPECT_EQ(_d.at({"userStart", "crash"}).as_number(), 0);
    // At the fourth the account file is replaced by id and password alone,
    // and the old file is kept beside it.
    bool replaced = c.saved == 3;
    EXPECT_EQ(_d["user"]["level"].as_number(), replaced ? 0 : 7) << c.saved;
    EXPECT_EQ(_d["user"]["password"].as_string(), "QO12");
    EXPECT_EQ(file_exists("userA1.bak"), replaced);
    if (replaced) {
      EXPECT_NE(file_json("userA1.bak").find("\"level\":7"), std::string::npos);
    }
  }
}

TEST_F(RebuildTest, OnlyAChangedStartCounterSavesTheDeviceRecord) {
  _data_set(true);
  write_file("data", "kept");
  _data_set();
  EXPECT_EQ(_platform.documents->read("data"), "kept");
  // A start raises the counter, so the rebuild that ends it saves again.
  _d["userStart"].set("crash", 1);
  _data_set();
  EXPECT_NE(_platform.documents->read("data"), "kept");
  EXPECT_NE(file_json("data").find("\"crash\":0"), std::string::npos);
}

TEST_F(RebuildTest, AdvertRemovalOnEitherRecordWins) {
  int hidden = 0;
  // These tests file no module table: the call is watched at the registry.
  _modules.add(names::kAdmob, "hideBanner", [&](const ModuleArgs&) {
    ++hidden;
    return Value();
  });
  struct Case {
    int device, account, want;
    int hides;
  };
  const Case cases[] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 1, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    hidden = 0;
    _d["userStart"].set("id", "B2");
    _d["userStart"].set("ads", c.device);
    _data_save_userStart();
    _d["user"].set("ads", c.account);
    _data_save_user();
    load_records();
    _data_set(true);
    EXPECT_EQ(_d.at({"user", "ads"}).as_number(), c.want);
    EXPECT_EQ(_d.at({"userStart", "ads"}).as_number(), c.want);
    EXPECT_EQ(hidden, c.hides);
    EXPECT_NE(file_json("data").find("\"ads\":" + std::to_string(c.want)), std::string::npos);
    EXPECT_NE(file_json("userB2").find("\"ads\":" + std::to_string(c.want)), std::string::npos);
  }
}

}  // namespace
}  // namespace gq::test
