#include "server/dedup.h"

#include "core/json.h"
#include "server/fields.h"

namespace gq::server {

namespace {

// Replies are kept for a week; a resend comes within minutes or at the next
// start of the app.
constexpr int64_t kKeepSeconds = 7 * 86400;
// Replies older than that are dropped together, once every this many
// remembered: a reply past its week is never given again meanwhile.
constexpr int64_t kPruneEvery = 256;

}  // namespace

std::optional<std::string> token_key(const Value& token) {
  if (token.is_nil() || token.is_bool()) return std::nullopt;
  if (token.is_number()) {
    if (token.as_number() == 0) return std::nullopt;
    return token.to_text();
  }
  if (!token.is_string() || token.as_string().size() > 64) bad_field("already");
  const std::string& s = token.as_string();
  if (s.empty() || s == "0" || s == "false") return std::nullopt;
  return s;
}

std::optional<Value> remembered_reply(Db& db, const std::string& account,
                                      const std::string& request, const std::string& token,
                                      int64_t now) {
  Statement q(db,
              "SELECT reply FROM replies WHERE account = ? AND request = ? AND token = ? "
              "AND created >= ?");
  q.bind(1, account).bind(2, request).bind(3, token).bind(4, now - kKeepSeconds);
  if (!q.step()) return std::nullopt;
  return json::decode_save(q.text(0));
}

void remember_reply(Db& db, const std::string& account, const std::string& request,
                    const std::string& token, const Value& reply, int64_t now) {
  Statement q(db,
              "INSERT OR REPLACE INTO replies (account, request, token, reply, created) "
              "VALUES (?, ?, ?, ?, ?)");
  q.bind(1, account).bind(2, request).bind(3, token).bind(4, json::encode_save(reply)).bind(5, now);
  q.run();
  if (sqlite3_last_insert_rowid(db.handle()) % kPruneEvery != 0) return;
  Statement del(db, "DELETE FROM replies WHERE created < ?");
  del.bind(1, now - kKeepSeconds).run();
}

}  // namespace gq::server
