// The button image sets, {normal, pressed, disabled} pictures by set name.
#pragma once

namespace gq::base::buttons {

// Fills `_buttons`; "base", "base_sq", "kb1", "kb2" and "kb3" follow
// `button_color` and `keyboard_color` of `setting` of `user`.
void set();

}  // namespace gq::base::buttons
