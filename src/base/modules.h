// Functions that callers find by module name at run time, such as
// "scene/setting/language/" followed by the edition key.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace gq {

using ModuleArgs = std::vector<Value>;
using ModuleFunction = std::function<Value(const ModuleArgs&)>;

class ModuleRegistry {
 public:
  // Files a function of a module; a second one under the same names replaces it.
  void add(const std::string& module, const std::string& function, ModuleFunction f);
  bool has(const std::string& module, const std::string& function) const;
  // Runs a filed function. An unknown name is sent as an error report and
  // gives nil.
  Value call(const std::string& module, const std::string& function, const ModuleArgs& args = {});
  // Runs the function when its module has filed it, for modules that may be
  // absent from a build; nothing otherwise.
  std::optional<Value> call_if_present(const std::string& module, const std::string& function,
                                       const ModuleArgs& args = {});
  void clear() { modules_.clear(); }

 private:
  const ModuleFunction* find(const std::string& module, const std::string& function) const;

  std::map<std::string, std::map<std::string, ModuleFunction>> modules_;
};

}  // namespace gq
