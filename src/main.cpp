// The program: reads its options, opens the phone-shaped window (or runs
// headless) and runs the main loop, or the steps of a script.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/options.h"

using namespace gq::engine;

int main(int argc, char** argv) {
  ParsedOptions parsed = parse_program_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "geoquiz: " << parsed.error << "\n" << kUsage;
    return 2;
  }
  const ProgramOptions& options = parsed.options;
  if (options.version) {
    std::cout << "geoquiz " << app_version() << "\n";
    return 0;
  }
  std::ifstream script;
  if (!options.script.empty()) {
    script.open(options.script);
    if (!script) {
      std::cerr << "geoquiz: cannot read the script " << options.script << "\n";
      return 2;
    }
  }
  try {
    Engine engine(engine_options(options));
    if (script.is_open()) {
      Driver driver(engine);
      return driver.run_script(script, options.script, std::cout, std::cerr) ? 0 : 1;
    }
    engine.run();
    if (options.headless) {
      std::cerr << "geoquiz: headless and without a script there is nothing to do; "
                   "pass --script FILE to drive the app\n";
    }
    return 0;
  } catch (const StartupError& e) {
    std::cerr << "geoquiz: " << e.what() << "\n";
    return 1;
  }
}
