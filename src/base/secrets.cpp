#include "base/secrets.h"

#include "base/state.h"
#include "engine/services.h"

namespace gq::base::secrets {
namespace {

std::string key_of(const std::string& owner, const char* field) { return owner + "." + field; }

}  // namespace

Aside::Aside(const Value& record, std::initializer_list<const char*> fields,
             const std::string& owner)
    : record_(record) {
  for (const char* field : fields) {
    Value v = record[field];
    std::string key = key_of(owner, field);
    if (v.is_string() && !v.as_string().empty())
      gq::secrets().set(key, v.as_string());
    else
      gq::secrets().remove(key);
    held_.emplace_back(field, v);
    record.set(field, Value());
  }
}

Aside::~Aside() {
  for (auto& [field, v] : held_) record_.set(field, v);
}

void restore(const Value& record, std::initializer_list<const char*> fields,
             const std::string& owner) {
  for (const char* field : fields)
    if (std::optional<std::string> v = gq::secrets().get(key_of(owner, field)))
      record.set(field, *v);
}

void forget(std::initializer_list<const char*> fields, const std::string& owner) {
  for (const char* field : fields) gq::secrets().remove(key_of(owner, field));
}

}  // namespace gq::base::secrets
