#include "engine/shared_library.h"

#include <dlfcn.h>

namespace gq::engine {

SharedLibrary::SharedLibrary(const char* soname, const char* package) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle_) return;
  const char* why = dlerror();
  error_ = "cannot load " + soname_ + " (install the Debian package " + package +
           "): " + (why ? why : "unknown");
}

void* SharedLibrary::symbol(const char* name) {
  void* found = handle_ ? dlsym(handle_, name) : nullptr;
  if (!found && error_.empty()) error_ = soname_ + " lacks " + name;
  return found;
}

}  // namespace gq::engine
