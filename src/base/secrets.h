// Passwords never go into the save files: while a file is written they wait
// in the engine's secret store, and a read takes them back from there.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/value.h"

namespace gq::base::secrets {

// For as long as it lives, the named fields of the record are out of it and
// in the secret store under owner + "." + field (an empty text removes the
// stored one); then they are put back.
class Aside {
 public:
  Aside(const Value& record, std::initializer_list<const char*> fields, const std::string& owner);
  ~Aside();
  Aside(const Aside&) = delete;
  Aside& operator=(const Aside&) = delete;

 private:
  Value record_;
  std::vector<std::pair<std::string, Value>> held_;
};

// Sets every named field that the store holds for the owner.
void restore(const Value& record, std::initializer_list<const char*> fields,
             const std::string& owner);
// Removes the owner's stored fields.
void forget(std::initializer_list<const char*> fields, const std::string& owner);

}  // namespace gq::base::secrets
