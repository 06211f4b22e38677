#include "base/lib/string.h"

#include <unicode/ustring.h>
#include <utf8cpp/utf8.h>
#include <algorithm>

#include "core/codec.h"
#include "core/json.h"
#include "core/walk.h"
#include "engine/shared_library.h"
#include "engine/types.h"

namespace gq {
namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of every character start, plus the end.
std::vector<size_t> char_starts(std::string_view s) {
  std::vector<size_t> starts;
  starts.reserve(s.size() + 1);
  for (size_t i = 0; i < s.size(); ++i)
    if (!is_continuation(s[i])) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

int sort_rank(const Value& v) {
  if (v.is_number()) return 0;
  if (v.is_string()) return 1;
  return 2;
}

bool sort_less(const Value& a, const Value& b) {
  int ra = sort_rank(a), rb = sort_rank(b);
  if (ra != rb) return ra < rb;
  if (ra == 0) return a.as_number() < b.as_number();
  if (ra == 1) return a.as_string() < b.as_string();
  return false;
}

// The plain values of the list parts, nested lists walked in place.
void collect_leaves(const Value& list, std::string& out) {
  std::vector<std::pair<Value, int64_t>> stack{{list, 0}};
  while (!stack.empty()) {
    auto& [table, at] = stack.back();
    if (++at > table.len()) {
      stack.pop_back();
      continue;
    }
    Value e = table[at];
    if (e.is_table())
      stack.emplace_back(std::move(e), 0);
    else
      out += e.to_text();
  }
}

void collect_values(const Value& t, const Value& out) {
  walk(t, true, [&](bool, const Key&, const Value& v) -> std::optional<bool> {
    if (v.is_table()) return true;
    out.push(v);
    return std::nullopt;
  });
}

// Over a snapshot of each table's keys, since a replacement may remove one.
bool search_replace(const Value& root, const Value& value, const Value& replacement,
                    bool only_first, bool match_keys) {
  struct Frame {
    Value table;
    std::vector<Key> keys;
    size_t next = 0;
  };
  std::vector<Frame> stack;
  stack.push_back({root, root.tab().keys()});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.keys.size()) {
      stack.pop_back();
      continue;
    }
    const Key k = f.keys[f.next++];
    Value v = f.table[k];
    bool hit = match_keys ? k.value() == value : (!v.is_table() && v == value);
    if (hit) {
      f.table.set(k, replacement);
      if (only_first) return true;
    } else if (v.is_table()) {
      std::vector<Key> keys = v.tab().keys();
      stack.push_back({std::move(v), std::move(keys)});
    }
  }
  return false;
}

}  // namespace

Value _split(std::string_view text, std::string_view sep, Value target, std::string_view pair_sep) {
  if (!target.is_table()) target = Value::table();
  auto put = [&](std::string_view piece) {
    if (pair_sep.empty()) {
      target.push(std::string(piece));
      return;
    }
    size_t p = piece.find(pair_sep);
    if (p == std::string_view::npos) return;
    std::string_view key = piece.substr(0, p);
    std::string_view rest = piece.substr(p + pair_sep.size());
    target.set(std::string(key), std::string(rest.substr(0, rest.find(pair_sep))));
  };
  if (sep.empty()) {
    put(text);
    return target;
  }
  size_t pos = 0;
  for (size_t hit; (hit = text.find(sep, pos)) != std::string_view::npos; pos = hit + sep.size())
    put(text.substr(pos, hit - pos));
  put(text.substr(pos));
  return target;
}

std::string _sub(std::string_view text, int64_t first, std::optional<int64_t> last) {
  std::vector<size_t> starts = char_starts(text);
  int64_t n = static_cast<int64_t>(starts.size()) - 1;
  int64_t i = first < 0 ? n + first + 1 : first;
  int64_t j = !last ? n : (*last < 0 ? n + *last + 1 : *last);
  i = std::max<int64_t>(i, 1);
  j = std::min(j, n);
  if (i > j) return "";
  return std::string(text.substr(starts[i - 1], starts[j] - starts[i - 1]));
}

