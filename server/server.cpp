#include "server/server.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "core/random.h"
#include "server/context.h"
#include "server/dedup.h"
#include "server/fields.h"
#include "server/http.h"
#include "server/pictures.h"
#include "server/progress.h"
#include "server/record_memo.h"
#include "server/rules.h"
#include "server/scores.h"
#include "server/storage.h"

namespace gq::server {

namespace {

constexpr size_t kMaxLog = 10000;

std::string database_path(const std::string& data) {
  if (data == ":memory:") return data;
  std::filesystem::create_directories(data);
  return (std::filesystem::path(data) / "geoquiz.sqlite").string();
}

HttpLimits http_limits(const ServerOptions& o) {
  HttpLimits l;
  l.body_bytes = kMaxBodyBytes;
  l.request = std::chrono::milliseconds(o.request_time_ms);
  l.keep_alive = o.keep_alive;
  return l;
}

Registry all_requests() {
  Registry r;
  add_account_requests(r);
  add_reward_requests(r);
  add_arena_requests(r);
  add_board_requests(r);
  return r;
}

uint64_t next_seed(Random& seeds) { return static_cast<uint64_t>(seeds.between(0, INT64_MAX)); }

Value answer_only(const std::string& answer, const std::string& version) {
  return Value::record({{"answer", answer}, {"version", version}});
}

// The stored form of a reply: countdowns absolute, no password.
Value stored_form(const Value& reply, int64_t now) {
  Value out = Value::table();
  out.tab().set_all(reply.tab());
  out.set("password", Value());
  for (const std::string& k : countdown_fields()) {
    if (out.has(k) && out[k].as_int() != 0) out.set(k, out[k].as_int() + now);
  }
  return out;
}

Value replayed_form(const Value& stored, int64_t now) {
  Value out = stored;
  for (const std::string& k : countdown_fields()) {
    if (!out.has(k) || out[k].as_int() == 0) continue;
    int64_t rel = out[k].as_int() - now;
    if (k == "lifeTime" && rel < 0) rel = 0;
    out.set(k, rel);
  }
  if (out["statistics"].is_table()) out["statistics"].set(1, now);
  return out;
}

}  // namespace

struct GameServer::Impl {
  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        connections(database_path(options.data)),
        checks(options.password_cost),
        tables(read_tables(options.tables.empty() ? default_tables_folder() : options.tables)),
        requests(all_requests()),
        http([this](const HttpRequest& r) { return route(r); }, http_limits(options)) {
    connections.lease().write(adopt_gain_records);
    seeds.seed(options.seed ? options.seed
                            : static_cast<uint64_t>(clock.now_ms()) ^ 0x9e3779b97f4a7c15ULL);
  }

  ServerOptions options;
  Clock clock;
  Connections connections;
  PasswordChecks checks;
  RecordMemo records;     // of every request
  PackagedTables tables;  // read only
  std::mutex seeds_mutex;
  Random seeds;  // of each request's random source, in the order the requests write
  Registry requests;

  mutable std::mutex hook_mutex;  // the script and the log
  std::vector<ScriptRule> rules;
  std::deque<LoggedRequest> log;  // the oldest first

  HttpServer http;
  bool started = false;
  int bound_port = 0;

  std::optional<ScriptRule> take_rule(const std::string& name) {
    std::lock_guard<std::mutex> lock(hook_mutex);
    for (auto it = rules.begin(); it != rules.end(); ++it) {
      if (it->request != name) continue;
      ScriptRule r = *it;
      if (it->times > 0 && --it->times == 0) rules.erase(it);
      return r;
    }
    return std::nullopt;
  }

  void note(LoggedRequest entry) {
    std::lock_guard<std::mutex> lock(hook_mutex);
    if (log.size() >= kMaxLog) log.pop_front();
    log.push_back(std::move(entry));
  }

