#include "data/compose.h"

#include "data/workers.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace gq::data::compose {
namespace {

enum class Kind { Key, Number, NameAndHeight };

// The value kind that a fact label takes, and the formatter of its number.
struct Label {
  std::string_view name;
  Kind kind;
  std::string (*format)(double, const NumberFormat&);
};

std::string plain_number(double n, const NumberFormat& fmt) {
  return _format_number(n, fmt).to_text();
}

constexpr Label kNumberLabels[] = {
    {"area", Kind::Number, _format_number_squareMile},
    {"population", Kind::Number, plain_number},
    {"population_density", Kind::Number, _format_number_perMile},
    {"length", Kind::Number, _format_number_mile},
    {"basin_size", Kind::Number, _format_number_squareMile},
    {"discharge", Kind::Number, _format_number_cubicPerFeet},
    {"depth", Kind::Number, _format_number_feet},
    {"height", Kind::Number, _format_number_feet},
    {"highest_point", Kind::NameAndHeight, _format_number_feet},
};

Label label_of(std::string_view name) {
  for (const Label& l : kNumberLabels)
    if (l.name == name) return l;
  return {name, Kind::Key, nullptr};
}

// Whether the table holds a value under the key, asked without copying it.
bool holds(const Value& t, const char* key) { return t.tab().type_of(key) != Type::Nil; }

bool is_strings(const Value& t) {
  // At most three named fields: most tables are passed over at once.
  const size_t size = t.tab().size();
  if (size == 0 || size > 3 || t.tab().len() > 0 || !holds(t, "str")) return false;
  size_t fields = 1 + (holds(t, "sep") ? 1 : 0) + (holds(t, "tail") ? 1 : 0);
  return size == fields;
}

bool is_facts(const Value& t) { return t.tab().size() == 1 && holds(t, "facts"); }

// The value under the key of a table, read in place; nil when there is none.
const Value& in(const Value& t, const Key& k) {
  static const Value nil;
  const Value* v = t.is_table() ? t.tab().find(k) : nullptr;
  return v ? *v : nil;
}

}  // namespace

namespace {

// Appends the text of the key, or the key itself when the strings lack it.
// It is looked for first at `hint`, where it was found the last time.
void add_text(std::string& out, const Table* str, const std::string& key, size_t& hint) {
  const Value* text = str ? str->peek_field(key, hint) : nullptr;
  out += text && text->is_string() ? text->as_string() : key;
}

// A table is composed in parts of at least this many places and markers,
// on as many of the rebuild's threads as are free.
constexpr size_t kWorkPerPart = 2048;
constexpr size_t kMaxParts = 4;

using Piece = Markers::Piece;

void literal(std::vector<Piece>& out, const std::string& text) {
  if (!text.empty()) out.push_back({Piece::Literal, text});
}

void lookup(std::vector<Piece>& out, const Value& key) {
  out.push_back({Piece::Lookup, key.as_string()});
}

void strings_pieces(const Value& marker, std::vector<Piece>& out) {
  const Value& keys = in(marker, "str");
  if (!keys.is_table()) {
    lookup(out, keys);
  } else {
    const std::string& sep = in(marker, "sep").as_string();
    for (int64_t i = 1; i <= keys.len(); ++i) {
      if (i > 1) literal(out, sep);
      lookup(out, in(keys, i));
    }
  }
  literal(out, in(marker, "tail").as_string());
}

void facts_pieces(const Value& marker, std::vector<Piece>& out) {
  const Value& blocks = in(marker, "facts");
  for (int64_t b = 1; b <= blocks.len(); ++b) {
    const Value& block = in(blocks, b);
    const Value& name = in(block, 1);
    Label label = label_of(name.as_string());
    if (b > 1) literal(out, "\n\n");
    lookup(out, name);
    literal(out, ":\n");
    switch (label.kind) {
      case Kind::Key:
        lookup(out, in(block, 2));
        break;
      case Kind::Number:
        out.push_back({Piece::Number, "", in(block, 2).as_number(), label.format});
        break;
      case Kind::NameAndHeight:
        lookup(out, in(block, 2));
        literal(out, "\n");
        out.push_back({Piece::Number, "", in(block, 3).as_number(), label.format});
        break;
    }
  }
}

}  // namespace

