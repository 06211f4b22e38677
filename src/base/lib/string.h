// Text, table and codec functions shared by every module.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/value.h"

namespace gq {

// Texts.

// Pieces between the separator (a plain, non-empty text), the last piece
// kept also when empty. With a pair separator each piece "k<pair>v" sets
// target[k] = v instead. Pieces go after the last element of a given target.
Value _split(std::string_view text, std::string_view sep, Value target = {},
             std::string_view pair_sep = {});
// UTF-8 substring by character positions, 1-based and inclusive; a missing
// last position means to the end; negative positions count from the end.
std::string _sub(std::string_view text, int64_t first, std::optional<int64_t> last = {});
// Number of UTF-8 characters; 0 for anything but a text.
int64_t _len(const Value& text);
int64_t _len(std::string_view text);
inline int64_t _len(const std::string& text) { return _len(std::string_view(text)); }
inline int64_t _len(const char* text) { return _len(std::string_view(text)); }
std::string _lowerCase(std::string_view text);
Value _string_to_array(std::string_view text);
// "59", "1:00", "59:59", "1:00:00"; a negative value as it stands.
std::string _time_to_string(int64_t seconds);
std::string _url_encode(std::string_view text);
std::string _url_decode(std::string_view text);
std::string _json_encode(const Value& v);
// Nothing when the text is not JSON.
Value _json_decode(std::string_view text);
std::string _base64_encode(std::string_view bytes);
std::optional<std::string> _base64_decode(std::string_view text);

// Tables.

// Deep copy of a table; any other value is returned as it is.
Value _copy_tab(const Value& v);
// Writes every key of the source into the target, deep; returns the target.
Value _join_tab(const Value& target, const Value& source);
// Copies only keys the target already has, deep; lists never grow. True when
// anything changed.
bool _update_tab(const Value& target, const Value& source);
// A list with fewer than size elements gets every element 1..size set to
// fill, the old ones too; a longer one stays as it is.
Value _make_tab(const Value& list, int64_t size, const Value& fill = 0);
// The last key under which the list holds the value, or nil.
Value _equal(const Value& value, const Value& list);
// count random elements; without repeats no value twice (and never more
// picks than distinct values); then every include value is put in.
Value _choose(const Value& list, int64_t count, bool repeats, const Value& include, Random& rng);

struct ShuffleOptions {
  Value copy;              // a parallel list swapped alike
  int64_t keep_index = 0;  // a position that follows its element
  bool copy_index_to_first = false;
};
// Returns the list and where keep_index went.
std::pair<Value, int64_t> _shuffle(const Value& list, int64_t swaps, const ShuffleOptions& options,
                                   Random& rng);

// Ring of recent entries: element 1 holds the newest position, 2..size+1 the entries.
void _array_add(const Value& ring, const Value& entry, int64_t size);
bool _array_check(const Value& ring, const Value& entry, int64_t size, int64_t look, bool add);

std::string _tab_to_str(const Value& list, bool full = false);
std::string _tab_get_identificator(const Value& list);
void _tab_remove(const Value& list, const Value& value);
double _sum(const Value& list);
// Ascending: numbers by value, then texts by bytes, then the rest.
Value _sort(const Value& list);
// A position whose element is at least the minimum (the first), or false.
Value _max_value(const Value& list, double minimum);
void _switch_tab(const Value& list, int64_t a, int64_t b);
Value _tab_getValues(const Value& table);
void _replace_tab(const Value& target, const Value& source);
// The key of a text element that contains the value (or any of a list of values).
Value _find(const Value& value, const Value& list);
void _tab_search_valueTo(const Value& table, const Value& value, const Value& replacement,
                         bool only_first, bool match_keys);

}  // namespace gq
