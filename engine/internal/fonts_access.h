// The painter's way to the opened fonts.
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/fonts.h"

namespace gq::engine {

struct FontsAccess {
  // Never null: the system font stands in.
  static TTF_Font* font(Fonts& fonts, const std::string& name, int size);
};

}  // namespace gq::engine
