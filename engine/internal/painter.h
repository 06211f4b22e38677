// Draws the stage with an SDL renderer: the window's, or a software
// renderer on a surface for offscreen pictures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/display.h"
#include "engine/files.h"
#include "engine/fonts.h"
#include "engine/internal/damage.h"
#include "engine/internal/image_cache.h"

namespace gq::engine {

struct PaintSources {
  Fonts& fonts;
  const Resources& resources;
  const Documents& documents;
  ImageCache& images;
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, const PaintSources& sources);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws every shown node, bottom to top, on black; what lies off the
  // screen or under an opaque rectangle is left out. Only where the frame
  // differs from the one painted before is it drawn anew, unless the target
  // is scaled; the first frame, and the one after invalidate(), are drawn
  // whole.
  void paint(const Stage& stage);
  // The target lost its pixels: the next frame draws all of it.
  void invalidate() { whole_ = true; }

 private:
  // What a node looks like, made when its revision changes; its own
  // textures go with forget().
  struct Cached {
    std::uint64_t revision = UINT64_MAX;
    long drawn_frame = -1;  // the last frame that drew it
    SDL_Texture* fill = nullptr;  // borrowed from textures_
    SDL_Point fill_for{-1, -1};   // the size it was chosen for
    SDL_Texture* normal = nullptr;
    SDL_Texture* pressed = nullptr;
    SDL_Texture* sheet = nullptr;
    SDL_Texture* text = nullptr;    // owned
    SDL_Texture* masked = nullptr;  // owned
    int masked_frame = -1;
    SDL_Texture* shape = nullptr;  // owned: a rounded rectangle at the size it is drawn
    double shape_sx = 0, shape_sy = 0;
  };
  // A texture at another size, kept while frames draw it.
  struct Sized {
    SDL_Texture* texture = nullptr;
    long used_frame = 0;
    NodeId user = 0;  // the node that drew it last
  };

  // Fills drawn_ with the shown nodes, bottom to top, and tells which of
  // them show.
  void visible(const Stage& stage, bool& screen_covered);
  void draw_all(const Stage& stage, bool clear);
  // A sprite's frame is scaled from its sheet, which clipped would not
  // meet the pixels around it exactly: the damage takes in all of every
  // sprite it touches.
  void widen_to_sprites();
  void draw_damage(const Stage& stage, bool clear);
  // The copies at other sizes that no frame draws any more go.
  void sweep(bool whole_frame);
  bool opaque(const Node& node, const Place& place);
  static Box screen_box(const Node& node, const Place& place);
  // The texture drawn at w x h pixels, turned by the angle (degrees,
  // clockwise), flipped as SDL_RendererFlip says and tinted, from a copy
  // made once and kept while frames draw it; the copy's box is the turned
  // one's.
  SDL_Texture* prepared(SDL_Texture* texture, int w, int h, double angle, int flip,
                        SDL_Color tint);

  // Has the pictures still decoding that the frame draws upright and
  // untinted scaled on their threads to the size it draws them at.
  void scale_ahead(const Stage& stage);

  void draw(const Stage& stage, const Node& node, const Place& place);
  // Destroys a texture of the node's own, and its copies at other sizes.
  void drop(SDL_Texture*& texture);
  void forget(Cached& c);
  void draw_content(const Stage& stage, const Node& node, Cached& c, const Place& place);
  void draw_masked(const Stage& stage, const Node& node, Cached& c, const Place& place);
  Cached& cached(const Node& node);
  std::optional<std::string> locate(const Picture& picture) const;
  // The file of a picture drawn at `size` pixels: the smallest copy of a
  // packaged picture at least that size.
  std::optional<std::string> locate(const Picture& picture, SDL_Point size) const;
  SDL_Texture* picture(const std::optional<std::string>& full_path);
  // The fill picture of the node drawn at the place.
  SDL_Texture* fill(const Node& node, Cached& c, const Place& place);
  SDL_Texture* text_texture(const Node& node);
  void fill_quad(double w, double h, Colour colour, const Place& place);
  void texture_quad(SDL_Texture* texture, const SDL_Rect* source, double w, double h, Colour tint,
                    const Place& place);
  void rounded(const Node& node, Cached& c, const Place& place);
  void draw_shape(const Node& node, const Place& place);

  SDL_Renderer* renderer_;
  PaintSources sources_;
  std::map<std::string, SDL_Texture*> textures_;  // by path on disk
  // Pictures and copies of them in which every pixel has full alpha.
  std::unordered_set<const SDL_Texture*> opaque_;
  SDL_Texture* white_ = nullptr;                  // one white pixel, for turned rectangles
  std::unordered_map<NodeId, Cached> nodes_;
  // This frame's and the one before; kept for their storage.
  std::vector<Drawn> drawn_, before_;
  std::vector<Box> covers_;
  Damage damage_;
  bool whole_ = true;
  long frame_ = 0;      // frames painted
  NodeId drawing_ = 0;  // the node being drawn: the copies it makes name it their user
  // By texture, size, angle, flip and tint.
  std::map<std::tuple<SDL_Texture*, int, int, double, int, Uint32>, Sized> sized_;
  // Pictures scaled ahead, by texture and size, until the frame that made
  // their texture ends.
  std::map<std::tuple<const SDL_Texture*, int, int>, SDL_Surface*> ahead_;
};

}  // namespace gq::engine
