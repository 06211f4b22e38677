#include "server/envelope.h"

#include "core/codec.h"
#include "core/json.h"

namespace gq::server {

namespace {

constexpr std::string_view kPrefix = "body=";
constexpr std::string_view kMarker = "|gae|";

std::string pack(const Value& v) {
  return codec::base64_encode(codec::url_encode(json::encode_wire(v)));
}

}  // namespace

DecodedRequest decode_request(std::string_view body) {
  if (body.size() > kMaxBodyBytes) return {Value(), "TOO_LARGE"};
  if (body.substr(0, kPrefix.size()) != kPrefix) return {Value(), "BAD_BODY"};
  std::string_view payload = body.substr(kPrefix.size());
  auto bytes = codec::base64_decode(payload);
  if (!bytes) return {Value(), "BAD_BASE64"};
  std::string text = codec::url_decode(*bytes);
  auto value = json::decode_wire(text);
  if (!value) return {Value(), "BAD_JSON"};
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || text[first] != '{') return {Value(), "BAD_RECORD"};
  return {*value, ""};
}

std::string encode_reply(const Value& reply, FrameFault fault) {
  std::string out;
  if (fault != FrameFault::NoOpening) out += kMarker;
  out += pack(reply);
  if (fault != FrameFault::NoClosing) {
    out += kMarker;
    out += fault == FrameFault::TwoAfterClosing ? "00" : "0";
  }
  return out;
}

std::string encode_request(const Value& fields) { return std::string(kPrefix) + pack(fields); }

Value decode_reply(std::string_view body) {
  if (body.size() < 2 * kMarker.size() + 1) return Value();
  if (body.substr(0, kMarker.size()) != kMarker) return Value();
  size_t close = body.size() - 1 - kMarker.size();
  if (body.substr(close, kMarker.size()) != kMarker) return Value();
  auto bytes = codec::base64_decode(body.substr(kMarker.size(), close - kMarker.size()));
  if (!bytes) return Value();
  auto value = json::decode_wire(codec::url_decode(*bytes));
  if (!value || !value->is_table()) return Value();
  return *value;
}

}  // namespace gq::server
