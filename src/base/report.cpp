#include "base/report.h"

#include "base/state.h"

namespace gq {

std::string error_title() { return "ERROR_" + _d.at({"main", "version"}).as_string(); }

void report(const std::string& title, const std::optional<std::string>& text,
            std::optional<double> value) {
  Value temp = _d["userTemp"];
  if (!temp.is_table()) {
    temp = Value::table();
    _d.set("userTemp", temp);
  }
  temp.set("trackTitle", title);
  if (text) temp.set("track", *text);
  if (value) temp.set("trackValue", *value);
  if (_track_sender) _track_sender();
}

void report_error(const std::string& trace) { report(error_title(), _question + "#" + trace, 1); }

}  // namespace gq
