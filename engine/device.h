// The facts of the device the app runs on. Each text is the platform's
// answer, or "X" where it gives none.
#pragma once

#include <string>

namespace gq::engine {

// The app's version, as the build gives it.
const char* app_version();

struct DeviceFacts {
  std::string platform = "desktop";       // "android", "ios" or another value
  std::string environment = "simulator";  // "simulator" or "device"
  std::string id = "X";
  std::string model = "X";
  std::string name = "X";
  std::string platform_version = "X";
  std::string app_version = gq::engine::app_version();
  std::string country = "X";                     // of the locale
  std::string language = "X";                    // of the locale
  int screen_width = 720, screen_height = 1280;  // px
  int top_inset = 0;                             // px
};

// What this desktop tells: its host name, system and locale.
DeviceFacts desktop_facts();

// The language and country of a locale name such as "pl_PL.UTF-8"; "X"
// for each that it lacks.
void read_locale(const std::string& locale, std::string& language, std::string& country);

}  // namespace gq::engine
