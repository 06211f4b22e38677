#include "base/lib/wikipedia.h"

#include "base/lib/string.h"

namespace gq {

std::pair<std::string, std::string> _wiki_url_separate(std::string_view address) {
  size_t slash = address.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(address)};
  return {std::string(address.substr(0, slash)), std::string(address.substr(slash + 1))};
}

std::string wiki_address(std::string_view address) {
  auto [head, tail] = _wiki_url_separate(address);
  return head + "/" + _url_encode(_url_decode(tail));
}

}  // namespace gq
