#include "data/packaged.h"

#include <utility>

#include "base/lib/string.h"
#include "base/state.h"
#include "core/json.h"
#include "data/workers.h"

namespace gq::data {
namespace {

// A file's text and what it parsed to.
struct Parsed {
  std::string text;
  Value table;
};

// The one hidden static of the game besides the globals of base/state.h:
// the parsed tables outlive a reset of the app, so that a fresh app (every
// test starts one) does not parse the same files again. A table is reused
// only while its file reads the same; it is never handed out, only copied.
std::map<std::string, Parsed>& parsed_files() {
  static std::map<std::string, Parsed> files;
  return files;
}

Value parse(const std::string& path, std::string text) {
  Parsed& kept = parsed_files()[path];
  if (kept.text == text && !kept.table.is_nil()) return kept.table;
  std::optional<Value> parsed = json::decode_save(text);
  if (!parsed) {
    print("Data error: " + path + " is not JSON");
    return {};
  }
  // Never written to: every copy shares its entries until it is written to.
  Table::freeze(*parsed);
  kept = {std::move(text), *parsed};
  return kept.table;
}

}  // namespace

void Packaged::set_reader(Reader reader) {
  reader_ = std::move(reader);
  clear();
}

const Value& Packaged::pristine(const std::string& module) {
  std::lock_guard lock(*mutex_);
  auto it = tables_.find(module);
  if (it != tables_.end()) return it->second;
  Value table;
  std::string path = module + ".json";
  if (std::optional<std::string> text = reader_ ? reader_(path) : read_resource(path))
    table = parse(path, std::move(*text));
  return tables_.emplace(module, table).first->second;
}

Value Packaged::fresh(const std::string& module) { return _copy_tab(pristine(module)); }

bool Packaged::has(const std::string& module) { return !pristine(module).is_nil(); }

const compose::Markers& Packaged::markers(const std::string& module) {
  {
    std::lock_guard lock(*mutex_);
    auto it = markers_.find(module);
    if (it != markers_.end()) return it->second;
  }
  compose::Markers found(pristine(module));
  std::lock_guard lock(*mutex_);
  return markers_.emplace(module, std::move(found)).first->second;
}

void Packaged::find_markers(const std::vector<std::string>& modules,
                            const std::function<void()>& meanwhile) {
  std::vector<std::function<void()>> jobs{meanwhile};
  {
    std::lock_guard lock(*mutex_);
    for (const std::string& module : modules)
      if (!markers_.contains(module)) jobs.push_back([this, &module] { markers(module); });
  }
  workers::run(jobs);
}

Packaged::Made Packaged::fresh_built(const std::string& name, const std::string& inputs,
                                     const std::function<Made()>& make) {
  return std::move(fresh_built(inputs, {{name, make}}).front());
}

std::vector<Packaged::Made> Packaged::fresh_built(const std::string& inputs,
                                                  const std::vector<Build>& builds) {
  std::vector<Made*> kept;
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard lock(*mutex_);
    for (const Build& build : builds) {
      Made* made = &built_[{build.name, inputs}];
      kept.push_back(made);
      if (!made->table.is_nil()) continue;
      jobs.emplace_back([this, made, &build] {
        Made fresh = build.make();
        Table::freeze(fresh.table);
        std::lock_guard lock(*mutex_);
        *made = std::move(fresh);
      });
    }
  }
  workers::run(jobs);
  std::vector<Made> out;
  out.reserve(kept.size());
  for (const Made* made : kept) out.push_back({_copy_tab(made->table), made->note});
  return out;
}

}  // namespace gq::data