Markers::Markers(const Value& table) {
  if (!table.is_table()) return;
  // Every table passed, as a place; the markers are looked for in the
  // tables as they stand, so that a copy of a packaged table takes none of
  // its entries.
  std::vector<Place> passed{{0, Key(0), 0}};
  std::vector<std::pair<Value, size_t>> todo{{table, 0}};
  while (!todo.empty()) {
    const Value t = std::move(todo.back().first);
    const size_t at = todo.back().second;
    todo.pop_back();
    size_t pos = 0;
    t.tab().peek([&](const Key& k, const Value& v) {
      if (v.is_table()) {
        if (bool facts = is_facts(v); facts || is_strings(v)) {
          const size_t first = pieces_.size();
          facts ? facts_pieces(v, pieces_) : strings_pieces(v, pieces_);
          markers_.push_back({at, k, pos, first, pieces_.size()});
        } else {
          passed.push_back({at, k, pos});
          todo.emplace_back(v, passed.size() - 1);
        }
      }
      ++pos;
    });
  }
  // Only the places on the way to a marker are kept, in their order.
  std::vector<bool> needed(passed.size(), false);
  needed[0] = true;
  for (const Marker& m : markers_)
    for (size_t p = m.holder; !needed[p]; p = passed[p].holder) needed[p] = true;
  std::vector<size_t> renumbered(passed.size(), 0);
  for (size_t p = 0; p < passed.size(); ++p) {
    if (!needed[p]) continue;
    renumbered[p] = places_.size();
    places_.push_back({renumbered[passed[p].holder], std::move(passed[p].key), passed[p].pos});
  }
  for (Marker& m : markers_) m.holder = renumbered[m.holder];
  group_by_entry();
  hints_.assign(pieces_.size(), 0);
}

void Markers::group_by_entry() {
  // The group of a place: the place of the entry of the table it lies
  // under; 0 for the table itself and the markers right in it.
  std::vector<size_t> group(places_.size(), 0);
  for (size_t p = 1; p < places_.size(); ++p)
    group[p] = places_[p].holder == 0 ? p : group[places_[p].holder];
  std::vector<size_t> order(places_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin() + 1, order.end(),
                   [&](size_t a, size_t b) { return group[a] < group[b]; });
  std::vector<size_t> moved_to(places_.size());
  for (size_t i = 0; i < order.size(); ++i) moved_to[order[i]] = i;
  std::vector<Place> places;
  places.reserve(places_.size());
  for (size_t p : order) {
    places.push_back(std::move(places_[p]));
    places.back().holder = moved_to[places.back().holder];
  }
  places_ = std::move(places);

  auto group_of = [&](const Marker& m) { return group[m.holder]; };
  std::stable_sort(markers_.begin(), markers_.end(),
                   [&](const Marker& a, const Marker& b) { return group_of(a) < group_of(b); });
  size_t m = 0;
  while (m < markers_.size() && group_of(markers_[m]) == 0) ++m;
  own_markers_ = m;
  for (size_t i = 1; i < places_.size(); ++i) {
    const size_t g = group[order[i]];
    if (i + 1 < places_.size() && group[order[i + 1]] == g) continue;
    while (m < markers_.size() && group_of(markers_[m]) == g) ++m;
    groups_.push_back({i + 1, m});
  }
  for (Marker& marker : markers_) marker.holder = moved_to[marker.holder];
}

