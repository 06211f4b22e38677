// The game screen: building one question through its form and drawing the
// frame that shows it, on the packaged question tables.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/lib/create.h"
#include "base/lib/toolkit.h"
#include "base/startup.h"
#include "base/state.h"
#include "engine/engine.h"
#include "scene/game/game.h"
#include "scene/modules.h"

namespace {

std::string scratch_folder() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/game-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  return pattern;
}

// The app on an offscreen engine with the packaged tables, in a new game of
// topic 2 (the capitals, a text question with choices) at a difficulty.
struct Game {
  std::string folder = scratch_folder();
  gq::engine::Engine engine{offscreen(folder)};

  explicit Game(int difficulty) {
    gq::reset_app();
    gq::_platform = gq::platform_of(engine);
    gq::toolkit_load(engine);
    gq::base::startup::run({"http://127.0.0.1:9/", ""});
    gq::scene::add_modules();
    gq::Value user = gq::_d["user"];
    user["selected_topic"].set(2, difficulty);
    user["unlock"].set(2, difficulty);
    user["game"].set("questionMax", 1000);
    gq::scene::game::game::start("new");
  }
  ~Game() {
    gq::reset_app();
    std::filesystem::remove_all(folder);
  }
  static gq::engine::EngineOptions offscreen(const std::string& folder) {
    gq::engine::EngineOptions o = gq::engine::EngineOptions::for_tests(folder);
    o.output = gq::engine::EngineOptions::Output::Offscreen;
    return o;
  }
};

// At difficulty 1, 3 and 4 (4 and 8 buttons, and the text keyboard): the
// question built through its form, which draws it into the screen's
// elements; with the second argument 1 the engine also renders the frame
// offscreen.
void BM_BuildAndDrawOneQuestion(benchmark::State& state) {
  const int difficulty = static_cast<int>(state.range(0));
  Game game(difficulty);
  const int64_t records = gq::_d["arr"][2].len();
  int64_t record = 0;
  for (auto _ : state) {
    record = record % records + 1;
    gq::scene::game::game::build(2, record, "", difficulty);
    if (state.range(1) == 1) game.engine.draw();
  }
}
BENCHMARK(BM_BuildAndDrawOneQuestion)
    ->ArgsProduct({{1, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The frames a question screen draws while the player thinks, at difficulty
// 3 and 4: with the second argument 0 nothing changes between them; with 1
// the countdown's text changes before every frame, as its tick does once a
// second; with 2 every group moves by a pixel, so that all of the screen is
// drawn anew, as a change of screen draws it.
void BM_QuestionScreenFrame(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  game.engine.draw();
  gq::engine::Stage& stage = game.engine.stage();
  int left = 60, frame = 0;
  for (auto _ : state) {
    if (state.range(1) == 1) gq::_label("question", "time", left = left % 60 + 1);
    if (state.range(1) == 2) {
      ++frame;
      for (gq::engine::NodeId layer : stage.layers())
        if (stage.find(layer)->kind == gq::engine::NodeKind::Group)
          stage.set_position(layer, {0, static_cast<double>(frame % 2)});
    }
    game.engine.draw();
  }
}
BENCHMARK(BM_QuestionScreenFrame)->ArgsProduct({{3, 4}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
