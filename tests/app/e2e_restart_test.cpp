// Starts that follow cut-off starts, against the local game server: the
// account file is read before anything saves over it and the counter's
// reports carry the account; and the real program, killed at random moments
// of its start and of play, leaves an account file that the next start
// reads whole.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app_fixture.h"
#include "core/codec.h"
#include "core/json.h"
#include "engine/secret_store.h"

extern char** environ;

namespace gq::test {
namespace {

using Clock = std::chrono::steady_clock;

// A save file's record, decoded; nil when the file is missing or does not
// decode.
Value saved_record(const engine::Documents& documents, const std::string& name) {
  const std::optional<std::string> text = documents.read(name);
  const std::optional<std::string> decoded = text ? codec::base64_decode(*text) : std::nullopt;
  const std::optional<Value> record = decoded ? json::decode_save(*decoded) : std::nullopt;
  return record ? *record : Value();
}

// The record without the time of its save, as save-form JSON.
std::string without_time(const Value& record) {
  const Value copy = _copy_tab(record);
  copy.set("time", Value());
  return json::encode_save(copy);
}

using RestartTest = ServerAppTest;

TEST_F(RestartTest, AStartAfterCutOffStartsReadsTheAccountFileFirst) {
  register_account();
  const std::string id = user()["id"].as_string(), password = user()["password"].as_string();
  user()["setting"].set("distance", "mile");
  user()["topic_frequence"].set(3, 5);
  _data_save_user();
  const std::string file = "user" + id;
  const std::string written = *engine_->documents().read(file);
  const Value before = saved_record(engine_->documents(), file);

  struct Case {
    int cut_off;  // unfinished starts before this one
    const char* report;
    bool replaced;  // the fourth replaces the account file
  };
  const Case cases[] = {{1, "CRASH_3_", false}, {3, "CRASH_5_", true}, {9, "CRASH_10_", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut_off);
    ASSERT_TRUE(engine_->documents().write(file, written));
    engine_->documents().remove(file + ".bak");
    _d["userStart"].set("crash", c.cut_off);
    _data_save_userStart();
    const size_t reports = logged("track").size();

    fresh_app();
    start_app(url());
    // What the start wrote, the report's request having gone out.
    const Value after = saved_record(engine_->documents(), file);
    if (c.replaced) {
      EXPECT_EQ(engine_->documents().read(file + ".bak"), written);
      EXPECT_EQ(after["id"], Value(id));
      EXPECT_EQ(after["level"], Value(0));
      EXPECT_EQ(after.at({"setting", "distance"}), Value("km"));
    } else {
      EXPECT_EQ(without_time(after), without_time(before));
      EXPECT_EQ(user().at({"setting", "distance"}), Value("mile"));
      EXPECT_FALSE(engine_->documents().exists(file + ".bak"));
    }
    EXPECT_EQ(user()["password"], Value(password));

    advance(0);
    ASSERT_EQ(logged("track").size(), reports + 1);
    EXPECT_EQ(logged("track").back().account, id);
    EXPECT_EQ(logged("track").back().answer, "OK");
    EXPECT_EQ(sent_fields("track")["track"], Value(c.report + id));
    EXPECT_EQ(saved_account()["password"], Value(password));
    EXPECT_EQ(_d.at({"userStart", "crash"}), Value(0));
  }
}

// The program of this build, run headless on its own documents folder
// against the test's game server.
class ProgramTest : public ServerAppTest {
 protected:
  ProgramTest() : documents_(folder_ + "/program") {}

  // Starts the program on a script; its output goes to the file "out".
  pid_t launch(const std::string& steps) {
    const std::string script = folder_ + "/script.txt";
    std::ofstream(script) << steps;
    std::vector<std::string> args = {GQ_PROGRAM, "--headless", "--documents", documents_.folder(),
                                     "--server", url(),        "--script",    script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The secrets go to the documents folder, never to a session's keyring.
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0) env_text.push_back(*e);
    env_text.push_back("SDL_VIDEODRIVER=dummy");
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = folder_ + "/out";
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, GQ_PROGRAM, &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) ADD_FAILURE() << "cannot start " << GQ_PROGRAM;
    return failed ? 0 : pid;
  }

