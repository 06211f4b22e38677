#include "engine/internal/painter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/internal/blend.h"
#include "engine/internal/fonts_access.h"

namespace gq::engine {

namespace {

// The largest side of a surface drawn for one node.
constexpr double kMaxSide = 16384;
// Nodes and textures of fewer pixels are drawn whole: cutting them would
// cost more calls than the pixels it saves.
constexpr long kLeastCut = 4096;
// A node cut into more pieces than this is drawn whole.
constexpr size_t kMostPieces = 64;

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// Takes the hole out of every rectangle, leaving the bands around it.
void subtract(std::vector<SDL_Rect>& rects, const SDL_Rect& hole) {
  const size_t count = rects.size();
  for (size_t i = 0; i < count; ++i) {
    const SDL_Rect r = rects[i];
    SDL_Rect met;
    if (!SDL_IntersectRect(&r, &hole, &met)) continue;
    rects[i].w = 0;
    const int right = r.x + r.w, bottom = r.y + r.h;
    const int met_right = met.x + met.w, met_bottom = met.y + met.h;
    if (met.y > r.y) rects.push_back({r.x, r.y, r.w, met.y - r.y});
    if (met_bottom < bottom) rects.push_back({r.x, met_bottom, r.w, bottom - met_bottom});
    if (met.x > r.x) rects.push_back({r.x, met.y, met.x - r.x, met.h});
    if (met_right < right) rects.push_back({met_right, met.y, right - met_right, met.h});
  }
  std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
}

Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_Color sdl_colour(Colour c, double alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

SDL_FPoint transform(double lx, double ly, const Place& p) {
  double a = p.rotation * std::numbers::pi / 180;
  double x = lx * p.sx, y = ly * p.sy;
  return {static_cast<float>(p.cx + x * std::cos(a) - y * std::sin(a)),
          static_cast<float>(p.cy + x * std::sin(a) + y * std::cos(a))};
}

// The outline of a rounded rectangle around (0, 0), clockwise from the top
// right corner's start.
std::vector<SDL_FPoint> outline(double hw, double hh, double r, int segments) {
  hw = std::max(hw, 0.0);
  hh = std::max(hh, 0.0);
  r = std::clamp(r, 0.0, std::min(hw, hh));
  const double cx[4] = {hw - r, hw - r, -(hw - r), -(hw - r)};
  const double cy[4] = {-(hh - r), hh - r, hh - r, -(hh - r)};
  std::vector<SDL_FPoint> points;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= segments; ++i) {
      double a = (-90.0 + 90.0 * corner + 90.0 * i / segments) * std::numbers::pi / 180;
      points.push_back({static_cast<float>(cx[corner] + r * std::cos(a)),
                        static_cast<float>(cy[corner] + r * std::sin(a))});
    }
  }
  return points;
}

// Where a w x h quad lies on the target, unturned.
SDL_FRect target_rect(double w, double h, const Place& p) {
  return {static_cast<float>(p.cx - w * std::abs(p.sx) / 2),
          static_cast<float>(p.cy - h * std::abs(p.sy) / 2), static_cast<float>(w * std::abs(p.sx)),
          static_cast<float>(h * std::abs(p.sy))};
}

// The whole pixels a quad's copy at its size on the target has.
SDL_Point pixel_size(const SDL_FRect& r) {
  return {static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

// Calls fn(node, place) for every shown node, bottom to top.
template <class Fn>
void for_each_shown(const Stage& stage, Fn fn) {
  // A group's nodes lie where the group and the groups around it are.
  auto group = [&](const Node& g, double x, double y, auto& inner) -> void {
    for (NodeId child : g.children) {
      const Node* n = stage.find(child);
      if (!n || !n->visible) continue;
      if (n->kind == NodeKind::Group)
        inner(*n, x + n->x, y + n->y, inner);
      else
        fn(*n, Place{x + n->x, y + n->y, n->scale_x, n->scale_y, n->rotation, n->alpha});
    }
  };
  auto layer = [&](NodeId id) {
    const Node* g = stage.find(id);
    if (!g || !g->visible) return;
    if (g->kind != NodeKind::Group) {
      fn(*g, Place{g->x, g->y, g->scale_x, g->scale_y, g->rotation, g->alpha});
      return;
    }
    group(*g, g->x, g->y, group);
  };
  for (NodeId id : stage.layers()) layer(id);
  layer(stage.overlay());
}

// Whether every pixel of a 32-bit ARGB block has full alpha.
bool all_opaque(const void* pixels, int pitch, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

// A texture in 32-bit ARGB, which the renderer blends fastest, converted
// from the decoded picture in one pass where its format allows; `opaque`
// tells whether every pixel has full alpha. `blank`, a streaming ARGB
// texture made ahead, is the one filled when it has the picture's size.
SDL_Texture* argb_texture(SDL_Renderer* renderer, SDL_Surface* s, bool& opaque,
                          SDL_Texture* blank) {
  const Uint32 format = s->format->format;
  const bool converted_first = SDL_ISPIXELFORMAT_INDEXED(format) || SDL_HasColorKey(s);
  int w = 0, h = 0;
  if (blank && (converted_first || SDL_QueryTexture(blank, nullptr, nullptr, &w, &h) != 0 ||
                w != s->w || h != s->h)) {
    SDL_DestroyTexture(blank);
    blank = nullptr;
  }
  if (converted_first) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTextureFromSurface(renderer, argb) : nullptr;
    if (t) opaque = all_opaque(argb->pixels, argb->pitch, argb->w, argb->h);
    SDL_FreeSurface(argb);
    return t;
  }
  SDL_Texture* t = blank ? blank
                         : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
  void* pixels = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  const bool converted = SDL_ConvertPixels(s->w, s->h, format, s->pixels, s->pitch,
                                           SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  if (converted) opaque = all_opaque(pixels, pitch, s->w, s->h);
  SDL_UnlockTexture(t);
  if (converted) return t;
  SDL_DestroyTexture(t);
  return nullptr;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const PaintSources& sources, SDL_Surface* pixels,
                 Frames frames)
    : renderer_(renderer), sources_(sources), target_(pixels), frames_(frames) {}

Painter::~Painter() {
  for (auto& [id, c] : nodes_)
    for (SDL_Texture* t : {c.text, c.masked, c.shape})
      if (t) SDL_DestroyTexture(t);
  for (auto& [key, sized] : sized_) SDL_DestroyTexture(sized.texture);
  for (auto& [path, t] : textures_) SDL_DestroyTexture(t);
  for (auto& [key, surface] : ahead_) SDL_FreeSurface(surface);
  if (white_) SDL_DestroyTexture(white_);
}

std::optional<std::string> Painter::locate(const Picture& pic) const {
  if (pic.folder == Folder::Resources) return sources_.resources.find(pic.path);
  if (!sources_.documents.exists(pic.path)) return std::nullopt;
  return sources_.documents.full_path(pic.path);
}

std::optional<std::string> Painter::locate(const Picture& pic, SDL_Point size) const {
  if (pic.folder == Folder::Resources)
    return sources_.resources.find_sized(pic.path, size.x, size.y);
  return locate(pic);
}

SDL_Texture* Painter::picture(const std::optional<std::string>& full, SDL_Texture* blank) {
  if (!full) return nullptr;
  if (auto it = textures_.find(*full); it != textures_.end()) {
    if (blank) SDL_DestroyTexture(blank);
    return it->second;
  }
  SDL_Surface* surface = sources_.images.get(*full);
  if (!surface) {
    if (blank) SDL_DestroyTexture(blank);
    return nullptr;
  }
  bool opaque = false;
  SDL_Texture* t = argb_texture(renderer_, surface, opaque, blank);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_.emplace(*full, t);
  if (opaque) opaque_.insert(t);
  for (SDL_Surface* copy : sources_.images.take_scaled(*full))
    if (!ahead_.emplace(std::make_tuple(t, copy->w, copy->h), copy).second) SDL_FreeSurface(copy);
  // Its copies scaled ahead read it until they are taken.
  if (frames_ == Frames::Many) sources_.images.release(*full);
  return t;
}

void Painter::drop(SDL_Texture*& t) {
  if (!t) return;
  // Its copies sort first by it, so they lie in one run.
  for (auto it = sized_.lower_bound({t, INT_MIN, INT_MIN, -HUGE_VAL, INT_MIN, 0});
       it != sized_.end() && std::get<0>(it->first) == t; it = sized_.erase(it))
    destroy(it->second.texture);
  destroy(std::exchange(t, nullptr));
}

void Painter::destroy(SDL_Texture* t) {
  opaque_.erase(t);
  middles_.erase(t);
  pixels_.erase(t);
  SDL_DestroyTexture(t);
}

void Painter::forget(Cached& c) {
  drop(c.text);
  drop(c.masked);
  drop(c.shape);
}

Painter::Cached& Painter::cached(const Node& n) {
  Cached& c = nodes_[n.id];
  if (c.revision == n.revision) return c;
  c.revision = n.revision;
  c.filled = {};
  if (holds_pictures(c)) pictures_changed_ = true;
  forget(c);
  // The fill is chosen by the size it is drawn at (fill()).
  c.fill = nullptr;
  c.fill_for = {-1, -1};
  if (n.kind == NodeKind::Button) {
    c.normal = picture(locate(n.normal));
    c.pressed = picture(locate(n.pressed));
  }
  if (n.kind == NodeKind::Sprite) c.sheet = picture(locate(n.sheet.picture));
  return c;
}

namespace {

// The pixels a node's fill picture is chosen for; too large to draw, it is
// the picture's own size.
SDL_Point fill_size(const Node& n, const Place& p) {
  const SDL_FRect dst = target_rect(n.w, n.h, p);
  return dst.w < kMaxSide && dst.h < kMaxSide ? pixel_size(dst) : SDL_Point{INT_MAX, INT_MAX};
}

}  // namespace

SDL_Texture* Painter::fill(const Node& n, Cached& c, const Place& p) {
  if (!n.fill.picture) return c.fill = nullptr;
  const SDL_Point size = fill_size(n, p);
  if (size.x == c.fill_for.x && size.y == c.fill_for.y) return c.fill;
  c.fill_for = size;
  if (c.fill) pictures_changed_ = true;
  return c.fill = picture(locate(*n.fill.picture, size));
}

SDL_Texture* Painter::text_texture(const Node& n) {
  const TextLayout& l = n.layout;
  int w = static_cast<int>(std::ceil(l.width)), h = static_cast<int>(std::ceil(l.height));
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, 0);
  TTF_Font* font = FontsAccess::font(sources_.fonts, n.style.font, n.style.size, n.text);
  // In the text's colour, so that a frame need not tint it; its alpha tints.
  const SDL_Color colour = sdl_colour({n.style.colour.r, n.style.colour.g, n.style.colour.b, 1}, 1);
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const TextLine& line = l.lines[i];
    if (line.text.empty()) continue;
    SDL_Surface* s = FontsAccess::render(sources_.fonts, font, line.text, colour);
    if (!s) continue;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    double x = 0;
    if (n.style.align == TextAlign::Center) x = (l.width - line.width) / 2;
    if (n.style.align == TextAlign::Right) x = l.width - line.width;
    SDL_Rect at{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(i * l.line_height)),
                s->w, s->h};
    SDL_BlitSurface(s, nullptr, block, &at);
    SDL_FreeSurface(s);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, block);
  SDL_FreeSurface(block);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

void Painter::fill_quad(double w, double h, Colour colour, const Place& p) {
  SDL_Color c = sdl_colour(colour, p.alpha);
  if (c.a == 0) return;
  if (p.rotation == 0) {
    SDL_FRect r{static_cast<float>(p.cx - w * std::abs(p.sx) / 2),
                static_cast<float>(p.cy - h * std::abs(p.sy) / 2),
                static_cast<float>(w * std::abs(p.sx)), static_cast<float>(h * std::abs(p.sy))};
    if (direct_ && c.a == 255) {
      fill_opaque(r, c);
      return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    in_pieces([&] { SDL_RenderFillRectF(renderer_, &r); });
    return;
  }
  // Turned, it is a white texture drawn in the colour.
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 pixel = 0xffffffffu;
    if (white_) SDL_UpdateTexture(white_, nullptr, &pixel, 4);
  }
  if (white_) texture_quad(white_, nullptr, w, h, colour, p);
}

void Painter::texture_quad(SDL_Texture* t, const SDL_Rect* source, double w, double h, Colour tint,
                           const Place& p) {
  SDL_Color c = sdl_colour(tint, p.alpha);
  if (c.a == 0) return;
  const SDL_FRect dst = target_rect(w, h, p);
  int flip = (p.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (p.sy < 0 ? SDL_FLIP_VERTICAL : 0);
  if (source) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyExF(renderer_, t, source, &dst, p.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // A whole texture is drawn from a copy at its size on the target, turned,
  // flipped and tinted, so that a frame only blends it.
  if (!(dst.w < kMaxSide && dst.h < kMaxSide)) return;
  const SDL_Point size = pixel_size(dst);
  t = prepared(t, size.x, size.y, p.rotation, flip, c);
  if (!t) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  blit(t, {static_cast<float>(p.cx - tw / 2.0), static_cast<float>(p.cy - th / 2.0),
           static_cast<float>(tw), static_cast<float>(th)});
}

template <class Fn>
void Painter::in_pieces(Fn fn) {
  if (!cut_) {
    fn();
    return;
  }
  for (const SDL_Rect& piece : pieces_) {
    SDL_RenderSetClipRect(renderer_, &piece);
    fn();
  }
  SDL_RenderSetClipRect(renderer_, clip_);
}

// An opaque pixel is copied, which gives the same pixels as blending it.
void Painter::blit(SDL_Texture* t, const SDL_FRect& at) {
  const int tw = static_cast<int>(at.w), th = static_cast<int>(at.h);
  const bool opaque = opaque_.count(t) > 0;
  const SDL_Rect middle = opaque ? SDL_Rect{0, 0, tw, th} : opaque_middle(t, tw, th);
  // On the target, a pixel in from where rounding may put it.
  SDL_Rect filled{};
  if (middle.w > 2 && middle.h > 2)
    filled = {static_cast<int>(std::floor(at.x)) + middle.x + 1,
              static_cast<int>(std::floor(at.y)) + middle.y + 1, middle.w - 2, middle.h - 2};
  if (current_) current_->filled = filled;
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  auto copy = [&] { SDL_RenderCopyF(renderer_, t, nullptr, &at); };
  if (opaque || SDL_RectEmpty(&filled)) {
    if (direct_ && write(t, at, cut_ ? pieces_ : whole_clip(), opaque)) return;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    in_pieces(copy);
    return;
  }
  // Copied in its opaque middle, blended around it.
  if (cut_) {
    blended_ = pieces_;
  } else {
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    SDL_Rect own{x, y, static_cast<int>(std::ceil(at.x + at.w)) - x,
                 static_cast<int>(std::ceil(at.y + at.h)) - y};
    if (clip_ && !SDL_IntersectRect(&own, clip_, &own)) return;
    blended_.assign(1, own);
  }
  copied_.clear();
  for (const SDL_Rect& piece : blended_) {
    SDL_Rect met;
    if (SDL_IntersectRect(&piece, &filled, &met)) copied_.push_back(met);
  }
  subtract(blended_, filled);
  if (direct_ && write(t, at, copied_, true) && write(t, at, blended_, false)) return;
  auto copy_in = [&](const std::vector<SDL_Rect>& pieces, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(t, mode);
    for (const SDL_Rect& piece : pieces) {
      SDL_RenderSetClipRect(renderer_, &piece);
      copy();
    }
  };
  copy_in(copied_, SDL_BLENDMODE_NONE);
  copy_in(blended_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, clip_);
}

const std::vector<SDL_Rect>& Painter::whole_clip() {
  clip_rects_.assign(1, clip_ ? *clip_ : SDL_Rect{0, 0, target_->w, target_->h});
  return clip_rects_;
}

namespace {

// Where the renderer puts a rectangle with its corner at (x, y): at the
// corner cut towards zero.
SDL_Rect placed(float x, float y, int w, int h) {
  return {static_cast<int>(x), static_cast<int>(y), w, h};
}

bool on_surface(const SDL_Surface* s, SDL_Rect& r) {
  const SDL_Rect bounds{0, 0, s->w, s->h};
  return SDL_IntersectRect(&r, &bounds, &r);
}

Uint32* pixel_at(SDL_Surface* s, int x, int y) {
  auto* row = static_cast<Uint8*>(s->pixels) + static_cast<long>(y) * s->pitch;
  return reinterpret_cast<Uint32*>(row) + x;
}

}  // namespace

bool Painter::write(SDL_Texture* t, const SDL_FRect& at, const std::vector<SDL_Rect>& rects,
                    bool copy) {
  const Pixels* p = texture_pixels(t);
  if (!p) return false;
  const SDL_Rect own = placed(at.x, at.y, p->w, p->h);
  // Only the pixels that are not clear change the target.
  SDL_Rect shown{own.x + p->shown.x, own.y + p->shown.y, p->shown.w, p->shown.h};
  if (!on_surface(target_, shown)) return true;
  SDL_RenderFlush(renderer_);
  for (const SDL_Rect& r : rects) {
    SDL_Rect met;
    if (!SDL_IntersectRect(&r, &shown, &met)) continue;
    const Uint32* from =
        p->argb.data() + static_cast<size_t>(met.y - own.y) * p->w + (met.x - own.x);
    (copy ? copy_argb : blend_argb)(from, p->w * 4, pixel_at(target_, met.x, met.y), target_->pitch,
                                    met.w, met.h);
  }
  return true;
}

void Painter::fill_opaque(const SDL_FRect& rect, SDL_Color c) {
  // The renderer fills at least one pixel each way.
  SDL_Rect own = placed(rect.x, rect.y, std::max(static_cast<int>(rect.w), 1),
                        std::max(static_cast<int>(rect.h), 1));
  if (!on_surface(target_, own)) return;
  const Uint32 pixel = SDL_MapRGBA(target_->format, c.r, c.g, c.b, c.a);
  SDL_RenderFlush(renderer_);
  for (const SDL_Rect& r : cut_ ? pieces_ : whole_clip()) {
    SDL_Rect met;
    if (SDL_IntersectRect(&r, &own, &met))
      fill_argb(pixel_at(target_, met.x, met.y), target_->pitch, met.w, met.h, pixel);
  }
}

const Painter::Pixels* Painter::texture_pixels(SDL_Texture* t) {
  auto [it, added] = pixels_.try_emplace(t);
  Pixels& p = it->second;
  if (!added) return p.argb.empty() ? nullptr : &p;
  Uint32 format = 0;
  int access = 0;
  if (SDL_QueryTexture(t, &format, &access, &p.w, &p.h) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
    return nullptr;
  bool read = false;
  if (access == SDL_TEXTUREACCESS_TARGET) {
    read = read_back(t, p.w, p.h, p.argb);
  } else if (SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_TARGET, p.w, p.h)) {
    // Any other texture is read through a copy of it on a target.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    read = SDL_RenderCopy(renderer_, t, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    read = read && read_back(copy, p.w, p.h, p.argb);
    SDL_DestroyTexture(copy);
  }
  if (!read) {
    p.argb.clear();
    return nullptr;
  }
  int left = p.w, right = 0, top = p.h, bottom = 0;
  for (int y = 0; y < p.h; ++y) {
    const Uint32* line = p.argb.data() + static_cast<size_t>(y) * p.w;
    int x = 0;
    while (x < p.w && line[x] >> 24 == 0) ++x;
    if (x == p.w) continue;
    int end = p.w;
    while (line[end - 1] >> 24 == 0) --end;
    left = std::min(left, x);
    right = std::max(right, end);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (right > left) p.shown = {left, top, right - left, bottom - top};
  return &p;
}

bool Painter::read_back(SDL_Texture* t, int w, int h, std::vector<Uint32>& argb) {
  argb.resize(static_cast<size_t>(w) * h);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  return read;
}

SDL_Rect Painter::opaque_middle(SDL_Texture* t, int w, int h) {
  if (!seek_middles_ || static_cast<long>(w) * h < kLeastCut) return {};
  auto [it, added] = middles_.try_emplace(t);
  if (!added) return it->second;
  // Only a texture that is a target can be read back.
  int access = 0;
  if (SDL_QueryTexture(t, nullptr, &access, nullptr, nullptr) != 0 ||
      access != SDL_TEXTUREACCESS_TARGET)
    return {};
  // Drawing into the surface reads its pixels anyway: they are read once.
  std::vector<Uint32> read;
  const Uint32* pixels = nullptr;
  if (direct_) {
    const Pixels* p = texture_pixels(t);
    if (!p || p->w != w || p->h != h) return {};
    pixels = p->argb.data();
  } else {
    if (!read_back(t, w, h, read)) return {};
    pixels = read.data();
  }
  auto solid = [&](int x, int y) { return pixels[static_cast<size_t>(y) * w + x] >> 24 == 0xff; };
  const int cx = w / 2, cy = h / 2;
  if (!solid(cx, cy)) return {};
  // The opaque run of a row through the middle column.
  auto run = [&](int y) {
    if (!solid(cx, y)) return std::pair{cx, cx};
    int l = cx, r = cx + 1;
    while (l > 0 && solid(l - 1, y)) --l;
    while (r < w && solid(r, y)) ++r;
    return std::pair{l, r};
  };
  // Rows are taken in from the middle, above or below, whichever keeps the
  // band wider, and the band of the most pixels is kept.
  auto [l, r] = run(cy);
  int top = cy, bottom = cy + 1;
  SDL_Rect best{l, cy, r - l, 1};
  std::pair<int, int> up = top > 0 ? run(top - 1) : std::pair{cx, cx};
  std::pair<int, int> down = bottom < h ? run(bottom) : std::pair{cx, cx};
  for (;;) {
    const int up_w = std::min(r, up.second) - std::max(l, up.first);
    const int down_w = std::min(r, down.second) - std::max(l, down.first);
    if (up_w <= 0 && down_w <= 0) break;
    const auto& next = up_w >= down_w ? up : down;
    l = std::max(l, next.first);
    r = std::min(r, next.second);
    if (up_w >= down_w) {
      --top;
      up = top > 0 ? run(top - 1) : std::pair{cx, cx};
    } else {
      ++bottom;
      down = bottom < h ? run(bottom) : std::pair{cx, cx};
    }
    if (static_cast<long>(r - l) * (bottom - top) > area(best)) best = {l, top, r - l, bottom - top};
  }
  return it->second = best;
}

SDL_Texture* Painter::prepared(SDL_Texture* t, int w, int h, double angle, int flip,
                               SDL_Color tint) {
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  const Uint32 rgba = static_cast<Uint32>(tint.r) << 24 | static_cast<Uint32>(tint.g) << 16 |
                      static_cast<Uint32>(tint.b) << 8 | tint.a;
  if (angle == 0 && flip == SDL_FLIP_NONE && w == tw && h == th && rgba == 0xffffffffu) return t;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  // The box around the turned rectangle, with a pixel to spare on each
  // side, as much wider and higher as keeps the rectangle in its middle.
  const double a = angle * std::numbers::pi / 180;
  auto side = [](int own, double turned) {
    const int around = static_cast<int>(std::ceil(turned)) + 2;
    return around + (around - own) % 2;
  };
  const int bw = side(w, std::abs(w * std::cos(a)) + std::abs(h * std::sin(a)));
  const int bh = side(h, std::abs(w * std::sin(a)) + std::abs(h * std::cos(a)));
  if (bw > kMaxSide || bh > kMaxSide) return nullptr;
  Sized& sized = sized_[{t, w, h, angle, flip, rgba}];
  sized.used_frame = frame_;
  sized.user = drawing_;
  if (sized.texture) return sized.texture;
  sized.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                        angle == 0 ? w : bw, angle == 0 ? h : bh);
  if (!sized.texture) {
    sized_.erase({t, w, h, angle, flip, rgba});
    return nullptr;
  }
  auto ahead = angle == 0 && flip == SDL_FLIP_NONE && rgba == 0xffffffffu
                   ? ahead_.find({t, w, h})
                   : ahead_.end();
  if (ahead != ahead_.end()) {
    SDL_UpdateTexture(sized.texture, nullptr, ahead->second->pixels, ahead->second->pitch);
    SDL_FreeSurface(ahead->second);
    ahead_.erase(ahead);
  } else {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, sized.texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    const SDL_Rect at =
        angle == 0 ? SDL_Rect{0, 0, w, h} : SDL_Rect{(bw - w) / 2, (bh - h) / 2, w, h};
    SDL_RenderCopyEx(renderer_, t, nullptr, &at, angle, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
  }
  SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sized.texture, SDL_ScaleModeLinear);
  // Upright and untinted in alpha, it fills its box as its source does.
  if (angle == 0 && tint.a == 255 && opaque_.count(t)) opaque_.insert(sized.texture);
  return sized.texture;
}

void Painter::rounded(const Node& n, Cached& c, const Place& p) {
  const double sx = std::abs(p.sx), sy = std::abs(p.sy);
  if (sx == 0 || sy == 0) return;
  // The shape at its size on the target, with room for the stroke.
  const double w = (n.w + std::max(n.stroke_width, 0.0)) * sx + 2;
  const double h = (n.h + std::max(n.stroke_width, 0.0)) * sy + 2;
  if (!(w < kMaxSide && h < kMaxSide)) return;
  if (!c.shape || c.shape_sx != sx || c.shape_sy != sy) {
    drop(c.shape);
    c.shape_sx = sx;
    c.shape_sy = sy;
    const int tw = static_cast<int>(std::ceil(w)), th = static_cast<int>(std::ceil(h));
    c.shape =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!c.shape) return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, c.shape);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw_shape(n, Place{tw / 2.0, th / 2.0, sx, sy, 0, 1});
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(c.shape, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.shape, SDL_ScaleModeLinear);
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(c.shape, nullptr, nullptr, &tw, &th);
  texture_quad(c.shape, nullptr, tw / sx, th / sy, kWhite, Place{p.cx, p.cy, sx, sy, p.rotation,
                                                                  p.alpha});
}

// The fill replaces the clear texture; the stroke replaces it outside the
// fill and blends over the fill inside it.
void Painter::draw_shape(const Node& n, const Place& p) {
  const int segments = std::clamp(static_cast<int>(n.radius / 2), 3, 16);
  const double hw = n.w / 2, hh = n.h / 2;
  SDL_Color fill = sdl_colour(n.fill.colour, p.alpha);
  if (fill.a > 0) {
    auto ring = outline(hw, hh, n.radius, segments);
    std::vector<SDL_Vertex> v{{transform(0, 0, p), fill, {0, 0}}};
    for (auto pt : ring) v.push_back({transform(pt.x, pt.y, p), fill, {0, 0}});
    std::vector<int> idx;
    const int count = static_cast<int>(ring.size());
    for (int i = 0; i < count; ++i) idx.insert(idx.end(), {0, i + 1, (i + 1) % count + 1});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
  SDL_Color stroke = sdl_colour(n.stroke, p.alpha);
  if (n.stroke_width > 0 && stroke.a > 0) {
    const double s = n.stroke_width / 2;
    auto ring = [&](double from, double to) {
      auto outer = outline(hw + to, hh + to, n.radius + to, segments);
      auto inner = outline(hw + from, hh + from, n.radius + from, segments);
      std::vector<SDL_Vertex> v;
      for (size_t i = 0; i < outer.size(); ++i) {
        v.push_back({transform(outer[i].x, outer[i].y, p), stroke, {0, 0}});
        v.push_back({transform(inner[i].x, inner[i].y, p), stroke, {0, 0}});
      }
      std::vector<int> idx;
      const int count = static_cast<int>(outer.size());
      for (int i = 0; i < count; ++i) {
        int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % count), i1 = o1 + 1;
        idx.insert(idx.end(), {o0, i0, o1, i0, i1, o1});
      }
      SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                         static_cast<int>(idx.size()));
    };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    ring(0, s);
    if (fill.a > 0) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ring(-s, 0);
  }
}

void Painter::draw_content(const Stage& stage, const Node& n, Cached& c, const Place& p) {
  switch (n.kind) {
    case NodeKind::Rect:
      if (!n.fill.picture) {
        fill_quad(n.w, n.h, n.fill.colour, p);
      } else if (c.fill) {
        texture_quad(c.fill, nullptr, n.w, n.h, n.fill.colour, p);
      }
      break;
    case NodeKind::Rounded:
      rounded(n, c, p);
      break;
    case NodeKind::Text:
      if (!c.text) c.text = text_texture(n);
      if (c.text)
        texture_quad(c.text, nullptr, n.layout.width, n.layout.height, {1, 1, 1, n.style.colour.a},
                     p);
      break;
    case NodeKind::Sprite:
      if (c.sheet) {
        int tw = 0, th = 0;
        SDL_QueryTexture(c.sheet, nullptr, nullptr, &tw, &th);
        const int cols = n.sheet.columns, rows = n.sheet.rows;
        const int f = stage.sprite_frame(n.id) - 1;
        SDL_Rect src{(f % cols) * tw / cols, (f / cols) * th / rows, tw / cols, th / rows};
        texture_quad(c.sheet, &src, n.w, n.h, kWhite, p);
      }
      break;
    case NodeKind::Button:
      if (SDL_Texture* t = n.held ? c.pressed : c.normal)
        texture_quad(t, nullptr, n.w, n.h, kWhite, p);
      break;
    case NodeKind::Group:
      break;
  }
}

// The node is drawn upright onto a surface of its own size, the mask takes
// away what it hides, and the result is drawn in the node's place.
void Painter::draw_masked(const Stage& stage, const Node& n, Cached& c, const Place& p) {
  const int frame = n.kind == NodeKind::Sprite ? stage.sprite_frame(n.id) : 0;
  if (!c.masked || c.masked_frame != frame) {
    drop(c.masked);
    c.masked_frame = frame;
    if (!(n.w > 0 && n.h > 0 && n.w < kMaxSide && n.h < kMaxSide)) return;
    const int w = static_cast<int>(std::ceil(n.w)), h = static_cast<int>(std::ceil(n.h));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, 0);
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
      {
        Painter upright(r, sources_);
        const Place at{w / 2.0, h / 2.0, 1, 1, 0, 1};
        Cached& drawn = upright.cached(n);
        upright.fill(n, drawn, at);
        upright.draw_content(stage, n, drawn, at);
        SDL_RenderFlush(r);
      }
      SDL_DestroyRenderer(r);
    }
    std::optional<std::string> full = locate(n.mask->picture);
    // A mask that does not load hides nothing.
    SDL_Surface* mask = full ? sources_.images.argb(*full) : nullptr;
    if (mask && n.mask->scale_x != 0 && n.mask->scale_y != 0) {
      SDL_LockSurface(surface);
      SDL_LockSurface(mask);
      for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        double v = (y + 0.5 - h / 2.0 - n.mask->y) / n.mask->scale_y + mask->h / 2.0;
        for (int x = 0; x < w; ++x) {
          double u = (x + 0.5 - w / 2.0 - n.mask->x) / n.mask->scale_x + mask->w / 2.0;
          Uint32 keep = 0;
          if (u >= 0 && v >= 0 && u < mask->w && v < mask->h) {
            Uint32 m = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) +
                                                       static_cast<int>(v) *
                                                           mask->pitch)[static_cast<int>(u)];
            double lum =
                (0.299 * ((m >> 16) & 0xff) + 0.587 * ((m >> 8) & 0xff) + 0.114 * (m & 0xff)) *
                ((m >> 24) & 0xff) / 255.0;
            keep = static_cast<Uint32>(std::lround(((row[x] >> 24) & 0xff) * lum / 255.0));
          }
          row[x] = (row[x] & 0x00ffffffu) | (keep << 24);
        }
      }
      SDL_UnlockSurface(mask);
      SDL_UnlockSurface(surface);
    }
    c.masked = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!c.masked) return;
    SDL_SetTextureBlendMode(c.masked, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.masked, SDL_ScaleModeLinear);
  }
  texture_quad(c.masked, nullptr, std::ceil(n.w), std::ceil(n.h), kWhite, p);
}