int64_t _len(std::string_view text) {
  return static_cast<int64_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

int64_t _len(const Value& text) { return text.is_string() ? _len(text.as_string()) : 0; }

namespace {

// ICU's case mapping, loaded at the first text lowered that is not ASCII
// rather than when the program starts. Its functions carry the version in
// their names.
struct IcuCase {
  decltype(&u_strFromUTF8WithSub) from_utf8;
  decltype(&u_strToLower) to_lower;
  decltype(&u_strToUTF8WithSub) to_utf8;
};

#define GQ_ICU_NAME_OF(name) #name
#define GQ_ICU_NAME(name) GQ_ICU_NAME_OF(name)

// Throws engine::StartupError naming the package when ICU does not load.
const IcuCase& icu_case() {
  std::string error;
  const IcuCase* icu = engine::load_once<IcuCase>(
      "libicuuc.so." U_ICU_VERSION_SHORT, "libicu" U_ICU_VERSION_SHORT,
      [](engine::SharedLibrary& lib, IcuCase& a) {
        return lib.find(GQ_ICU_NAME(u_strFromUTF8WithSub), a.from_utf8) &&
               lib.find(GQ_ICU_NAME(u_strToLower), a.to_lower) &&
               lib.find(GQ_ICU_NAME(u_strToUTF8WithSub), a.to_utf8);
      },
      error);
  if (!icu) throw engine::StartupError(error);
  return *icu;
}

}  // namespace

// In Unicode's rules, the same in every locale (a Turkish one would lower
// the keyboard's I to a dotless i); a byte that is not UTF-8 becomes U+FFFD.
std::string _lowerCase(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  const IcuCase& icu = icu_case();
  constexpr UChar32 kReplacement = 0xFFFD;
  auto units = [](const auto& s) { return static_cast<int32_t>(s.size()); };
  // A call after a failed one does nothing, so the status is read at the end.
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // UTF-16 has at most as many units as UTF-8 has bytes.
  std::u16string wide(text.size(), u'\0');
  icu.from_utf8(wide.data(), units(wide), &length, text.data(), units(text), kReplacement, nullptr,
                &status);
  wide.resize(static_cast<size_t>(length));
  // Lowered, a text can grow: a first try too short tells the length.
  std::u16string lower(wide.size(), u'\0');
  auto to_lower = [&] {
    // "": the root locale's rules.
    return icu.to_lower(lower.data(), units(lower), wide.data(), units(wide), "", &status);
  };
  length = to_lower();
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    lower.resize(static_cast<size_t>(length));
    length = to_lower();
  }
  lower.resize(static_cast<size_t>(length));
  // UTF-8 takes at most three bytes for a unit of UTF-16.
  std::string out(lower.size() * 3, '\0');
  icu.to_utf8(out.data(), units(out), &length, lower.data(), units(lower), kReplacement, nullptr,
              &status);
  out.resize(static_cast<size_t>(length));
  return U_SUCCESS(status) ? out : std::string();
}

Value _string_to_array(std::string_view text) {
  Value out = Value::table();
  std::vector<size_t> starts = char_starts(text);
  for (size_t i = 0; i + 1 < starts.size(); ++i)
    out.push(std::string(text.substr(starts[i], starts[i + 1] - starts[i])));
  return out;
}

std::string _time_to_string(int64_t seconds) {
  if (seconds < 0) return std::to_string(seconds);
  int64_t hours = seconds >= 3600 ? seconds / 3600 : 0;
  int64_t rest = seconds - hours * 3600;
  int64_t minutes = rest >= 60 ? rest / 60 : 0;
  int64_t secs = rest - minutes * 60;
  auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (hours > 0) return std::to_string(hours) + ":" + two(minutes) + ":" + two(secs);
  if (minutes > 0) return std::to_string(minutes) + ":" + two(secs);
  return std::to_string(secs);
}

std::string _url_encode(std::string_view text) { return codec::url_encode(text); }
std::string _url_decode(std::string_view text) { return codec::url_decode(text); }
std::string _json_encode(const Value& v) { return json::encode_wire(v); }
Value _json_decode(std::string_view text) { return json::decode_wire(text).value_or(Value()); }
std::string _base64_encode(std::string_view bytes) { return codec::base64_encode(bytes); }
std::optional<std::string> _base64_decode(std::string_view text) {
  return codec::base64_decode(text);
}

Value _copy_tab(const Value& v) { return Table::copy(v); }

Value _join_tab(const Value& target, const Value& source) {
  walk(source, target, [](const Value& into, const Key& k, const Value& v) -> std::optional<Value> {
    if (!v.is_table()) {
      into.set(k, v);
      return std::nullopt;
    }
    Value inner = into[k];
    if (!inner.is_table()) {
      inner = Value::table();
      into.set(k, inner);
    }
    return inner;
  });
  return target;
}

bool _update_tab(const Value& target, const Value& source) {
  bool changed = false;
  walk(source, target,
       [&](const Value& into, const Key& k, const Value& v) -> std::optional<Value> {
         Value old = into[k];
         if (old.is_nil()) return std::nullopt;
         if (v.is_table()) return old.is_table() ? std::optional<Value>(old) : std::nullopt;
         if (old != v) {
           into.set(k, v);
           changed = true;
         }
         return std::nullopt;
       });
  return changed;
}

Value _make_tab(const Value& list, int64_t size, const Value& fill) {
  if (list.len() < size)
    for (int64_t i = 1; i <= size; ++i) list.set(i, fill);
  return list;
}

Value _equal(const Value& value, const Value& list) {
  Value found;
  if (!list.is_table() || value.is_nil()) return found;
  list.tab().each([&](const Key& k, const Value& v) {
    if (v == value) found = k.value();
  });
  return found;
}

