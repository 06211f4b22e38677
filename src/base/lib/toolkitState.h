// Every mutable global of the toolkit, and the reset that empties them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/lib/dimension.h"
#include "base/lib/textStyle.h"
#include "base/lib/toolkit.h"
#include "core/value.h"

namespace gq {

enum class ElementKind { Text, Image, Rect, Rounded, Button, Sprite, Record };

// A drawn element and the fields it was drawn with (virtual units).
struct Element {
  NodeId node = 0;  // 0 for a plain record (a framed input field)
  ElementKind kind = ElementKind::Record;
  double myX = 0, myY = 0, myW = 0, myH = 0;
  Value mySize, myLabel, myColor, rows, myAlpha;
  std::string myAlign = "center";
  int step = 0;                      // texts: the step drawn at
  int font_size = 0;                 // texts: 0 for the platform's default
  std::function<void()> myFunction;  // buttons
};

struct ButtonRecord {
  std::string set;
  double x = 0, y = 0, w = 0, h = 0;
};

struct ElementGroup {
  NodeId node = 0;
  std::map<Key, Element> elements;
  std::map<Key, ButtonRecord> buttons;
};

using ElementRef = std::pair<std::string, Key>;

struct ElementRegistry {
  std::map<std::string, ElementGroup> groups;
  int64_t next_id = 1;
  std::optional<ElementRef> last, last_button;
};

struct TimerRegistry {
  std::map<std::string, std::map<Key, TimerId>> groups;
  int64_t next_id = 1;
  std::optional<ElementRef> last;
};

// A progress bar as last drawn under its id.
struct ProgressBar {
  std::string group;
  double x = 0, y = 0, w = 0, h = 0;
  double fill_x = 0;  // px, as drawn
};

// The picture viewer: its gallery of keys, the shown one and the group it
// was opened from.
struct Viewer {
  Value gallery;
  int64_t position = 1;
  std::string group;
};

struct Toolkit {
  engine::Engine* engine = nullptr;
  Dimension dim;             // live play area
  LazyTextSteps steps;       // live text steps
  Dimension draw_dim;        // the drawing functions' copy
  LazyTextSteps draw_steps;  // the drawing functions' copy
  ElementRegistry elements;
  TimerRegistry timers;
  std::map<std::string, ProgressBar> bars;  // by bar id alone
  Viewer viewer;
  std::optional<std::string> background;  // the kind shown
};

extern Toolkit _toolkit;

// A fresh toolkit: nothing drawn, no timers, no area measured. The engine
// is expected to be fresh too.
void reset_toolkit();

}  // namespace gq