  // Runs the script to its end: the exit status.
  int run(const std::string& steps) {
    const pid_t pid = launch(steps);
    int status = 0;
    if (pid) waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Kills the program after the time, or lets it end before.
  void run_and_kill(const std::string& steps, Clock::duration after) {
    const pid_t pid = launch(steps);
    if (!pid) return;
    const Clock::time_point deadline = Clock::now() + after;
    int status = 0;
    while (Clock::now() < deadline) {
      if (waitpid(pid, &status, WNOHANG) == pid) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }

  // Kills the program the time after its start raised the device record's
  // start counter (its data rebuild began), or lets it end before.
  void kill_in_start(const std::string& steps, Clock::duration after) {
    const double before = start_counter();
    const pid_t pid = launch(steps);
    if (!pid) return;
    int status = 0;
    while (start_counter() <= before) {
      if (waitpid(pid, &status, WNOHANG) == pid) return;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::this_thread::sleep_for(after);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }

  double start_counter() { return saved_record(documents_, "data")["crash"].as_number(); }

  // Runs the script to its end, watching the device record's start counter:
  // when the start's data rebuild began and ended, and when the run did.
  struct Timing {
    Clock::duration rebuild_from{}, rebuild_to{}, whole{};
  };
  Timing run_watching_the_start(const std::string& steps) {
    Timing t;
    const Clock::time_point began = Clock::now();
    const pid_t pid = launch(steps);
    bool raised = false, cleared = false;
    int status = 0;
    while (pid && waitpid(pid, &status, WNOHANG) != pid) {
      const bool counting = start_counter() > 0;
      if (!raised && counting) {
        raised = true;
        t.rebuild_from = Clock::now() - began;
      } else if (raised && !cleared && !counting) {
        cleared = true;
        t.rebuild_to = Clock::now() - began;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    t.whole = Clock::now() - began;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output();
    EXPECT_TRUE(cleared) << "the start's rebuild was not seen";
    return t;
  }

  std::string output() const {
    std::ifstream in(folder_ + "/out");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The record the driver printed for `record user`.
  Value recorded_user() const {
    std::istringstream lines(output());
    for (std::string line; std::getline(lines, line);) {
      const std::optional<Value> v = json::decode_wire(line);
      if (v && v->is_table() && v->has("setting")) return *v;
    }
    return Value();
  }

  Value account(const std::string& id) const { return saved_record(documents_, "user" + id); }
  std::optional<std::string> stored_password(const std::string& id) {
    return engine::file_secret_store(documents_)->get("user" + id + ".password");
  }

  engine::Documents documents_;
};

// A start, then play: the settings changed back and forth (each a save and
// a rebuild), and the title menu's game button.
constexpr const char* kStartAndPlay =
    "advance 2600\n"
    "tap menu1 settings\n"
    "tap setting btn1\n"
    "tap setting_select choice1\n"
    "tap setting btn1\n"
    "tap setting_select choice2\n"
    "tap setting back\n"
    "tap menu1 game\n"
    "advance 1000\n";

TEST_F(ProgramTest, KilledAtRandomMomentsItKeepsTheAccountFile) {
  // A new player, who then sets the distance in miles.
  ASSERT_EQ(run("advance 2600\ntap language ok\ntap menuLogin newUser\nadvance 3000\n"), 0)
      << output();
  const Value start = saved_record(documents_, "data");
  const std::string id = start["id"].as_string();
  ASSERT_EQ(id.size(), 9u) << output();
  const std::optional<std::string> password = stored_password(id);
  ASSERT_TRUE(password && !password->empty());
  // When the start's rebuild runs here, and how long a start and a setting
  // take.
  const Timing timing = run_watching_the_start(
      "advance 2600\ntap menu1 settings\ntap setting btn3\ntap setting_select choice1\n");
  ASSERT_EQ(account(id).at({"setting", "distance"}), Value("mile"));

  // Every other kill falls into the start's rebuild, the others into what
  // follows it.
  using std::chrono::microseconds;
  const auto us = [](Clock::duration d) {
    return std::chrono::duration_cast<microseconds>(d).count();
  };
  std::mt19937 random(32);
  // A start kill comes within the rebuild's span after the counter rose,
  // however long this start takes to get there.
  std::uniform_int_distribution<int64_t> in_start(0, us(timing.rebuild_to - timing.rebuild_from));
  std::uniform_int_distribution<int64_t> in_play(us(timing.rebuild_to), us(timing.whole) * 3 / 2);
  Value last = account(id);
  int cut_in_start = 0;
  for (int kill = 1; kill <= 10; ++kill) {
    const bool in_the_start = kill % 2;
    const microseconds after(in_the_start ? in_start(random) : in_play(random));
    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(after.count() / 1000) +
                 (in_the_start ? " ms of the start" : " ms"));
    // The fourth cut-off start in a row replaces the account file by
    // design: a run after two of them goes to its end.
    if (start_counter() >= 2) {
      ASSERT_EQ(run(kStartAndPlay), 0) << output();
    } else if (in_the_start) {
      kill_in_start(kStartAndPlay, after);
    } else {
      run_and_kill(kStartAndPlay, after);
    }
    if (start_counter() > 0) ++cut_in_start;
    // The file is a whole save of the account, as the last finished save
    // wrote it: never torn, never the defaults.
    const Value now = account(id);
    ASSERT_TRUE(now.is_table()) << "the account file does not decode";
    EXPECT_EQ(now["id"], Value(id));
    EXPECT_EQ(now.at({"setting", "distance"}), Value("mile"));
    EXPECT_EQ(now["level"], last["level"]);
    EXPECT_EQ(stored_password(id), password);
    last = now;
  }
  EXPECT_GT(cut_in_start, 0) << "no kill fell into a start";

  // The next start reads what the last save wrote.
  ASSERT_EQ(run("advance 2600\nrecord user\n"), 0) << output();
  const Value read = recorded_user();
  ASSERT_TRUE(read.is_table()) << output();
  EXPECT_EQ(read["id"], Value(id));
  EXPECT_EQ(read["password"], Value(*password));
  EXPECT_EQ(json::encode_save(read["setting"]), json::encode_save(last["setting"]));
  EXPECT_EQ(read["level"], last["level"]);
}

}  // namespace
}  // namespace gq::test
