// Small types shared by the engine's modules.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gq::engine {

// A node of the display tree; 0 is none. Ids are never reused.
using NodeId = std::uint64_t;

// Colour components from 0 to 1.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kBlack{0, 0, 0, 1};

enum class TextAlign { Left, Center, Right };

// The two folders pictures and files come from.
enum class Folder { Resources, Documents };

struct Picture {
  Folder folder = Folder::Resources;
  std::string path;  // relative to the folder
  friend bool operator==(const Picture&, const Picture&) = default;
};

// A picture to decode ahead, and a pixel width no smaller than the one it is
// first drawn at, which chooses the copy of it (Resources::find_sized); 0
// the picture itself.
struct PictureAhead {
  Picture picture;
  int width = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A point or a size in screen pixels.
struct Point {
  double x = 0, y = 0;
};

// An axis-aligned box in screen pixels: centre and size.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

// The engine cannot start: a missing font, no window, a folder it cannot make.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace gq::engine
