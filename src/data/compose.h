// Packaged content holds string keys and fact values where the game shows
// texts; composing turns them into the texts of the current string table
// and number settings.
//
// In a packaged table:
//   {"str": "key"}                        the text of the key
//   {"str": ["k1", "k2"], "sep": ", "}    the texts joined by sep
//   {"str": "key", "tail": " 2"}          the text of the key followed by the tail
//   {"facts": [["area", 1500], ["capital", "key"], ["highest_point", "key", 2499]]}
//                                         a fact text: per block the label's
//                                         text, ":\n" and the value; blocks
//                                         apart by a blank line
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/lib/number.h"
#include "core/value.h"

namespace gq::data::compose {

// Where the markers inside a table lie, found once for a table that is
// composed again and again (a packaged table, for every language).
class Markers {
 public:
  Markers() = default;
  explicit Markers(const Value& table);
  // Replaces the markers in `table`, the table they were found in or a
  // fresh copy of it, in place. A key missing from the string table stands
  // as the key itself. A large table whose tables are each held once (as
  // in a parsed one) is composed on a few threads, each entry of it by one.
  void compose(const Value& table, const Value& str, const NumberFormat& fmt) const;

  // A marker's text in pieces, read out of it once: literal texts, texts
  // of string keys and formatted numbers, in their order.
  struct Piece {
    enum Kind { Literal, Lookup, Number } kind;
    std::string text;  // the literal, or the key to look up
    double number = 0;
    std::string (*format)(double, const NumberFormat&) = nullptr;
  };

 private:
  // A table on the way to a marker: the place of the table that holds it,
  // its key there and its position in the holder's entries. Place 0 is the
  // table itself; a holder comes before what it holds.
  struct Place {
    size_t holder;
    Key key;
    size_t pos;
  };
  struct Marker {
    size_t holder;
    Key key;
    size_t pos;
    size_t first_piece, end_piece;
  };
  // The places and markers under one entry of the table, which lie
  // together: those of group g end where those of group g + 1 begin.
  struct Group {
    size_t place_end, marker_end;
  };
  // Orders the places and markers by group.
  void group_by_entry();
  // Takes the tables of the places of groups [first, end) and composes
  // their markers.
  void compose_groups(size_t first, size_t end, std::vector<Table*>& tables, const Table* str,
                      const NumberFormat& fmt) const;
  void compose_markers(size_t first, size_t end, const std::vector<Table*>& tables,
                       const Table* str, const NumberFormat& fmt) const;

  // The pieces of the markers' texts; a marker's are [first_piece, end_piece).
  std::vector<Piece> pieces_;
  std::vector<Place> places_;
  // The markers in the table itself first, then those of each group.
  std::vector<Marker> markers_;
  size_t own_markers_ = 0;
  std::vector<Group> groups_;
  // Where the text of each lookup piece was found in the string table the
  // last time.
  mutable std::vector<size_t> hints_;
};

// Replaces every marker inside the table, in place, as Markers does.
void compose(const Value& table, const Value& str, const NumberFormat& fmt);

// Every string key that the markers inside the table name, in order.
void each_key(const Value& table, const std::function<void(const std::string&)>& f);

}  // namespace gq::data::compose
