// The test hooks: scripted answers and broken frames, the request log, and
// the picture route.
#include <filesystem>
#include <fstream>

#include <httplib.h>

#include "server/envelope.h"
#include "temp_folder.h"
#include "test_client.h"

namespace gq::server::test {
namespace {

class server_hooks : public ServerTest {};

TEST_F(server_hooks, ScriptedAnswersAndBrokenFrames) {
  Player p = register_player();
  server->script({"load", "BAD_CONDITION", 0, FrameFault::None, 1});
  EXPECT_EQ(send("load", p)["answer"].as_string(), "BAD_CONDITION");
  EXPECT_EQ(send("load", p)["answer"].as_string(), "OK");  // the rule applied once

  std::string body =
      encode_request(Value::record({{"id", p.id}, {"password", p.password}, {"version", "54"}}));
  struct Case {
    FrameFault fault;
    const char* what;
  } cases[] = {{FrameFault::NoOpening, "no opening"},
               {FrameFault::NoClosing, "no closing"},
               {FrameFault::TwoAfterClosing, "two after closing"}};
  for (const Case& c : cases) {
    server->script({"load", "", 0, c.fault, 1});
    std::string raw = post("//load", body).body;
    EXPECT_TRUE(decode_reply(raw).is_nil()) << c.what;
    EXPECT_EQ(raw.substr(0, 5) == "|gae|", c.fault != FrameFault::NoOpening) << c.what;
  }
  server->script({"load", "", 20, FrameFault::None, 1});
  EXPECT_EQ(send("load", p)["answer"].as_string(), "OK");
  server->clear_script();
}

TEST_F(server_hooks, TheLogRecordsTokensAndResends) {
  Player p = register_player();
  Value opt = Value::table();
  for (int t = 1; t <= 296; ++t) opt.push(t == 1 ? 1 : 0);
  Value fields = Value::record({{"opt", opt}, {"mode", 1}});
  send("startgame", p, fields, "17000000004321");
  send("startgame", p, fields, "17000000004321");
  std::vector<LoggedRequest> log = server->request_log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].token, "17000000004321");
  EXPECT_FALSE(log[log.size() - 2].replayed);
  EXPECT_TRUE(log.back().replayed);
  EXPECT_EQ(log.back().account, p.id);
}

TEST(server_pictures, ServesCheckedPathsOnly) {
  namespace fs = std::filesystem;
  fs::path root = gq::test::fresh_folder("pictures");
  fs::create_directories(root / "flag");
  std::ofstream(root / "flag" / "pl.png") << "PNGDATA";
  std::ofstream(root / "secret.txt") << "no";
  ServerOptions o;
  o.pictures = root.string();
  o.password_cost = PasswordCost::minimal();
  GameServer server(o);
  int port = server.start();
  httplib::Client cli("127.0.0.1", port);
  auto ok = cli.Get("/img/flag/pl.png");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(ok->body, "PNGDATA");
  EXPECT_EQ(ok->get_header_value("Content-Type"), "image/png");
  for (const char* bad : {"/img/flag/../secret.txt", "/img/secret.txt", "/img//flag/pl.png",
                          "/img/flag/missing.png", "/img/./flag/pl.png"}) {
    auto res = cli.Get(bad);
    ASSERT_TRUE(res) << bad;
    EXPECT_EQ(res->status, 404) << bad;
  }
  server.stop();
  fs::remove_all(root);
}

TEST(server_lifecycle, StopsRightAfterStartAndFreesThePort) {
  ServerOptions o;
  o.password_cost = PasswordCost::minimal();
  for (int round = 0; round < 3; ++round) {
    GameServer server(o);
    int port = server.start();
    server.stop();
    httplib::Client cli("127.0.0.1", port);
    cli.set_connection_timeout(1);
    EXPECT_FALSE(cli.Get("/img/x/y.png")) << "nothing listens after stop";
  }
}

}  // namespace
}  // namespace gq::server::test
