#include "engine/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace gq::engine {

const char* app_version() { return GQ_APP_VERSION; }

void read_locale(const std::string& locale, std::string& language, std::string& country) {
  language = "X";
  country = "X";
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return;
  std::string lang = base.substr(0, base.find('_'));
  if (lang.size() >= 2 && lang.size() <= 3 && std::isalpha(static_cast<unsigned char>(lang[0]))) {
    language = lang;
  }
  if (auto u = base.find('_'); u != std::string::npos && base.size() - u - 1 == 2) {
    country = base.substr(u + 1);
  }
}

DeviceFacts desktop_facts() {
  DeviceFacts f;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) f.name = host;
  struct utsname u {};
  if (uname(&u) == 0) {
    f.platform_version = std::string(u.sysname) + " " + u.release;
    f.model = u.machine;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) {
      read_locale(value, f.language, f.country);
      break;
    }
  }
  return f;
}

}  // namespace gq::engine
