#include "server/storage.h"

namespace gq::server {

namespace {

void check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db));
  }
}

}  // namespace

Statement::Statement(Db& db, std::string_view sql) : db_(db.handle()) {
  check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr),
        "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int i, int64_t v) {
  check(db_, sqlite3_bind_int64(stmt_, i, v), "bind");
  return *this;
}

Statement& Statement::bind(int i, std::string_view v) {
  check(db_, sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT),
        "bind");
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  check(db_, rc, "step");
  return rc == SQLITE_ROW;
}

void Statement::run() {
  while (step()) {
  }
}

int64_t Statement::integer(int col) const { return sqlite3_column_int64(stmt_, col); }

std::string Statement::text(int col) const {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  if (!p) return "";
  return std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col)));
}

Db::Db(const std::string& path) {
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError("open " + path + ": " + msg);
  }
  sqlite3_busy_timeout(db_, 2000);
  exec("PRAGMA foreign_keys = ON");
}

Db::~Db() { sqlite3_close(db_); }

void Db::exec(const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : "error";
    sqlite3_free(err);
    throw StorageError(msg);
  }
}

Transaction::Transaction(Db& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.exec("ROLLBACK");
    } catch (const StorageError&) {
    }
  }
}

void Transaction::commit() {
  db_.exec("COMMIT");
  done_ = true;
}

void create_schema(Db& db) {
  db.exec(R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  country TEXT NOT NULL,
  pw_hash TEXT NOT NULL,
  prev_pw_hash TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL,
  xp INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 1,
  best_score INTEGER NOT NULL DEFAULT 0,
  views INTEGER NOT NULL DEFAULT 0,
  state TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS replies (
  account TEXT NOT NULL,
  request TEXT NOT NULL,
  token TEXT NOT NULL,
  reply TEXT NOT NULL,
  created INTEGER NOT NULL,
  PRIMARY KEY (account, request, token)
);
CREATE TABLE IF NOT EXISTS gains (
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL,
  day INTEGER NOT NULL,
  kind TEXT NOT NULL,
  amount INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS gains_by_kind_day ON gains (kind, day);
CREATE INDEX IF NOT EXISTS gains_by_account ON gains (account, kind);
CREATE TABLE IF NOT EXISTS sign_in_failures (
  account TEXT NOT NULL,
  time INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sign_in_failures_by_account ON sign_in_failures (account, time);
CREATE TABLE IF NOT EXISTS arena_entries (
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL,
  slot INTEGER NOT NULL,
  created INTEGER NOT NULL,
  level INTEGER NOT NULL,
  codes TEXT NOT NULL,
  match INTEGER NOT NULL DEFAULT 0,
  announced INTEGER NOT NULL DEFAULT 0,
  result TEXT NOT NULL DEFAULT '[]',
  ap INTEGER NOT NULL DEFAULT 0,
  finished INTEGER NOT NULL DEFAULT 0,
  outcome TEXT NOT NULL DEFAULT '',
  delivered INTEGER NOT NULL DEFAULT 0,
  closed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS arena_entries_by_account ON arena_entries (account, closed);
CREATE TABLE IF NOT EXISTS arena_matches (
  id INTEGER PRIMARY KEY,
  first INTEGER NOT NULL,
  second INTEGER NOT NULL,
  questions TEXT NOT NULL,
  deadline INTEGER NOT NULL,
  judged INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tracking (
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL,
  time INTEGER NOT NULL,
  title TEXT NOT NULL,
  track TEXT NOT NULL,
  value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS mail (
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL,
  time INTEGER NOT NULL,
  title TEXT NOT NULL,
  address TEXT NOT NULL,
  message TEXT NOT NULL,
  language TEXT NOT NULL,
  extra TEXT NOT NULL
);
)sql");
}

}  // namespace gq::server
