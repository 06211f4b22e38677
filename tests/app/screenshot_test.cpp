// The launch screen's prompt and the overlay drawn offscreen into PNG files
// under the build folder, for a person to look at.

#include "screenshot.h"
#include "base/lib/create.h"
#include "canned_server.h"
#include "scene/base/loading.h"
#include "scene/base/start.h"

namespace gq::test {
namespace {

class Screenshot : public CannedAppTest {
 protected:
  Screenshot() : CannedAppTest(engine::EngineOptions::Output::Offscreen) {}

  void shoot(const std::string& name) { test::shoot(*engine_, name); }
};

TEST_F(Screenshot, ResumePromptAndTryAgain) {
  _background();
  user().set("id", "123456789");
  game().set("running", "game");
  scene::base::start::startLoad();
  shoot("resume_prompt");
  _end();
  _connect_state.attempt = 11;
  scene::base::loading::start("recountrank", "tryAgain");
  shoot("try_again_pop_up");
  _end();
  _connect_state.attempt = 1;
  scene::base::loading::start("login", "start");
  shoot("loading_full_screen");
}

}  // namespace
}  // namespace gq::test
