#include "server/pictures.h"

#include <system_error>

namespace gq::server {

namespace fs = std::filesystem;

std::optional<fs::path> picture_path(const fs::path& root, std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.size() > 512) return std::nullopt;
  size_t parts = 0;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    for (char c : part) {
      if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    }
    ++parts;
    start = end + 1;
  }
  // A subfolder and a file at least.
  if (parts < 2) return std::nullopt;
  std::error_code ec;
  fs::path base = fs::canonical(root, ec);
  if (ec) return std::nullopt;
  fs::path file = fs::canonical(base / fs::path(std::string(relative)), ec);
  if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
  auto rel = file.lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return file;
}

std::string picture_type(const fs::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".webp") return "image/webp";
  return "application/octet-stream";
}

}  // namespace gq::server
