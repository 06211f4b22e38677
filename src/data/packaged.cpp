#include "data/packaged.h"

#include "base/lib/string.h"
#include "base/state.h"
#include "core/json.h"

namespace gq::data {

void Packaged::set_reader(Reader reader) {
  reader_ = std::move(reader);
  tables_.clear();
}

const Value& Packaged::pristine(const std::string& module) {
  auto it = tables_.find(module);
  if (it != tables_.end()) return it->second;
  Value table;
  std::string path = module + ".json";
  if (std::optional<std::string> text = reader_ ? reader_(path) : read_resource(path)) {
    if (std::optional<Value> parsed = json::decode_save(*text))
      table = *parsed;
    else
      print("Data error: " + path + " is not JSON");
  }
  return tables_.emplace(module, table).first->second;
}

Value Packaged::fresh(const std::string& module) { return _copy_tab(pristine(module)); }

bool Packaged::has(const std::string& module) { return !pristine(module).is_nil(); }

}  // namespace gq::data
