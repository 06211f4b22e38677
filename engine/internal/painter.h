// Draws the stage with an SDL renderer: the window's, or a software
// renderer on a surface for offscreen pictures.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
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
  // How many frames a painter draws. One that draws many (a backend's)
  // holds a picture only as its texture, whose pixels the decoded one
  // would repeat; one that draws a frame or two (a screenshot's) leaves the
  // decoded pictures in the cache for the painters after it.
  enum class Frames { Few, Many };
  // With `pixels`, the surface a software renderer draws into: the painter
  // then copies and blends pictures and fills opaque rectangles into it
  // itself.
  Painter(SDL_Renderer* renderer, const PaintSources& sources, SDL_Surface* pixels = nullptr,
          Frames frames = Frames::Few);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws every shown node, bottom to top, on black; what lies off the
  // screen or under a cover (an opaque rectangle, or the opaque middle of a
  // large copy as the frame before drew it) is left out, whole or in part,
  // and opaque middles are copied without blending. Only where the frame
  // differs from the one painted before is it drawn anew, unless the target
  // is scaled; the first frame, and the one after invalidate(), are drawn
  // whole.
  void paint(const Stage& stage);
  // The target lost its pixels: the next frame draws all of it.
  void invalidate() { whole_ = true; }
  // Bytes of the pictures' textures it holds.
  size_t picture_bytes() const;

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
    // The target pixels its last upright copy surely filled, and where
    // that copy was drawn.
    SDL_Rect filled{};
    Place filled_at;
  };
  // A texture's pixels, read once, and the bounds of those not clear.
  struct Pixels {
    std::vector<Uint32> argb;
    int w = 0, h = 0;
    SDL_Rect shown{};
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
  // Fills the area with black where no cover lies.
  void clear_uncovered(const SDL_Rect& area);
  // A sprite's frame is scaled from its sheet, which clipped would not
  // meet the pixels around it exactly: the damage takes in all of every
  // sprite it touches.
  void widen_to_sprites();
  void draw_damage(const Stage& stage, bool clear);
  // The copies at other sizes that no frame draws any more go.
  void sweep(bool whole_frame);
  // The pictures a node holds (null where it has none of the kind).
  static std::array<SDL_Texture*, 4> pictures_of(const Cached& c) {
    return {c.fill, c.normal, c.pressed, c.sheet};
  }
  static bool holds_pictures(const Cached& c) {
    const auto held = pictures_of(c);
    return std::any_of(held.begin(), held.end(), [](const SDL_Texture* t) { return t; });
  }
  // The pictures that no node holds any more go, with their copies, but
  // for those that the shown nodes of `coming` not made yet will take; a
  // node that has one again makes it anew.
  void let_go_pictures(const Stage* coming);
  bool opaque(const Node& node, const Place& place);
  // The target pixels a shown node surely fills, when it is a cover.
  SDL_Rect cover(const Drawn& drawn, double least);
  // Splits a large node's pixels, within the frame's clip, into the pieces
  // no cover above it hides.
  void cut(const Drawn& drawn);
  // Calls fn once, or once clipped to each piece of a cut node.
  template <class Fn>
  void in_pieces(Fn fn);
  // Copies a whole texture unscaled to the target: where it is opaque
  // without blending.
  void blit(SDL_Texture* texture, const SDL_FRect& at);
  // Blends a whole texture unscaled into the target surface, or copies it,
  // where it meets the rectangles; false when its pixels cannot be read.
  bool write(SDL_Texture* texture, const SDL_FRect& at, const std::vector<SDL_Rect>& rects,
             bool copy);
  // The rectangles a node not cut into pieces is drawn in: the frame's clip.
  const std::vector<SDL_Rect>& whole_clip();
  // Fills an upright rectangle with an opaque colour in the target surface.
  void fill_opaque(const SDL_FRect& rect, SDL_Color colour);
  // A texture's pixels, read once; none when they cannot be read.
  const Pixels* texture_pixels(SDL_Texture* texture);
  // Reads a texture that is a render target as 32-bit ARGB.
  bool read_back(SDL_Texture* texture, int w, int h, std::vector<Uint32>& argb);
  // Destroys a texture and what is known of its pixels.
  void destroy(SDL_Texture* texture);
  // The largest rectangle of full alpha found around a large texture's
  // middle, in its own pixels; empty when it has none.
  SDL_Rect opaque_middle(SDL_Texture* texture, int w, int h);
  static Box screen_box(const Node& node, const Place& place);
  // The texture drawn at w x h pixels, turned by the angle (degrees,
  // clockwise), flipped as SDL_RendererFlip says and tinted, from a copy
  // made once and kept while frames draw it; the copy's box is the turned
  // one's.
  SDL_Texture* prepared(SDL_Texture* texture, int w, int h, double angle, int flip,
                        SDL_Color tint);

  // Has the pictures still decoding that the frame draws upright and
  // untinted scaled on their threads to the size it draws them at, and
  // makes their textures in the order they are decoded, so that the first
  // ones are made while the others still decode.
  void scale_ahead(const Stage& stage);

  void draw(const Stage& stage, const Drawn& drawn);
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
  // The picture's texture, made at its first use; `blank`, a streaming ARGB
  // texture made ahead, becomes it when it has the picture's size and is
  // destroyed otherwise.
  SDL_Texture* picture(const std::optional<std::string>& full_path, SDL_Texture* blank = nullptr);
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
  SDL_Surface* target_;
  Frames frames_;
  // This frame writes into target_ itself: unscaled, in ARGB, unlocked.
  bool direct_ = false;
  std::unordered_map<const SDL_Texture*, Pixels> pixels_;
  std::vector<SDL_Rect> clip_rects_;
  std::map<std::string, SDL_Texture*> textures_;  // by path on disk
  // A node that held a picture left the stage or changed: the picture may
  // be held by no node now.
  bool pictures_changed_ = false;
  // Pictures and copies of them in which every pixel has full alpha.
  std::unordered_set<const SDL_Texture*> opaque_;
  SDL_Texture* white_ = nullptr;                  // one white pixel, for turned rectangles
  std::unordered_map<NodeId, Cached> nodes_;
  // This frame's and the one before; kept for their storage.
  std::vector<Drawn> drawn_, before_;
  // The pixels the frame's covers surely fill, from the top down.
  std::vector<SDL_Rect> covers_;
  // The node being drawn: whether it is cut into pieces, which, and whether
  // its textures' opaque middles are looked for; the frame's clip.
  bool cut_ = false;
  std::vector<SDL_Rect> pieces_, copied_, blended_;
  bool seek_middles_ = false;
  Cached* current_ = nullptr;
  const SDL_Rect* clip_ = nullptr;
  bool unscaled_ = true;  // the target's scale is 1
  // Opaque middles of large copies and shapes, by texture.
  std::unordered_map<const SDL_Texture*, SDL_Rect> middles_;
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
