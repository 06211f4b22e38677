#include "scene/base/start.h"

#include "base/access.h"
#include "base/backKey.h"
#include "base/data.h"
#include "base/function/connect.h"
#include "base/lib/create.h"
#include "base/lib/frame.h"
#include "base/lib/network.h"
#include "base/lib/timer.h"
#include "base/lib/toolkitState.h"
#include "base/moduleNames.h"
#include "base/state.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "scene/base/keyboard.h"

namespace gq::scene::base::start {
namespace {

namespace flow = gq::base::function::connect;

constexpr const char* kGroup = "start";
constexpr const char* kLogo = "img/basic/background_launcher_logo.png";
constexpr double kLogoMs = 2500;
constexpr double kTrackingMs = 100;
constexpr int kSignInRestores = 10;

// What the launch screen keeps between calls.
struct LaunchState {
  int sign_in_restores = 0;
  bool answered = false;  // the prompt's No, or a Yes that reopened a phase
  std::string resent;     // the request the prompt's Yes sent again
};
LaunchState state;

std::string platform() { return _d.at({"dev", "platform"}).as_string(); }

// Reopens the phase the game was in; false when its phase has no screen.
bool reopen() {
  const std::string running = game()["running"].as_string();
  const bool prize_taken = game()["gameBonus"].truthy();
  auto prize_or_grid = [&](const char* mode) {
    if (prize_taken)
      open_screen(names::kGameInfo);
    else
      open_screen(names::kBonus, {mode});
  };
  if (running == "game" || running == "training") {
    open_screen(names::kGame);
  } else if (running == "gameBonus") {
    open_screen(prize_taken ? names::kFinishTable : names::kBonus);
  } else if (running == "treasure") {
    open_screen(names::kTreasure);
  } else if (running == "bonus" || running == "treasureBonus" || running == "quest") {
    prize_or_grid(running == "treasureBonus" ? "treasure" : running.c_str());
  } else {
    return false;
  }
  return true;
}

// A tap on the prompt acts only once it is not answered and the request
// its Yes sent again has been answered.
bool prompt_busy() {
  return state.answered || (!state.resent.empty() && _network_pending(state.resent));
}

void on_yes() {
  if (prompt_busy()) return;
  const std::string name = flow::in_flight();
  if (!name.empty() && name != "mail") {
    state.resent = name;
    // A name without a request function falls back as the overlay does.
    if (!flow::resend_or_report(name)) startLoad();
    return;
  }
  if (reopen()) state.answered = true;
}

void on_no() {
  if (prompt_busy()) return;
  state.answered = true;
  user().set("game", Value::table());
  _data_save_user();
  flow::send("load");
  open_screen(names::kMenu1);
}

void resume_prompt() {
  state.answered = false;
  state.resent.clear();
  const double w = 200 * _toolkit.dim._r;
  _txt(kGroup, "continueText", 5, str("continueText") + "?", 500, 435, 900, 100,
       Value::record({{"rows", 1}}));
  _btn(kGroup, "yes", str("yes"), "rectangle", 685, 550, w, 100, on_yes);
  _btn(kGroup, "no", str("no"), "rectangle", 315, 550, w, 100, on_no);
  _frame(kGroup, "frame", 500, 500, 850, 300);
}

// The sign-in of the device record, when the account has none.
void restore_sign_in() {
  const Value account = user(), device = user_start();
  if (is_set(account["id"]) || !is_set(device["id"]) || !is_set(device["psw"])) return;
  if (state.sign_in_restores >= kSignInRestores) return;
  ++state.sign_in_restores;
  account.set("id", device["id"]);
  account.set("password", device["psw"]);
}

void after_logo() {
  _end();
  // Every platform has the advert networks: the desktop has the engine's stand-ins.
  _modules.call_if_present(names::kAdmob, "initialize");
  _modules.call_if_present(names::kAdunity, "init");
  _modules.call_if_present(names::kFirebase, "init");
  _modules.call_if_present(names::kFirebase, "logEvent_start");
  if (user()["ads"] == 1) _modules.call_if_present(names::kAdmob, "showBanner");
  startLoad();
}

void ask_tracking() {
  if (_platform.services && _platform.services->tracking)
    _platform.services->tracking->request([](const std::string&) {});
}

}  // namespace

void start() {
  _background();
  _img(kGroup, "logo", kLogo, 500, 500, 1000, 1000);
  if (platform() == "ios") _timer(kGroup, "tracking", kTrackingMs, ask_tracking);
  _timer(kGroup, "start", kLogoMs, after_logo);
}

void startLoad() {
  restore_sign_in();
  if (!is_set(user()["id"])) {
    _end();
    open_screen(names::of_edition(names::kLanguageOf),
                {Value::record({{"module", names::kStart}, {"function", "languageConfirmed"}})});
    return;
  }
  if (flow::interrupted()) {
    resume_prompt();
    return;
  }
  flow::send("load");
  if (user()["level"].as_number() > 10 && _modules.call(names::kAccountChange, "check").truthy()) {
    _modules.call(names::kAccountChange, "goAccount");
  } else {
    open_screen(names::kMenu1);
  }
}

void languageConfirmed() {
  _data_set();
  open_screen(names::kMenuLogin);
}

void reset() { state = LaunchState(); }

std::vector<engine::PictureAhead> launch_pictures(int screen_width) {
  return {{{engine::Folder::Resources, kBackgroundPicture}, screen_width},
          {{engine::Folder::Resources, kLogo}, screen_width}};
}

void show(engine::Engine& engine) {
  start();
  gq::base::backKey::install(engine);
  keyboard::install(engine);
}

void start_services() {
  if (platform() == "ios") _modules.call_if_present(names::kGameCenter, "login");
  if (platform() == "android") _modules.call_if_present(names::kGooglePlayGames, "init");
}

void launch(engine::Engine& engine) {
  show(engine);
  start_services();
}

}  // namespace gq::scene::base::start
