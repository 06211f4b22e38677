#include "data/textModification.h"

#include "base/state.h"

namespace gq::data::textModification {

void modify() {
  Value str = _d["str"];
  Value text = str["kmSquare"];
  if (!text.is_string()) return;
  const std::string marker = "u00b2";
  std::string sq2 = str.at({"char", "sq2"}).as_string();
  std::string s = text.as_string();
  for (size_t at = s.find(marker); at != std::string::npos; at = s.find(marker, at + sq2.size()))
    s.replace(at, marker.size(), sq2);
  str.set("kmSquare", s);
}

}  // namespace gq::data::textModification
