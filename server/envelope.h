// The wire envelope: a request body "body=" + base64 of the URL-encoded JSON
// record, and a reply framed as "|gae|" + base64 of the URL-encoded JSON +
// "|gae|" + one character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/value.h"

namespace gq::server {

// The largest request body read.
inline constexpr size_t kMaxBodyBytes = 1 << 20;

struct DecodedRequest {
  Value fields;       // the request record; a table when `error` is empty
  std::string error;  // "" or the answer code that refuses the body
};

// Reads a raw request body. Never throws.
DecodedRequest decode_request(std::string_view body);

// Deliberate damage to a reply frame, for tests of the client.
enum class FrameFault { None, NoOpening, NoClosing, TwoAfterClosing };

std::string encode_reply(const Value& reply, FrameFault fault = FrameFault::None);

// The request side and the reading of a reply, for tests and tools that
// talk to the server.
std::string encode_request(const Value& fields);
// Nil when the text is no well-framed reply.
Value decode_reply(std::string_view body);

}  // namespace gq::server