Value _choose(const Value& list, int64_t count, bool repeats, const Value& include, Random& rng) {
  Value result = Value::table();
  int64_t n = list.len();
  if (n == 0) return result;
  if (!repeats) {
    Value distinct = Value::table();
    for (int64_t i = 1; i <= n; ++i)
      if (_equal(list[i], distinct).is_nil()) distinct.push(list[i]);
    count = std::min(count, distinct.len());
    // Draw from what is left, so the loop always ends.
    for (int64_t picked = 0; picked < count; ++picked) {
      int64_t at = rng.between(1, distinct.len());
      result.push(distinct[at]);
      distinct.tab().remove_at(at);
    }
  } else {
    for (int64_t picked = 0; picked < count; ++picked) result.push(list[rng.between(1, n)]);
  }
  if (include.is_table() && result.len() > 0)
    for (int64_t i = 1; i <= include.len(); ++i)
      if (_equal(include[i], result).is_nil()) result.set(rng.between(1, result.len()), include[i]);
  return result;
}

std::pair<Value, int64_t> _shuffle(const Value& list, int64_t swaps, const ShuffleOptions& options,
                                   Random& rng) {
  int64_t keep = options.keep_index;
  int64_t n = list.len();
  if (n == 0) return {list, keep};
  for (int64_t s = 0; s < swaps; ++s) {
    int64_t a = rng.between(1, n), b = rng.between(1, n);
    if (a == b) continue;
    _switch_tab(list, a, b);
    if (options.copy.is_table()) _switch_tab(options.copy, a, b);
    if (keep == a)
      keep = b;
    else if (keep == b)
      keep = a;
  }
  if (options.copy_index_to_first && keep >= 1 && keep <= n) {
    _switch_tab(list, keep, 1);
    if (options.copy.is_table()) _switch_tab(options.copy, keep, 1);
  }
  return {list, keep};
}

void _array_add(const Value& ring, const Value& entry, int64_t size) {
  int64_t old = ring[1].as_int(0);
  int64_t pos = (ring.len() == 0 || old < 2 || old >= size + 1) ? 2 : old + 1;
  ring.set(1, pos);
  ring.set(pos, entry);
  for (int64_t i = ring.len(); i > size + 1; --i) ring.set(i, Value());
}

bool _array_check(const Value& ring, const Value& entry, int64_t size, int64_t look, bool add) {
  int64_t newest = ring.len() == 0 ? 2 : ring[1].as_int(2);
  look = std::min(look, size);
  for (int64_t i = 1; i <= look; ++i) {
    int64_t pos = newest - i + 1;
    if (pos < 2) pos += size;
    if (ring[pos] == entry) return false;
  }
  if (add) _array_add(ring, entry, size);
  return true;
}

std::string _tab_to_str(const Value& list, bool full) {
  std::string out;
  if (!list.is_table()) return out;
  if (full) {
    list.tab().each([&](const Key& k, const Value& v) {
      out += "|" + k.value().to_text() + "=" + v.to_text();
    });
    return out;
  }
  for (int64_t i = 1; i <= list.len(); ++i) out += (i > 1 ? ", " : "") + list[i].to_text();
  return out;
}

std::string _tab_get_identificator(const Value& list) {
  std::string out;
  if (list.is_table()) collect_leaves(list, out);
  return out;
}

void _tab_remove(const Value& list, const Value& value) {
  for (int64_t i = 1; i <= list.len(); ++i)
    if (list[i] == value) {
      list.tab().remove_at(i);
      return;
    }
}

double _sum(const Value& list) {
  double s = 0;
  for (int64_t i = 1; i <= list.len(); ++i) s += list[i].as_number(0);
  return s;
}

Value _sort(const Value& list) {
  if (list.is_table())
    std::stable_sort(list.tab().list().begin(), list.tab().list().end(), sort_less);
  return list;
}

Value _max_value(const Value& list, double minimum) {
  for (int64_t i = 1; i <= list.len(); ++i)
    if (list[i].is_number() && list[i].as_number() >= minimum) return i;
  return false;
}

void _switch_tab(const Value& list, int64_t a, int64_t b) {
  Value va = list[a], vb = list[b];
  if (va.is_nil() || vb.is_nil()) return;
  list.set(a, vb);
  list.set(b, va);
}

Value _tab_getValues(const Value& table) {
  Value out = Value::table();
  if (table.is_table()) collect_values(table, out);
  return out;
}

void _replace_tab(const Value& target, const Value& source) {
  for (const Key& k : target.tab().keys()) target.set(k, source[k]);
}

Value _find(const Value& value, const Value& list) {
  Value needles = value.is_table() ? value : Value::list({value});
  Value found;
  if (!list.is_table()) return found;
  list.tab().each([&](const Key& k, const Value& v) {
    if (!found.is_nil() || !v.is_string()) return;
    for (int64_t i = 1; i <= needles.len(); ++i)
      if (v.as_string().find(needles[i].to_text()) != std::string::npos) {
        found = k.value();
        return;
      }
  });
  return found;
}

void _tab_search_valueTo(const Value& table, const Value& value, const Value& replacement,
                         bool only_first, bool match_keys) {
  if (table.is_table()) search_replace(table, value, replacement, only_first, match_keys);
}

}  // namespace gq
