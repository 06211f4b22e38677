#include "base/buttons.h"

#include <string>

#include "base/state.h"

namespace gq::base::buttons {
namespace {

const std::string kFolder = "img/ui/buttons/";

Value pictures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  return Value::list({kFolder + normal, kFolder + pressed, kFolder + disabled});
}

Value blue() {
  return pictures("blue_button.png", "blue_button_pressed.png", "blue_button_off.png");
}

// The square buttons follow the button colour like `base`.
Value base_square(const std::string& button_color) {
  if (button_color == "white")
    return pictures("white_button_sq.png", "white_button_sq_pressed.png", "blue_button_sq_off.png");
  return pictures("blue_button_sq.png", "blue_button_sq_pressed.png", "blue_button_sq_off.png");
}

// Keyboard set n (1 to 3) in the keyboard colour; "blue" keys of set 2 are
// the plain blue buttons, and black keys take the white disabled pictures.
Value keys(const std::string& color, int n) {
  std::string off = "kb_white" + std::to_string(n) + "_off.png";
  std::string shade = (color == "white" || color == "black") ? color : "blue";
  if (shade == "blue" && n == 2) return blue();
  std::string k = "kb_" + shade + std::to_string(n);
  return pictures(k + ".png", k + "_pressed.png", off);
}

}  // namespace

void set() {
  Value setting = _d.at({"user", "setting"});
  std::string button_color = setting["button_color"].as_string();
  std::string keyboard_color = setting["keyboard_color"].as_string();

  Value base = button_color == "white"
                   ? pictures("white_button.png", "white_button_pressed.png", "blue_button_off.png")
                   : blue();
  _buttons = Value::record({
      {"base", base},
      {"base_sq", base_square(button_color)},
      {"kb1", keys(keyboard_color, 1)},
      {"kb2", keys(keyboard_color, 2)},
      {"kb3", keys(keyboard_color, 3)},
      {"empty", pictures("empty.png", "empty.png", "empty.png")},
      {"white", pictures("grad_gray.png", "grad_gray_pressed.png", "grad_gray_off.png")},
      {"green", pictures("grad_green.png", "grad_green_pressed.png", "empty.png")},
      {"red", pictures("grad_red.png", "grad_red_pressed.png", "empty.png")},
      {"blue", pictures("grad_blue.png", "grad_blue_pressed.png", "grad_blue_off.png")},
      {"square", pictures("kb_blue1.png", "kb_blue1_pressed.png", "kb_white1_off.png")},
      {"rectangle", blue()},
  });
}

}  // namespace gq::base::buttons
