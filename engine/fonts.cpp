#include "engine/fonts.h"

#include <unistd.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/files.h"
#include "engine/internal/fonts_access.h"
#include "engine/internal/ttf_library.h"
#include "engine/types.h"

namespace gq::engine {

namespace {
constexpr int kFirstSize = 12;

// Whether the text needs more than ASCII: only then may it need another
// font or another direction.
bool beyond_ascii(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Hebrew and Arabic, with their presentation forms.
bool right_to_left(uint32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

// The direction of the text's first letter of a strong direction.
TTF_Direction direction_of(const std::string& text) {
  for (auto it = text.begin(); it != text.end();) {
    const uint32_t c = utf8::unchecked::next(it);
    if (right_to_left(c)) return TTF_DIRECTION_RTL;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x0590))
      return TTF_DIRECTION_LTR;
  }
  return TTF_DIRECTION_LTR;
}

std::string missing_font(const std::string& path) {
  return "the font " + path + " is missing; install the Debian package fonts-dejavu-core";
}
}  // namespace

// SDL_ttf starts, and the system font opens, when the first text is laid
// out or drawn. Every font file is mapped once. Its first handle changes its
// size for a size laid out or drawn for the first time; a size used again
// gets a handle of its own, which keeps its glyphs: a change of size empties
// a handle's glyph cache, and opening a handle costs more than a size
// measured once.
struct Fonts::Impl {
  struct Face {
    const TtfLibrary& ttf;
    std::shared_ptr<const MappedFile> file;  // which the handles read from
    TTF_Font* font = nullptr;
    int size = kFirstSize;
    std::set<int> used;             // the sizes of `font` so far
    std::map<int, TTF_Font*> kept;  // the sizes used again
    explicit Face(const TtfLibrary& library) : ttf(library) {}
    ~Face() {
      for (auto& [size, kept_font] : kept) ttf.close_font(kept_font);
      if (font) ttf.close_font(font);
    }
    TTF_Font* open(int at) const {
      const std::string_view bytes = file->bytes();
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
      return rw ? ttf.open_font_rw(rw, 1, at) : nullptr;
    }
  };

  const Resources& resources;
  const std::string system_path;
  const TtfLibrary* ttf = nullptr;                     // once started
  std::map<std::string, std::unique_ptr<Face>> files;  // by path; null when it does not open
  std::map<std::string, Face*> by_name;                // "" the system font
  Face* system = nullptr;

  Impl(const std::string& system_font, const Resources& res)
      : resources(res), system_path(system_font) {}

  // Whether the font draws every character of the text but blanks and
  // control characters.
  bool draws(TTF_Font* font, const std::string& text) const {
    for (auto it = text.begin(); it != text.end();) {
      const uint32_t c = utf8::unchecked::next(it);
      if (c > ' ' && ttf->glyph_provided32(font, c) == 0) return false;
    }
    return true;
  }

  ~Impl() {
    files.clear();
    if (ttf) ttf->quit();
  }

  // Throws StartupError when SDL_ttf or the system font is missing.
  void start() {
    if (!ttf) {
      std::string why;
      const TtfLibrary* library = ttf_library(why);
      if (!library) throw StartupError(why);
      if (library->init() != 0)
        throw StartupError(std::string("cannot start SDL_ttf: ") + SDL_GetError());
      ttf = library;
    }
    system = open(system_path);
    if (!system) throw StartupError(missing_font(system_path));
  }

  Face* open(const std::string& path) {
    if (auto it = files.find(path); it != files.end()) return it->second.get();
    auto face = std::make_unique<Face>(*ttf);
    face->file = MappedFile::open(path);
    if (face->file) face->font = face->open(kFirstSize);
    if (!face->font) face.reset();
    return files.emplace(path, std::move(face)).first->second.get();
  }

  // The face of the name; the system font stands in for one that does not open.
  Face* face_of(const std::string& name) {
    if (auto it = by_name.find(name); it != by_name.end()) return it->second;
    Face* face = nullptr;
    if (auto path = resources.find(name)) face = open(*path);
    if (!face) face = system;
    by_name.emplace(name, face);
    return face;
  }

  TTF_Font* sized(Face* face, int size) {
    if (auto it = face->kept.find(size); it != face->kept.end()) return it->second;
    if (!face->used.insert(size).second) {
      if (TTF_Font* own = face->open(size)) return face->kept.emplace(size, own).first->second;
    }
    if (face->size != size && ttf->set_font_size(face->font, size) == 0) face->size = size;
    return face->font;
  }