  // The framed reply to a request, and how long it waits before it goes out.
  struct Framed {
    std::string text;
    std::chrono::milliseconds delay{0};
  };
  Framed respond(const std::string& name, const DecodedRequest& req);
  Value answer(const std::string& name, const DecodedRequest& req, LoggedRequest& entry);
  Value run(const std::string& name, const RequestSpec& spec, const Fields& in,
            LoggedRequest& entry);
  HttpReply route(const HttpRequest& r);
  HttpReply picture(const std::string& path) const;
};

Value GameServer::Impl::answer(const std::string& name, const DecodedRequest& req,
                               LoggedRequest& entry) {
  if (!req.error.empty()) return answer_only(req.error, "UNKNOWN");
  Fields in(req.fields);
  Value version = in.raw("version");
  if (version.to_text() != kClientVersion) return answer_only("UPDATE_NEEDED", "UPDATE_NEEDED");
  auto spec = requests.find(name);
  if (spec == requests.end()) return answer_only("UNKNOWN_REQUEST", "OK");
  try {
    return run(name, spec->second, in, entry);
  } catch (const Refusal& r) {
    Value out = answer_only(r.answer(), "OK");
    out.set("reason", r.reason());
    return out;
  } catch (const std::exception& e) {
    std::cerr << "geoquiz-server: request " << name << " failed: " << e.what() << "\n";
    return answer_only("SERVER_ERROR", "OK");
  }
}

// Requests run at the same time; each runs in one transaction. The writes
// go to the database's writer, which takes them in turn. A request that
// mostly reads runs first in a read transaction of its own connection, and
// again as a write only when it has something to write.
Value GameServer::Impl::run(const std::string& name, const RequestSpec& spec, const Fields& in,
                            LoggedRequest& entry) {
  const std::string id = in.text_or("id", "");
  const bool sign_in =
      spec.sign_in == SignIn::Required || (spec.sign_in == SignIn::WhenIdGiven && !id.empty());
  const std::string password = in.text_or("password", "");
  const std::string new_password = in.text_or("newPassword", "");
  Connections::Lease lease = connections.lease();
  Account account;
  std::optional<AuthResult> refused;
  auto sign_in_here = [&](Accounts& accounts) {
    AuthResult auth =
        accounts.authenticate(id, password, new_password, clock.now_ms() / 1000, account);
    if (auth != AuthResult::Ok) refused = auth;
    return auth == AuthResult::Ok;
  };
  // A request that only writes reads the account and checks the password
  // first, as a password check takes long; its write takes the account
  // over when nobody has saved it since.
  if (sign_in && !spec.reads_first) {
    Transaction read(lease.db(), Transaction::Kind::Read);
    Accounts accounts(lease.db(), checks, &records);
    sign_in_here(accounts);
  }
  std::optional<Credential> credential;
  if (!refused && spec.draws_credential) credential = checks.generate();
  // The request in the transaction open on `db`.
  auto body = [&](Db& db, Transaction::Kind kind, bool read_account) -> Value {
    Accounts accounts(db, checks, &records);
    if (sign_in && (read_account || !accounts.unchanged(account)) && !sign_in_here(accounts))
      return Value();
    if (sign_in) entry.account = account.id;
    int64_t now_ms = clock.now_ms();
    int64_t now = now_ms / 1000;
    // A password retired by this sign-in.
    if (sign_in && account.prev_pw_hash != account.stored.prev_pw_hash)
      accounts.save(account, now);
    Random rng = [&] {
      std::lock_guard<std::mutex> lock(seeds_mutex);
      // The seeds go to the requests in the order they write: a read gets
      // the next one without taking it.
      if (kind == Transaction::Kind::Write) return Random(next_seed(seeds));
      Random ahead = seeds;
      return Random(next_seed(ahead));
    }();
    Context ctx{db,
                accounts,
                rng,
                tables,
                now,
                now_ms,
                in,
                name,
                sign_in ? &account : nullptr,
                options.computer_opponent_s,
                credential ? &*credential : nullptr};
    std::optional<std::string> token;
    if (spec.repeat_safe && sign_in) token = token_key(in.raw("already"));
    if (token) {
      entry.token = *token;
      if (auto stored = remembered_reply(db, account.id, name, *token, now)) {
        entry.replayed = true;
        Value reply = replayed_form(*stored, now);
        if (spec.on_replay) spec.on_replay(ctx, reply);
        return reply;
      }
    }
    Value reply = spec.handler(ctx);
    reply.set("answer", "OK");
    reply.set("version", "OK");
    if (token && (!spec.remembers || spec.remembers(reply)))
      remember_reply(db, account.id, name, *token, stored_form(reply, now), now);
    return reply;
  };
  auto write = [&](bool read_account) {
    Value reply;
    lease.write([&](Db& db) { reply = body(db, Transaction::Kind::Write, read_account); });
    return reply;
  };
  Value reply;
  if (refused) {
  } else if (spec.reads_first) {
    try {
      Transaction read(lease.db(), Transaction::Kind::Read);
      reply = body(lease.db(), Transaction::Kind::Read, true);
    } catch (const WriteInRead&) {
      // The account may hold what the read changed: it is read anew.
      refused.reset();
      reply = write(true);
    }
  } else {
    reply = write(false);
  }
  if (!refused) {
    // The account as this request leaves it, for the next one's read.
    if (sign_in) records.keep(account.id, account.stored.state, account.state);
    return reply;
  }
  // A refused password counts toward the account's sign-in lock.
  if (*refused == AuthResult::BadPassword) {
    lease.write([&](Db& db) {
      Accounts(db, checks).note_sign_in_failure(id, clock.now_ms() / 1000);
    });
    return answer_only("BAD_PASSWORD", "OK");
  }
  return answer_only("NO_USER", "OK");
}

GameServer::GameServer(ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

// Requests are POSTs to "/" or "//" and the name; the body is read raw.
HttpReply GameServer::Impl::route(const HttpRequest& r) {
  static const std::regex kRequest(R"(/+([A-Za-z]+(?:/[A-Za-z]+)?))");
  static const std::regex kPicture(R"(/img/(.+))");
  const std::string path = r.target.substr(0, r.target.find('?'));
  std::smatch m;
  if (r.method == "POST" && std::regex_match(path, m, kRequest)) {
    Framed reply = respond(m[1], r.body_too_large ? DecodedRequest{Value(), "TOO_LARGE"}
                                                  : decode_request(r.body));
    return {200, "text/plain", std::move(reply.text), reply.delay};
  }
  if (r.method == "GET" && std::regex_match(path, m, kPicture)) return picture(m[1]);
  return {404, "text/plain", "not found", {}};
}

HttpReply GameServer::Impl::picture(const std::string& path) const {
  std::optional<std::filesystem::path> file;
  if (!options.pictures.empty()) file = picture_path(options.pictures, path);
  std::ifstream in;
  if (file) in.open(*file, std::ios::binary);
  if (!file || !in) return {404, "text/plain", "not found", {}};
  std::ostringstream data;
  data << in.rdbuf();
  return {200, picture_type(*file), data.str(), {}};
}

GameServer::~GameServer() { stop(); }

int GameServer::start() {
  Impl& s = *impl_;
  if (s.started) return s.bound_port;
  try {
    s.bound_port = s.http.listen(s.options.host, s.options.port);
  } catch (const std::exception& e) {
    throw std::runtime_error("cannot listen on " + s.options.host + ":" +
                             std::to_string(s.options.port) + ": " + e.what());
  }
  s.http.start();
  s.started = true;
  return s.bound_port;
}

int GameServer::port() const { return impl_->bound_port; }

void GameServer::stop() { impl_->http.stop(); }

Clock& GameServer::clock() { return impl_->clock; }

void GameServer::script(ScriptRule rule) {
  std::lock_guard<std::mutex> lock(impl_->hook_mutex);
  impl_->rules.push_back(std::move(rule));
}

void GameServer::clear_script() {
  std::lock_guard<std::mutex> lock(impl_->hook_mutex);
  impl_->rules.clear();
}

void GameServer::update_account(const std::string& id, const Value& fields) {
  impl_->connections.lease().write([&](Db& db) {
    Accounts accounts(db, impl_->checks);
    std::optional<Account> account = accounts.find(id);
    if (!account) throw std::invalid_argument("no account " + id);
    fields.tab().each([&](const Key& k, const Value& v) { account->state.set(k, v); });
    accounts.save(*account, impl_->clock.now_ms() / 1000);
  });
}

std::vector<LoggedRequest> GameServer::request_log() const {
  std::lock_guard<std::mutex> lock(impl_->hook_mutex);
  return {impl_->log.begin(), impl_->log.end()};
}

GameServer::Impl::Framed GameServer::Impl::respond(const std::string& name,
                                                   const DecodedRequest& req) {
  auto started_at = std::chrono::steady_clock::now();
  std::optional<ScriptRule> rule = take_rule(name);
  LoggedRequest entry{name, "", "", "", false};
  Value reply =
      rule && !rule->answer.empty() ? answer_only(rule->answer, "OK") : answer(name, req, entry);
  entry.answer = reply["answer"].as_string();
  note(entry);
  auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - started_at)
                   .count();
  reply.set("timeServing", static_cast<int64_t>(spent));
  return {encode_reply(reply, rule ? rule->frame : FrameFault::None),
          std::chrono::milliseconds(rule ? rule->delay_ms : 0)};
}

std::string GameServer::handle(const std::string& name, const std::string& body) {
  Impl::Framed reply = impl_->respond(name, decode_request(body));
  std::this_thread::sleep_for(reply.delay);
  return reply.text;
}

}  // namespace gq::server
