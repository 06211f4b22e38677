#include "engine/internal/curl_library.h"

#include "engine/shared_library.h"

namespace gq::engine {

const CurlLibrary* curl_library(std::string& error) {
  return load_once<CurlLibrary>(
      "libcurl.so.4", "libcurl4",
      [](SharedLibrary& lib, CurlLibrary& a) {
        return lib.find("curl_global_init", a.global_init) &&
               lib.find("curl_global_cleanup", a.global_cleanup) &&
               lib.find("curl_easy_init", a.easy_init) &&
               lib.find("curl_easy_setopt", a.easy_setopt) &&
               lib.find("curl_easy_getinfo", a.easy_getinfo) &&
               lib.find("curl_easy_strerror", a.easy_strerror) &&
               lib.find("curl_easy_cleanup", a.easy_cleanup) &&
               lib.find("curl_multi_init", a.multi_init) &&
               lib.find("curl_multi_add_handle", a.multi_add_handle) &&
               lib.find("curl_multi_remove_handle", a.multi_remove_handle) &&
               lib.find("curl_multi_perform", a.multi_perform) &&
               lib.find("curl_multi_info_read", a.multi_info_read) &&
               lib.find("curl_multi_poll", a.multi_poll) &&
               lib.find("curl_multi_cleanup", a.multi_cleanup) &&
               lib.find("curl_slist_append", a.slist_append) &&
               lib.find("curl_slist_free_all", a.slist_free_all);
      },
      error);
}

}  // namespace gq::engine
