#include <sstream>

#include "base/lib/create.h"
#include "base/lib/printMemory.h"
#include "toolkit_fixture.h"

namespace gq {
namespace {

class PrintProbes : public ToolkitScreen {
 protected:
  explicit PrintProbes(engine::EngineOptions::Output output = engine::EngineOptions::Output::None)
      : ToolkitScreen(720, 1280, output) {}
  void SetUp() override {
    ToolkitScreen::SetUp();
    _console = Console(out, true);
  }
  // The printed lines that begin with the prefix.
  std::vector<std::string> lines(const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  std::ostringstream out;
};

// Pictures are decoded only by a back-end that draws.
class MemoryProbes : public PrintProbes {
 protected:
  MemoryProbes() : PrintProbes(engine::EngineOptions::Output::Offscreen) {}
};

TEST_F(MemoryProbes, MemoryOfPicturesAndOfTheProcess) {
  _print_memory();
  ASSERT_TRUE(engine_.picture_decodes({engine::Folder::Resources, "img/basic/bar_xp.png"}));
  _print_memory();
  _img("g", "pic", "img/basic/bar_xp.png", 500, 500, 400, 50);
  engine_.draw();
  _print_memory(1000);
  _print_gc();
  advance(2000);
  std::vector<std::string> memory = lines("Memory: ");
  ASSERT_EQ(memory.size(), 5u) << out.str();
  EXPECT_EQ(memory[0], "Memory: 0.000 MB");
  EXPECT_EQ(memory[1], "Memory: 0.000 MB") << "a check that a picture decodes keeps nothing";
  EXPECT_NE(memory[2], "Memory: 0.000 MB") << "the drawn picture is kept";
  std::vector<std::string> gc = lines("GC : ");
  ASSERT_EQ(gc.size(), 1u);
  EXPECT_NE(gc[0], "GC : 0 KB");
}

TEST_F(PrintProbes, FramesOfTheLastSecond) {
  _print_fps();
  engine_.draw();
  engine_.draw();
  advance(1000);
  advance(1000);
  EXPECT_EQ(lines("fps: "), (std::vector<std::string>{"fps: 2", "fps: 0"}));
}

}  // namespace
}  // namespace gq
