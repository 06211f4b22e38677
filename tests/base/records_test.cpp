#include "base/function/gameFx.h"
#include "base/gameData.h"
#include "base/user.h"
#include "base/userTemp.h"
#include "data/data.h"
#include "state_fixture.h"

namespace gq::test {
namespace {

class RecordsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    data::data::load();
    _d.set("user", base::user::defaults(_d["main"], 1000));
    _d.set("userTemp", base::userTemp::defaults(1000));
    _d.set("gameData", base::gameData::defaults());
  }
  // A question table of topics with the given numbers of records.
  static Value topics(std::initializer_list<int> records) {
    Value arr = Value::table();
    for (int n : records) {
      Value topic = T(R"({"d": {"tp": "txt"}})");
      for (int r = 1; r <= n; ++r) topic.push(Value::record({{1, 0}, {"r", "x"}}));
      arr.push(topic);
    }
    return arr;
  }
  Value user() { return _d["user"]; }
};

TEST_F(RecordsTest, DefaultsFollowTheEditionSettings) {
  Value u = user();
  EXPECT_EQ(
      js(u["setting"]),
      R"({"button_color":"blue","distance":"km","font":"default","keyboard":"qwerty",)"
      R"("keyboard_color":"blue","language":"english","language_abb":"en","text_size":"normal",)"
      R"("top":2500,"vibration":"on"})");
  EXPECT_EQ(u["id"].as_string(), "");
  EXPECT_EQ(js(u["game"]["already"]), "0");
  EXPECT_EQ(js(u["game"]["running"]), "false");
  EXPECT_EQ(u["adsTime"].as_number(), 1000);
  EXPECT_EQ(u["dailyBonusTab"].len(), 14);
  EXPECT_EQ(_d["userTemp"]["blockReward"].as_number(), 900);
  EXPECT_EQ(_d["userTemp"]["profile"]["favorite"].len(), 0);
  EXPECT_EQ(js(_d["userTemp"]["profile"]["bonusTdate"]), "0");
  EXPECT_TRUE(_d["userTemp"]["running"].is_nil());
}

TEST_F(RecordsTest, SetSizesTheAccountLists) {
  _d.set("arr", topics({1, 1, 1, 1, 1}));
  _d.set("ach", T(R"([{"tc": [1, 2]}, {}, {"tc": [2, 5]}])"));
  Value u = user();
  u.set("unlock", Value::list({4, 4}));                         // shorter: refilled whole
  u.set("topic_frequence", Value::list({1}));                   // shorter: refilled with 3
  u.set("selected_topic", Value::list({1, 2, 3, 4, 1, 2, 3}));  // longer: cut
  u.set("achiev", Value::list({5, 6, 7, 8}));                   // longer: cut
  u.set("achievLevel", Value::list({1, 1, 1, 1}));
  u.set("puzzle", 7);  // no list in the file: a sized list again
  base::gameData::set();
  EXPECT_EQ(js(u["unlock"]), "[0,0,0,0,0]");
  EXPECT_EQ(js(u["topic_frequence"]), "[3,3,3,3,3]");
  EXPECT_EQ(js(u["selected_topic"]), "[1,2,3,4,1]");
  EXPECT_EQ(js(u["achiev"]), "[5,6,7]");
  EXPECT_EQ(js(u["achievLevel"]), "[1,1,1]");
  EXPECT_EQ(js(u["achievNext"]), "[0,0,0]");
  EXPECT_EQ(u["puzzle"].len(), 43);
  EXPECT_EQ(u["friendList"].len(), 10);
  EXPECT_EQ(u["rankXp"].len(), 7);
  EXPECT_EQ(js(u["statistics"]), "[0,0,0,0,0,0]");  // six stay six
  EXPECT_EQ(js(u["quest"]), "[1,0,25]");
  EXPECT_EQ(_d["gameData"]["total_achiev"].as_number(), 3);
  // Topic 2 is counted by achievements 1 and 3: the later one wins.
  EXPECT_EQ(js(_d["gameData"]["achiev_index"]), R"({"#1":1,"#2":3,"#5":3})");
  // Level 0 plus the factors of the chosen difficulties 1, 2, 3, 4 and 1.
  EXPECT_EQ(u["maxScore"].as_number(), 1 + 1.25 + 1.5 + 2 + 1);
}

TEST_F(RecordsTest, MaxScoreOverSelectedOrUnlockedTopics) {
  Value u = user();
  u.set("level", 12);
  u.set("selected_topic", Value::list({0, 2, 0, 4}));
  u.set("unlock", Value::list({1, 1, 0, 0}));
  _game::maxScore();
  EXPECT_EQ(u["maxScore"].as_number(), 15.25);
  _d["userTemp"].set("arenaRun", true);
  u.set("xpPerTopic", 2);
  _game::maxScore();
  EXPECT_EQ(u["maxScore"].as_number(), 12 + 2 * (1 + 1));
}

TEST_F(RecordsTest, CountQuestionsAddsZoomQuestionsAndDescriptorCounts) {
  Value arr = topics({3, 2, 4});
  arr[1][1].set("i", T(R"([["cities/a.png", 50, 1]])"));
  arr[1][2].set("i", T(R"(["cities/b.png"])"));
  arr[2]["d"].set("q", 40);
  _d.set("arr", arr);
  _d.set("zoom", T(R"({"cities/a.png": {"c": [1, 1, 2, 3]}, "cities/b.png": {"z": 500}})"));
  Value u = user();
  u.set("selected_topic", Value::list({3, 1, 0}));
  _game::countQuestions();
  EXPECT_EQ(u["game"]["total_questions"].as_number(), 3 + 2 + 2);
  EXPECT_EQ(u["game"]["total_questions_real"].as_number(), 3 + 40);

  u.set("selected_topic", Value::list({0, 0, 0}));
  _game::countQuestions();
  EXPECT_EQ(u["game"]["total_questions"].as_number(), 0);
  EXPECT_EQ(u["game"]["total_questions_real"].as_number(), 0);
}

}  // namespace
}  // namespace gq::test
