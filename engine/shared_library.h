// A shared library loaded when it is first needed rather than when the
// program starts, and its functions found by name. It stays loaded for the
// rest of the run.
#pragma once

#include <mutex>
#include <string>

namespace gq::engine {

class SharedLibrary {
 public:
  // Loads the library; when it does not load, error() names the Debian
  // package that brings it.
  SharedLibrary(const char* soname, const char* package);

  bool loaded() const { return handle_ != nullptr; }
  // The function of the name into `into`; false when the library lacks it,
  // and error() names the first one missing.
  template <typename F>
  bool find(const char* name, F& into) {
    into = reinterpret_cast<F>(symbol(name));
    return into != nullptr;
  }
  const std::string& error() const { return error_; }

 private:
  void* symbol(const char* name);

  void* handle_ = nullptr;
  std::string soname_, error_;
};

// The table of functions `Api` of a library, which `find_all(library, api)`
// fills, loaded on the first call and kept for the rest of the run; null
// when the library or one of its functions is missing, with the reason in
// `error`. One call site per table.
template <typename Api, typename FindAll>
const Api* load_once(const char* soname, const char* package, FindAll find_all,
                     std::string& error) {
  struct Loaded {
    Api api{};
    std::string error;
    bool ok = false;
  };
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [&] {
    SharedLibrary library(soname, package);
    loaded.ok = find_all(library, loaded.api);
    if (!loaded.ok) loaded.error = library.error();
  });
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace gq::engine