void Markers::compose(const Value& table, const Value& str, const NumberFormat& fmt) const {
  if (!table.is_table() || markers_.empty()) return;
  // The tables on the way, each taken once, holders first, by the
  // positions they were found at (or by key, where the table has changed).
  std::vector<Table*> tables(places_.size(), nullptr);
  tables[0] = &table.tab();
  const Table* strings = str.is_table() ? &str.tab() : nullptr;
  compose_markers(0, own_markers_, tables, strings, fmt);
  if (groups_.empty()) return;
  // The first group makes the table write its own entries, so that the
  // others then write theirs apart, each on one thread.
  compose_groups(0, 1, tables, strings, fmt);
  const size_t work = places_.size() + markers_.size();
  const size_t parts = std::min(kMaxParts, std::max(size_t{1}, work / kWorkPerPart));
  // Groups [ends[c - 1], ends[c]) make part c, of about equal work.
  std::vector<size_t> ends;
  size_t done = 0;
  for (size_t g = 1; g < groups_.size(); ++g) {
    done += groups_[g].place_end - groups_[g - 1].place_end + groups_[g].marker_end -
            groups_[g - 1].marker_end;
    if (done * parts >= work * (ends.size() + 1) || g + 1 == groups_.size()) ends.push_back(g + 1);
  }
  std::vector<std::function<void()>> jobs;
  for (size_t c = 0; c < ends.size(); ++c)
    jobs.emplace_back([&, c] {
      compose_groups(c == 0 ? 1 : ends[c - 1], ends[c], tables, strings, fmt);
    });
  workers::run(jobs);
}

void Markers::compose_groups(size_t first, size_t end, std::vector<Table*>& tables,
                             const Table* str, const NumberFormat& fmt) const {
  const size_t first_place = first == 0 ? 1 : groups_[first - 1].place_end;
  for (size_t p = first_place; p < groups_[end - 1].place_end; ++p) {
    Table* holder = tables[places_[p].holder];
    size_t pos = holder ? holder->position(places_[p].key, places_[p].pos) : Table::npos;
    if (pos != Table::npos) tables[p] = holder->table_at(pos);
  }
  compose_markers(first == 0 ? own_markers_ : groups_[first - 1].marker_end,
                  groups_[end - 1].marker_end, tables, str, fmt);
}

void Markers::compose_markers(size_t first, size_t end, const std::vector<Table*>& tables,
                              const Table* str, const NumberFormat& fmt) const {
  for (size_t i = first; i < end; ++i) {
    const Marker& m = markers_[i];
    Table* holder = tables[m.holder];
    size_t pos = holder ? holder->position(m.key, m.pos) : Table::npos;
    if (pos == Table::npos) continue;
    std::string text;
    for (size_t p = m.first_piece; p < m.end_piece; ++p) {
      const Piece& piece = pieces_[p];
      switch (piece.kind) {
        case Piece::Literal:
          text += piece.text;
          break;
        case Piece::Lookup:
          add_text(text, str, piece.text, hints_[p]);
          break;
        case Piece::Number:
          text += piece.format(piece.number, fmt);
          break;
      }
    }
    holder->replace_at(pos, std::move(text));
  }
}

void compose(const Value& table, const Value& str, const NumberFormat& fmt) {
  Markers(table).compose(table, str, fmt);
}

void each_key(const Value& table, const std::function<void(const std::string&)>& f) {
  if (!table.is_table()) return;
  table.tab().each([&](const Key&, const Value& v) {
    if (!v.is_table()) return;
    if (is_strings(v)) {
      Value keys = v["str"];
      if (!keys.is_table()) f(keys.as_string());
      for (int64_t i = 1; i <= keys.len(); ++i) f(keys[i].as_string());
    } else if (is_facts(v)) {
      Value blocks = v["facts"];
      for (int64_t b = 1; b <= blocks.len(); ++b) {
        Value block = blocks[b];
        f(block[1].as_string());
        if (label_of(block[1].as_string()).kind != Kind::Number) f(block[2].as_string());
      }
    } else {
      each_key(v, f);
    }
  });
}

}  // namespace gq::data::compose
