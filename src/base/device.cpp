#include "base/device.h"

#include "base/state.h"
#include "engine/device.h"

namespace gq::base::device {
namespace {

Value fact(const std::string& text) { return text.empty() ? Value("X") : Value(text); }

}  // namespace

Value facts() {
  const engine::DeviceFacts& f = device_facts();
  return Value::record({
      {"platform", fact(f.platform)},
      {"environment", fact(f.environment)},
      {"id", fact(f.id)},
      {"model", fact(f.model)},
      {"name", fact(f.name)},
      {"platformVersion", fact(f.platform_version)},
      {"version", fact(f.app_version)},
      {"country", fact(f.country)},
      {"language", fact(f.language)},
  });
}

}  // namespace gq::base::device
