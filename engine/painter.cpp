#include "engine/internal/painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/internal/fonts_access.h"

namespace gq::engine {

namespace {

// The largest side of a surface drawn for one node.
constexpr double kMaxSide = 16384;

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

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const PaintSources& sources)
    : renderer_(renderer), sources_(sources) {}

Painter::~Painter() {
  for (auto& [id, c] : nodes_) {
    if (c.text) SDL_DestroyTexture(c.text);
    if (c.masked) SDL_DestroyTexture(c.masked);
  }
  for (auto& [path, t] : textures_) SDL_DestroyTexture(t);
}

std::optional<std::string> Painter::locate(const Picture& pic) const {
  if (pic.folder == Folder::Resources) return sources_.resources.find(pic.path);
  if (!sources_.documents.exists(pic.path)) return std::nullopt;
  return sources_.documents.full_path(pic.path);
}

SDL_Texture* Painter::picture(const Picture& pic) {
  std::optional<std::string> full = locate(pic);
  if (!full) return nullptr;
  if (auto it = textures_.find(*full); it != textures_.end()) return it->second;
  SDL_Surface* surface = sources_.images.get(*full);
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_.emplace(*full, t);
  return t;
}

Painter::Cached& Painter::cached(const Node& n) {
  Cached& c = nodes_[n.id];
  if (c.revision == n.revision) return c;
  c.revision = n.revision;
  if (c.text) SDL_DestroyTexture(std::exchange(c.text, nullptr));
  if (c.masked) SDL_DestroyTexture(std::exchange(c.masked, nullptr));
  c.fill = n.fill.picture ? picture(*n.fill.picture) : nullptr;
  if (n.kind == NodeKind::Button) {
    c.normal = picture(n.normal);
    c.pressed = picture(n.pressed);
  }
  if (n.kind == NodeKind::Sprite) c.sheet = picture(n.sheet.picture);
  return c;
}

SDL_Texture* Painter::text_texture(const Node& n) {
  const TextLayout& l = n.layout;
  int w = static_cast<int>(std::ceil(l.width)), h = static_cast<int>(std::ceil(l.height));
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, 0);
  TTF_Font* font = FontsAccess::font(sources_.fonts, n.style.font, n.style.size);
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const TextLine& line = l.lines[i];
    if (line.text.empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  SDL_Vertex v[4];
  const double lx[4] = {-w / 2, w / 2, w / 2, -w / 2}, ly[4] = {-h / 2, -h / 2, h / 2, h / 2};
  for (int i = 0; i < 4; ++i) v[i] = {transform(lx[i], ly[i], p), c, {0, 0}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::texture_quad(SDL_Texture* t, const SDL_Rect* source, double w, double h, Colour tint,
                           const Place& p) {
  SDL_Color c = sdl_colour(tint, p.alpha);
  if (c.a == 0) return;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_FRect dst{static_cast<float>(p.cx - w * std::abs(p.sx) / 2),
                static_cast<float>(p.cy - h * std::abs(p.sy) / 2),
                static_cast<float>(w * std::abs(p.sx)), static_cast<float>(h * std::abs(p.sy))};
  int flip = (p.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (p.sy < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, source, &dst, p.rotation, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void Painter::rounded(const Node& n, const Place& p) {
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
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
  SDL_Color stroke = sdl_colour(n.stroke, p.alpha);
  if (n.stroke_width > 0 && stroke.a > 0) {
    const double s = n.stroke_width / 2;
    auto outer = outline(hw + s, hh + s, n.radius + s, segments);
    auto inner = outline(hw - s, hh - s, n.radius - s, segments);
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
      rounded(n, p);
      break;
    case NodeKind::Text:
      if (!c.text) c.text = text_texture(n);
      if (c.text) texture_quad(c.text, nullptr, n.layout.width, n.layout.height, n.style.colour, p);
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
    if (c.masked) SDL_DestroyTexture(std::exchange(c.masked, nullptr));
    c.masked_frame = frame;
    if (!(n.w > 0 && n.h > 0 && n.w < kMaxSide && n.h < kMaxSide)) return;
    const int w = static_cast<int>(std::ceil(n.w)), h = static_cast<int>(std::ceil(n.h));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, 0);
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
      {
        Painter upright(r, sources_);
        upright.draw_content(stage, n, upright.cached(n), Place{w / 2.0, h / 2.0, 1, 1, 0, 1});
        SDL_RenderFlush(r);
      }
      SDL_DestroyRenderer(r);
    }
    std::optional<std::string> full = locate(n.mask->picture);
    // A mask that does not load hides nothing.
    SDL_Surface* mask = full ? sources_.images.get(*full) : nullptr;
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

void Painter::draw(const Stage& stage, const Node& n, const Place& p) {
  Cached& c = cached(n);
  if (n.mask) {
    draw_masked(stage, n, c, p);
  } else {
    draw_content(stage, n, c, p);
  }
}

void Painter::paint(const Stage& stage) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  auto draw_layer = [&](NodeId layer) {
    const Node* g = stage.find(layer);
    if (!g || !g->visible) return;
    if (g->kind != NodeKind::Group) {
      draw(stage, *g, {g->x, g->y, g->scale_x, g->scale_y, g->rotation, g->alpha});
      return;
    }
    for (NodeId id : g->children) {
      const Node* n = stage.find(id);
      if (!n || !n->visible) continue;
      draw(stage, *n, {g->x + n->x, g->y + n->y, n->scale_x, n->scale_y, n->rotation, n->alpha});
    }
  };
  for (NodeId layer : stage.layers()) draw_layer(layer);
  draw_layer(stage.overlay());
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    if (stage.exists(it->first)) {
      ++it;
      continue;
    }
    if (it->second.text) SDL_DestroyTexture(it->second.text);
    if (it->second.masked) SDL_DestroyTexture(it->second.masked);
    it = nodes_.erase(it);
  }
}

}  // namespace gq::engine