void Painter::scale_ahead(const Stage& stage) {
  // The prefetched ones; each still decoding with a texture of the size it
  // is drawn at, which a picture of that size fills: made while it decodes,
  // its memory is ready when the picture is.
  std::vector<std::pair<std::string, SDL_Texture*>> drawn;
  for_each_shown(stage, [&](const Node& n, const Place& p) {
    if (n.kind != NodeKind::Rect || !n.fill.picture || n.mask || p.rotation != 0 || p.sx <= 0 ||
        p.sy <= 0)
      return;
    const SDL_Color c = sdl_colour(n.fill.colour, p.alpha);
    if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return;
    const SDL_FRect dst = target_rect(n.w, n.h, p);
    if (!(dst.w < kMaxSide && dst.h < kMaxSide)) return;
    const SDL_Point size = pixel_size(dst);
    std::optional<std::string> full = locate(*n.fill.picture, size);
    if (!full) return;
    sources_.images.prefetch_scaled(*full, size);
    if (!sources_.images.prefetching(*full) ||
        std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == *full; }))
      return;
    SDL_Texture* blank = sources_.images.ready(*full)
                             ? nullptr
                             : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    drawn.emplace_back(std::move(*full), blank);
  });
  while (!drawn.empty()) {
    auto next = std::find_if(drawn.begin(), drawn.end(),
                             [&](const auto& d) { return sources_.images.ready(d.first); });
    // None decoded yet: the first is waited for.
    if (next == drawn.end()) next = drawn.begin();
    picture(next->first, next->second);
    drawn.erase(next);
    // Made ahead of its node: the pass after the frame lets it go if no
    // node took it.
    pictures_changed_ = true;
  }
}

