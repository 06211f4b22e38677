#include "base/modules.h"

#include "base/report.h"

namespace gq {

void ModuleRegistry::add(const std::string& module, const std::string& function, ModuleFunction f) {
  modules_[module][function] = std::move(f);
}

const ModuleFunction* ModuleRegistry::find(const std::string& module,
                                           const std::string& function) const {
  auto m = modules_.find(module);
  if (m == modules_.end()) return nullptr;
  auto f = m->second.find(function);
  return f == m->second.end() ? nullptr : &f->second;
}

bool ModuleRegistry::has(const std::string& module, const std::string& function) const {
  return find(module, function) != nullptr;
}

Value ModuleRegistry::call(const std::string& module, const std::string& function,
                           const ModuleArgs& args) {
  // A copy, so the function may refile itself while it runs.
  if (const ModuleFunction* f = find(module, function)) return ModuleFunction(*f)(args);
  report_error("no module function " + module + "." + function);
  return {};
}

std::optional<Value> ModuleRegistry::call_if_present(const std::string& module,
                                                     const std::string& function,
                                                     const ModuleArgs& args) {
  if (const ModuleFunction* f = find(module, function)) return ModuleFunction(*f)(args);
  return std::nullopt;
}

}  // namespace gq
