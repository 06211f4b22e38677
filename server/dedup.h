// The repeat-safe token: a resend of a request with the same token gets the
// first reply again and no second effect. Keyed by (account, request, token);
// the token 0, false or absent is never remembered.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "server/storage.h"

namespace gq::server {

// The token as a key, or nothing when the request carries none that counts.
// A token that is neither text nor a number is a bad field.
std::optional<std::string> token_key(const Value& token);

// The reply remembered under the three within its week.
std::optional<Value> remembered_reply(Db& db, const std::string& account,
                                      const std::string& request, const std::string& token,
                                      int64_t now);
// Written in the transaction of the request's effect.
void remember_reply(Db& db, const std::string& account, const std::string& request,
                    const std::string& token, const Value& reply, int64_t now);

}  // namespace gq::server