void Painter::draw(const Stage& stage, const Drawn& d) {
  const Node& n = *d.node;
  Cached& c = cached(n);
  fill(n, c, d.place);
  c.drawn_frame = frame_;
  drawing_ = n.id;
  // Only what this frame copies of it covers in the next.
  c.filled = {};
  c.filled_at = d.place;
  cut(d);
  if (cut_ && pieces_.empty()) return;
  // A text has no opaque middle worth reading back.
  seek_middles_ = n.kind != NodeKind::Text;
  current_ = &c;
  if (n.mask) {
    draw_masked(stage, n, c, d.place);
  } else {
    draw_content(stage, n, c, d.place);
  }
  current_ = nullptr;
  seek_middles_ = false;
  cut_ = false;
}

void Painter::cut(const Drawn& d) {
  cut_ = false;
  // A sprite's frame is scaled from its sheet: clipped, it would not meet
  // the pixels around it.
  if (!unscaled_ || d.covers == 0 || d.node->kind == NodeKind::Sprite) return;
  SDL_Rect own = d.pixels;
  if (clip_ && !SDL_IntersectRect(&own, clip_, &own)) return;
  if (area(own) < kLeastCut) return;
  pieces_.assign(1, own);
  for (size_t i = 0; i < d.covers; ++i) {
    if (!SDL_HasIntersection(&covers_[i], &own)) continue;
    subtract(pieces_, covers_[i]);
    cut_ = true;
  }
  if (pieces_.size() > kMostPieces) cut_ = false;
}

