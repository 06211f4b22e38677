// The picture viewer and the licensing dialog of tappable pictures.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace gq {

// A picture path without "img/arr/" and then "img/".
std::string picture_key(std::string_view path);

// The gallery of a zoomable picture: the key, then the keys of the entry's
// lists d1..d4 that have a zoom entry and do not begin with "#".
Value zoom_gallery(const std::string& key, const Value& zoom);

// The viewer's picture size in virtual units from a zoom entry's `i`.
struct ViewerSize {
  double w = 0, h = 0;
};
ViewerSize viewer_size(const Value& entry);
// The picture's centre across: 500 when it fits the screen width S, else
// S - z kept where the picture still covers the area.
double viewer_start_x(double w, double screen_w, double z);
// A pan position kept within 500 +- (w - S) / 2.
double viewer_pan_limit(double x, double w, double screen_w);

// The licence record's texts.
std::string license_title(std::string_view t);
// The dialog text of a stock or an attribution record.
std::string license_text(const Value& record);
// The file's page on the English encyclopedia site.
std::string license_source_link(std::string_view site, std::string_view t);
// A link as the browser gets it: "//" and "/" links get "https:" in front.
std::string license_link(std::string_view link);

// Makes the picture's box tappable when it has zoom data or a licence.
void _openImage(const std::string& group, const std::string& path, double x, double y, double w,
                double h);
// The licensing dialog of a picture key; w and h give its proportions.
void _license(const std::string& group, const std::string& key, double w, double h);

}  // namespace gq
