#include "base/lib/print.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace gq {
namespace {

constexpr std::array<std::string_view, 22> kSummedUp = {
    "achiev",     "achievNow", "achievNext",  "achievLevel", "bonus",     "unlock",
    "rank",       "rankDate",  "rankXp",      "topHistory",  "topPlayer", "topWorld",
    "topCountry", "topLife",   "topTreasure", "topHint",     "topXp",     "puzzle",
    "statistics", "quest",     "questItem",   "dailyBonus"};

bool summed_up(const Key& k) {
  if (!k.is_string()) return false;
  for (auto name : kSummedUp)
    if (k.string() == name) return true;
  return false;
}

std::string plain(const Value& v) {
  if (v.is_bool()) return v.as_bool() ? "true" : "false";
  return v.to_text();
}

}  // namespace

bool is_secret_key(const Key& k) {
  if (!k.is_string()) return false;
  const std::string& s = k.string();
  return s == "password" || s == "newPassword" || s == "psw" || s == "profileJoinPassword" ||
         s == "salt";
}

void Console::line(const std::string& text) {
  if (enabled_) *out_ << text << '\n';
}

void Console::print(const Value& value, const std::string& prefix, const std::string& suffix,
                    const std::string& mode) {
  if (!enabled_) return;
  if (value.is_table()) {
    print_t_full(value, "", prefix, suffix, mode);
    return;
  }
  if (value.is_nil() || value.is_bool()) {
    line(plain(value));
    return;
  }
  line(prefix + value.to_text() + suffix);
}

void Console::print_t_full(const Value& table, const std::string& path, const std::string& prefix,
                           const std::string& suffix, const std::string& mode) {
  if (!enabled_ || !table.is_table()) return;
  table.tab().each([&](const Key& k, const Value& v) {
    std::string key = k.value().to_text();
    std::string at = path.empty() ? key : path + " --> " + key;
    if (v.is_table()) {
      bool sum = !mode.empty() && (mode != "response" || summed_up(k));
      if (sum)
        line(prefix + key + " --> tab(" + std::to_string(v.len()) + ")" + suffix);
      else
        print_t_full(v, at, prefix, suffix, "");
      return;
    }
    std::string shown = is_secret_key(k) ? "***" : plain(v);
    line(prefix + at + " --> " + shown + suffix);
  });
}

void Console::print_t(const Value& table) {
  if (!table.is_table()) return;
  table.tab().each([&](const Key& k, const Value& v) {
    line(k.value().to_text() + " " + (is_secret_key(k) ? "***" : plain(v)));
  });
}

void Console::print_t_line(const Value& table) {
  if (!table.is_table()) return;
  std::string out;
  table.tab().each([&](const Key& k, const Value& v) {
    out += ", " + (is_secret_key(k) ? std::string("***") : plain(v));
  });
  line(out);
}

void Console::print_memory(double texture_bytes) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Memory: %.3f MB", texture_bytes / (1024.0 * 1024.0));
  line(buf);
}

void Console::print_gc(double resident_bytes) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "GC : %.0f KB", resident_bytes / 1024.0);
  line(buf);
}

void Console::print_fps(int frames) { line("fps: " + std::to_string(frames)); }

}  // namespace gq