  // The font for the text: the named one, or the fallback font where that
  // one lacks a character the fallback has; set to the text's direction.
  TTF_Font* get(const std::string& name, int size, const std::string& raw) {
    if (!system) start();
    size = std::max(size, 1);
    TTF_Font* font = sized(name.empty() ? system : face_of(name), size);
    if (!beyond_ascii(raw)) {
      ttf->set_font_direction(font, TTF_DIRECTION_LTR);
      return font;
    }
    std::string text;
    utf8::replace_invalid(raw.begin(), raw.end(), std::back_inserter(text));
    if (!draws(font, text)) {
      if (Face* fallback = open(kFallbackFont)) {
        TTF_Font* other = sized(fallback, size);
        if (draws(other, text)) font = other;
      }
    }
    ttf->set_font_direction(font, direction_of(text));
    return font;
  }

  double width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || ttf->size_utf8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }
};

Fonts::Fonts(const std::string& system_font, const Resources& resources)
    : impl_(std::make_unique<Impl>(system_font, resources)) {
  if (access(system_font.c_str(), R_OK) != 0) throw StartupError(missing_font(system_font));
}

Fonts::~Fonts() = default;

TTF_Font* FontsAccess::font(Fonts& fonts, const std::string& name, int size,
                            const std::string& text) {
  return fonts.impl_->get(name, size, text);
}

SDL_Surface* FontsAccess::render(Fonts& fonts, TTF_Font* font, const std::string& line,
                                 SDL_Color colour) {
  return fonts.impl_->ttf->render_utf8_blended(font, line.c_str(), colour);
}

namespace {

// The pieces of a word that a line may end after: the word cut after every
// hyphen that has a letter before it and more of the word after it.
std::vector<std::string> hyphen_pieces(const std::string& word) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at = word.find('-', 1); at != std::string::npos && at + 1 < word.size();
       at = word.find('-', at + 1)) {
    if (word[at - 1] == '-') continue;
    pieces.push_back(word.substr(from, at + 1 - from));
    from = at + 1;
  }
  pieces.push_back(word.substr(from));
  return pieces;
}

// Splits a piece that is wider than the line at character boundaries; every
// part holds at least one character.
template <typename Measure>
std::vector<std::string> split_long_piece(const std::string& piece, double wrap, Measure&& width) {
  std::vector<std::string> parts;
  std::string part;
  auto it = piece.begin();
  while (it != piece.end()) {
    auto start = it;
    utf8::unchecked::next(it);
    std::string ch(start, it);
    if (!part.empty() && width(part + ch) > wrap) {
      parts.push_back(part);
      part.clear();
    }
    part += ch;
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Lines break at blanks and after hyphens; only a piece wider than the line
// on its own is cut between characters. `widest` grows to the widest piece.
template <typename Measure>
void wrap_paragraph(const std::string& para, double wrap, Measure&& width,
                    std::vector<std::string>& out, double& widest) {
  std::string line;
  size_t pos = 0;
  bool any = false;
  while (pos <= para.size()) {
    size_t end = para.find(' ', pos);
    if (end == std::string::npos) end = para.size();
    const std::string word = para.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
    any = true;
    bool word_start = true;
    for (const std::string& piece : hyphen_pieces(word)) {
      const double piece_w = width(piece);
      widest = std::max(widest, piece_w);
      std::string joined = line.empty() ? piece : line + (word_start ? " " : "") + piece;
      word_start = false;
      if (width(joined) <= wrap) {
        line = std::move(joined);
        continue;
      }
      if (!line.empty()) out.push_back(line);
      line.clear();
      if (piece_w <= wrap) {
        line = piece;
        continue;
      }
      auto parts = split_long_piece(piece, wrap, width);
      for (size_t i = 0; i + 1 < parts.size(); ++i) out.push_back(parts[i]);
      line = parts.back();
    }
  }
  if (!line.empty() || !any) out.push_back(line);
}

}  // namespace

TextLayout Fonts::layout(const std::string& font_name, int size, double wrap_width,
                         const std::string& raw) {
  std::string text;
  utf8::replace_invalid(raw.begin(), raw.end(), std::back_inserter(text));
  TTF_Font* font = impl_->get(font_name, size, text);
  auto width = [&](const std::string& s) { return impl_->width(font, s); };

  TextLayout out;
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(pos, end - pos);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (wrap_width > 0) {
      wrap_paragraph(para, wrap_width, width, lines, out.widest_piece);
    } else {
      lines.push_back(para);
    }
    pos = end + 1;
  }

  out.line_height = impl_->ttf->font_line_skip(font);
  for (auto& l : lines) {
    double w = width(l);
    out.width = std::max(out.width, w);
    out.lines.push_back({std::move(l), w});
  }
  if (wrap_width > 0) out.width = wrap_width;
  out.height = out.line_height * static_cast<double>(out.lines.size());
  return out;
}

}  // namespace gq::engine