// The screen box of a node drawn at a place, around its stroke, scale and
// rotation, a pixel larger on every side.
Box Painter::screen_box(const Node& n, const Place& p) {
  const double a = p.rotation * std::numbers::pi / 180;
  const double stroke = n.kind == NodeKind::Rounded ? std::max(n.stroke_width, 0.0) : 0;
  const double hw = (n.w + stroke) * std::abs(p.sx) / 2, hh = (n.h + stroke) * std::abs(p.sy) / 2;
  const double ex = std::abs(hw * std::cos(a)) + std::abs(hh * std::sin(a));
  const double ey = std::abs(hw * std::sin(a)) + std::abs(hh * std::cos(a));
  return {p.cx, p.cy, 2 * ex + 2, 2 * ey + 2};
}

namespace {

bool inside(const Box& a, const Box& b) {
  return a.x - a.w / 2 >= b.x - b.w / 2 && a.x + a.w / 2 <= b.x + b.w / 2 &&
         a.y - a.h / 2 >= b.y - b.h / 2 && a.y + a.h / 2 <= b.y + b.h / 2;
}

bool overlaps(const Box& a, const Box& b) {
  return std::abs(a.x - b.x) * 2 < a.w + b.w && std::abs(a.y - b.y) * 2 < a.h + b.h;
}

// A whole pixel in a sane range; NaN goes to the low end.
int pixel(double v) {
  constexpr double kFar = 1e6;
  return static_cast<int>(v > -kFar ? std::min(v, kFar) : -kFar);
}

// The pixels of a box, and one more on every side for filtering.
SDL_Rect pixels(const Box& b) {
  const int x0 = pixel(std::floor(b.x - b.w / 2)) - 1, y0 = pixel(std::floor(b.y - b.h / 2)) - 1;
  const int x1 = pixel(std::ceil(b.x + b.w / 2)) + 1, y1 = pixel(std::ceil(b.y + b.h / 2)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Whether the node hides all of its box: an upright rectangle at full
// alpha, of a colour or of a picture whose every pixel is opaque.
bool Painter::opaque(const Node& n, const Place& p) {
  if (n.kind != NodeKind::Rect || n.mask || p.rotation != 0 ||
      sdl_colour(n.fill.colour, p.alpha).a != 255)
    return false;
  if (!n.fill.picture) return true;
  const double w = n.w * std::abs(p.sx), h = n.h * std::abs(p.sy);
  const SDL_Texture* t = fill(n, cached(n), p);
  return w < kMaxSide && h < kMaxSide && t && opaque_.count(t);
}

void Painter::visible(const Stage& stage, bool& screen_covered) {
  drawn_.clear();
  for_each_shown(stage, [&](const Node& n, const Place& place) {
    const int frame = n.kind == NodeKind::Sprite ? stage.sprite_frame(n.id) : 0;
    drawn_.push_back({&n, n.id, n.revision, frame, place, {}});
  });

  // From the top down: what lies off the screen or under an opaque
  // rectangle of some size is not drawn.
  const Box screen{stage.width() / 2, stage.height() / 2, stage.width(), stage.height()};
  const SDL_Rect target{0, 0, static_cast<int>(stage.width()), static_cast<int>(stage.height())};
  const double least_cover = screen.w * screen.h / 100;
  covers_.clear();
  screen_covered = false;
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    const Box box = screen_box(*it->node, it->place);
    it->pixels = pixels(box);
    it->covers = covers_.size();
    const SDL_Rect& px = it->pixels;
    // The part of its pixels on the target.
    const int x0 = std::max(px.x, 0), y0 = std::max(px.y, 0);
    const int x1 = std::min(px.x + px.w, target.w), y1 = std::min(px.y + px.h, target.h);
    if (!overlaps(box, screen) ||
        std::any_of(covers_.begin(), covers_.end(), [&](const SDL_Rect& c) {
          return x0 >= c.x && y0 >= c.y && x1 <= c.x + c.w && y1 <= c.y + c.h;
        })) {
      it->shows = false;
      continue;
    }
    const SDL_Rect filled = box.w * box.h < least_cover ? SDL_Rect{} : cover(*it, least_cover);
    if (SDL_RectEmpty(&filled)) continue;
    covers_.push_back(filled);
    // A rectangle of a colour fills every pixel of its own box.
    const Box own{box.x, box.y, box.w - 2, box.h - 2};
    if (!it->node->fill.picture && opaque(*it->node, it->place) && inside(screen, own))
      screen_covered = true;
  }
}

SDL_Rect Painter::cover(const Drawn& d, double least) {
  SDL_Rect filled{};
  if (opaque(*d.node, d.place)) {
    // Its box shrunk by what the box added and a pixel of rounding.
    const Box box = screen_box(*d.node, d.place);
    const int x0 = pixel(std::ceil(box.x - box.w / 2 + 2)),
              y0 = pixel(std::ceil(box.y - box.h / 2 + 2));
    filled = {x0, y0, pixel(std::floor(box.x + box.w / 2 - 2)) - x0,
              pixel(std::floor(box.y + box.h / 2 - 2)) - y0};
  } else if (auto c = nodes_.find(d.id); c != nodes_.end() && c->second.revision == d.revision) {
    // What its copy filled when it was last drawn, moved as far, a pixel
    // less where the move was not by whole pixels.
    const Place& was = c->second.filled_at;
    const Place& now = d.place;
    if (was.sx == now.sx && was.sy == now.sy && was.rotation == now.rotation &&
        was.alpha == now.alpha) {
      filled = c->second.filled;
      auto move = [](int& at, int& side, double by) {
        const double whole = std::floor(by);
        at += pixel(whole);
        if (whole != by && side > 0) {
          ++at;
          --side;
        }
      };
      move(filled.x, filled.w, now.cx - was.cx);
      move(filled.y, filled.h, now.cy - was.cy);
    }
  }
  return area(filled) >= least ? filled : SDL_Rect{};
}

void Painter::clear_uncovered(const SDL_Rect& area) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  pieces_.assign(1, area);
  for (const SDL_Rect& c : covers_) subtract(pieces_, c);
  if (pieces_.size() > kMostPieces) pieces_.assign(1, area);
  SDL_RenderFillRects(renderer_, pieces_.data(), static_cast<int>(pieces_.size()));
}

// A frame drawn whole after the target lost its pixels, or scaled, clears
// all of it, around the screen too.
void Painter::draw_all(const Stage& stage, bool clear) {
  clip_ = nullptr;
  if (whole_ || (clear && !unscaled_)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  } else if (clear) {
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    clear_uncovered({0, 0, view.w, view.h});
  }
  for (const Drawn& d : drawn_)
    if (d.shows) draw(stage, d);
}

void Painter::widen_to_sprites() {
  for (bool widened = true; widened;) {
    widened = false;
    for (const Drawn& d : drawn_)
      if (d.shows && d.node->kind == NodeKind::Sprite && !d.node->mask && damage_.take_in(d.pixels))
        widened = true;
  }
}

// Each rectangle is drawn with what lies in it, clipped to it.
void Painter::draw_damage(const Stage& stage, bool clear) {
  for (const SDL_Rect& r : damage_.rects()) {
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = &r;
    if (clear) clear_uncovered(r);
    for (const Drawn& d : drawn_)
      if (d.shows && SDL_HasIntersection(&d.pixels, &r)) draw(stage, d);
  }
  clip_ = nullptr;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::sweep(bool whole_frame) {
  for (auto it = sized_.begin(); it != sized_.end();) {
    const Sized& sized = it->second;
    bool unused = sized.used_frame != frame_;
    // After a frame drawn in part, only what its last user did not draw
    // again is known to be unused.
    if (unused && !whole_frame) {
      auto user = nodes_.find(sized.user);
      unused = user == nodes_.end() || user->second.drawn_frame == frame_;
    }
    if (!unused) {
      ++it;
      continue;
    }
    destroy(sized.texture);
    it = sized_.erase(it);
  }
}

void Painter::paint(const Stage& stage) {
  ++frame_;
  // What left the stage goes before the frame makes what came on it, so
  // that two screens' pictures are not held at once.
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    if (stage.exists(it->first)) {
      ++it;
      continue;
    }
    if (holds_pictures(it->second)) pictures_changed_ = true;
    forget(it->second);
    it = nodes_.erase(it);
  }
  if (pictures_changed_) let_go_pictures(&stage);
  if (whole_ && sources_.images.decoding()) scale_ahead(stage);
  std::swap(before_, drawn_);
  bool covered = false;
  visible(stage, covered);
  damage_.clear(static_cast<int>(stage.width()), static_cast<int>(stage.height()));
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  unscaled_ = sx == 1 && sy == 1;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  direct_ = target_ && unscaled_ && !SDL_MUSTLOCK(target_) &&
            target_->format->format == SDL_PIXELFORMAT_ARGB8888 && view.x == 0 && view.y == 0 &&
            view.w == target_->w && view.h == target_->h;
  if (whole_) {
    damage_.add_whole();
  } else {
    damage_.compare(before_, drawn_);
    widen_to_sprites();
    // Clipped, a scaled copy would not meet the pixels around it exactly.
    if (!damage_.empty() && (sx != 1 || sy != 1)) damage_.add_whole();
  }
  if (damage_.whole()) {
    draw_all(stage, !covered);
  } else {
    draw_damage(stage, !covered);
  }
  whole_ = false;
  sweep(damage_.whole());
  for (auto& [key, surface] : ahead_) SDL_FreeSurface(surface);
  ahead_.clear();
  if (pictures_changed_) let_go_pictures(nullptr);
}

size_t Painter::picture_bytes() const {
  size_t total = 0;
  for (const auto& [path, t] : textures_) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0)
      total += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;  // ARGB
  }
  return total;
}

void Painter::let_go_pictures(const Stage* coming) {
  pictures_changed_ = false;
  std::unordered_set<const SDL_Texture*> had;
  for (const auto& [id, c] : nodes_)
    for (const SDL_Texture* t : pictures_of(c))
      if (t) had.insert(t);
  // The files of the pictures that the shown nodes not made yet will take.
  std::unordered_set<std::string> wanted;
  if (coming) {
    for_each_shown(*coming, [&](const Node& n, const Place& p) {
      if (auto c = nodes_.find(n.id); c != nodes_.end() && c->second.revision == n.revision) return;
      auto want = [&](std::optional<std::string> full) {
        if (full) wanted.insert(std::move(*full));
      };
      if (n.fill.picture) want(locate(*n.fill.picture, fill_size(n, p)));
      if (n.kind == NodeKind::Button) {
        want(locate(n.normal));
        want(locate(n.pressed));
      }
      if (n.kind == NodeKind::Sprite) want(locate(n.sheet.picture));
    });
  }
  std::erase_if(textures_, [&](const auto& path_texture) {
    SDL_Texture* t = path_texture.second;
    if (had.count(t)) return false;
    // Kept for a node this frame makes: if the frame does not make it, the
    // pass after the frame lets the picture go.
    if (wanted.count(path_texture.first)) {
      pictures_changed_ = true;
      return false;
    }
    drop(t);
    return true;
  });
}

}  // namespace gq::engine
