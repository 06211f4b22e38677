// One sample scene drawn offscreen into a PNG under the build folder, for a
// person to look at and for a loose check.
#include <cstring>
#include <fstream>

#include "engine/internal/painter.h"
#include "engine_fixture.h"

namespace gq::engine {
namespace {

using EngineRender = EngineTest;

// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

TEST_F(EngineRender, TheSampleSceneIsDrawnWithItsPolishText) {
  Stage& s = stage();
  const double w = s.width();
  std::string error;
  // A picture made here: a blank screen with a red and a green square.
  NodeId maker = s.add_group();
  s.add_rect(maker, {w / 4, 640, w / 2, 1280}, Fill{{0.9, 0.1, 0.1, 1}, {}});
  s.add_rect(maker, {3 * w / 4, 640, w / 2, 1280}, Fill{{0.1, 0.7, 0.2, 1}, {}});
  ASSERT_TRUE(engine_.documents().make_folder("img"));
  ASSERT_TRUE(engine_.screenshot(engine_.documents().folder() + "/img/made.png", error)) << error;
  s.remove(maker);
  ASSERT_TRUE(engine_.documents().write("img/broken.png", "this is no picture"));
  const Picture made{Folder::Documents, "img/made.png"};
  EXPECT_TRUE(engine_.picture_decodes(made));
  EXPECT_FALSE(engine_.picture_decodes({Folder::Documents, "img/broken.png"}));
  EXPECT_FALSE(engine_.picture_decodes({Folder::Resources, "img/none.png"}));
  // Neither PNG nor JPEG: a bitmap of two pixels, one row padded to four bytes.
  // clang-format off
  const unsigned char bitmap[] = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                    // file header
      40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,      // info: 2 x 1, 24 bits
      8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 255, 255, 0, 0, 0, 0};                                       // red, blue, padding
  // clang-format on
  ASSERT_TRUE(engine_.documents().write(
      "img/tiny.bmp", std::string(reinterpret_cast<const char*>(bitmap), sizeof bitmap)));
  EXPECT_TRUE(engine_.picture_decodes({Folder::Documents, "img/tiny.bmp"}));
  // A picture cut short does not decode.
  const std::string whole = engine_.documents().read("img/made.png").value_or("");
  ASSERT_TRUE(engine_.documents().write("img/cut.png", whole.substr(0, whole.size() / 2)));
  EXPECT_FALSE(engine_.picture_decodes({Folder::Documents, "img/cut.png"}));

  const std::string blank = std::string(GQ_TEST_OUTPUT) + "/blank_scene.png";
  ASSERT_TRUE(engine_.screenshot(blank, error)) << error;

  s.background(Fill{{0.93, 0.95, 1, 1}, {}});
  NodeId g = s.add_group();
  TextStyle title;
  title.size = 56;
  title.colour = {0.1, 0.1, 0.4, 1};
  s.add_text(g, {w / 2, 120}, "Zażółć gęślą jaźń", title);
  TextStyle body;
  body.size = 30;
  body.wrap_width = w * 0.8;
  body.align = TextAlign::Left;
  s.add_text(g, {w / 2, 300},
             "Województwo warmińsko-mazurskie leży w północno-wschodniej Polsce; stolicą "
             "jest Olsztyn.",
             body);
  body.align = TextAlign::Right;
  s.add_text(g, {w / 2, 470}, "Łódź, Kraków, Gdańsk\nŚwinoujście", body);
  s.add_rounded(g, {w / 2, 640, w * 0.7, 110}, 30, Fill{{0.2, 0.5, 0.9, 1}, {}}, 8,
                {0.05, 0.2, 0.5, 1});
  TextStyle button;
  button.size = 44;
  button.colour = kWhite;
  s.add_text(g, {w / 2, 640}, "Graj dalej", button);
  s.add_image(g, {w / 4, 860, 200, 200}, made);
  NodeId turned = s.add_image(g, {w / 2, 860, 160, 160}, made);
  s.set_rotation(turned, 30);
  s.set_alpha(turned, 0.6);
  s.add_image(g, {3 * w / 4, 860, 200, 200}, {Folder::Documents, "img/broken.png"});
  // The made picture, masked by itself: its red half shows dimmed, its green half brighter.
  NodeId masked = s.add_rect(g, {w / 2, 1080, 500, 120}, Fill{{0.9, 0.6, 0.0, 1}, {}});
  s.set_mask(masked, Mask{made, 500.0 / w, 120.0 / 1280, 0, 0});
  NodeId sprite =
      s.add_sprite(g, {w / 2, 1200, 120, 60},
                   SpriteSheet{made, 2, 1, 2, 1, 1000, 0, SpriteDirection::Forward, false});
  EXPECT_EQ(s.sprite_frame(sprite), 1);
  ASSERT_TRUE(engine_.advance(500));
  EXPECT_EQ(s.sprite_frame(sprite), 2);

  const std::string path = std::string(GQ_TEST_OUTPUT) + "/sample_scene.png";
  ASSERT_TRUE(engine_.screenshot(path, error)) << error;
  EXPECT_EQ(png_size(path), (std::pair<int, int>{720, 1280}));
  EXPECT_GT(std::filesystem::file_size(path), 4 * std::filesystem::file_size(blank))
      << "the scene is far from blank";
}

// A picture of one colour all over, made here as a screenshot.
Picture one_colour_picture(Engine& engine, const std::string& name, Colour colour) {
  Stage& s = engine.stage();
  NodeId maker = s.add_group();
  s.add_rect(maker, {360, 640, 720, 1280}, Fill{colour, {}});
  std::string error;
  EXPECT_TRUE(engine.documents().make_folder("img"));
  EXPECT_TRUE(engine.screenshot(engine.documents().folder() + "/img/" + name, error)) << error;
  s.remove(maker);
  return Picture{Folder::Documents, "img/" + name};
}

// A frame leaves out what lies off the screen or under an opaque rectangle:
// their pictures are not even decoded.
TEST_F(EngineRender, WhatNoOneCanSeeIsNotDrawn) {
  Stage& s = stage();
  std::string error;
  const Picture made = one_colour_picture(engine_, "made.png", {0.9, 0.1, 0.1, 1});
  const std::string shot = folder_ + "/shot.png";

  NodeId pictures = s.add_group();
  s.add_image(pictures, {-200, 640, 300, 300}, made);
  s.add_image(pictures, {360, 1500, 300, 300}, made);
  s.add_image(pictures, {360, 640, 300, 300}, made);
  NodeId cover = s.add_rect(s.add_group(), {360, 640, 400, 400}, Fill{{0, 0, 1, 1}, {}});
  ASSERT_TRUE(engine_.screenshot(shot, error)) << error;
  EXPECT_EQ(engine_.picture_bytes(), 0u) << "off the screen or covered";

  s.set_alpha(cover, 0.5);
  ASSERT_TRUE(engine_.screenshot(shot, error)) << error;
  EXPECT_GT(engine_.picture_bytes(), 0u) << "a see-through cover shows what lies under it";
}

// The bytes of a screenshot of the engine, saved at the path.
std::string screenshot_bytes(Engine& engine, const std::string& path) {
  std::string error;
  EXPECT_TRUE(engine.screenshot(path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An engine that draws offscreen, as a window would, on the documents folder.
EngineOptions offscreen(const std::string& documents) {
  EngineOptions o = EngineOptions::for_tests(documents);
  o.output = EngineOptions::Output::Offscreen;
  return o;
}

// An output that draws frame after frame holds a shown picture once, as its
// texture, lets it go when no node has it, and draws it alike once it is
// shown again.
TEST_F(EngineRender, APictureNoNodeHasIsLetGo) {
  const Picture made = one_colour_picture(engine_, "made.png", {0.9, 0.1, 0.1, 1});
  Engine drawing(offscreen(engine_.documents().folder()));
  Stage& s = drawing.stage();
  auto show = [&] {
    const NodeId g = s.add_group();
    s.add_image(g, {300, 600, 300, 300}, made);
    return std::make_pair(g, screenshot_bytes(drawing, folder_ + "/shown.png"));
  };
  const auto [first, drawn] = show();
  EXPECT_EQ(drawing.picture_bytes(), size_t{720} * 1280 * 4) << "the screen-sized picture, once";
  s.remove(first);
  drawing.draw();
  EXPECT_EQ(drawing.picture_bytes(), 0u);
  const auto [again, drawn_again] = show();
  EXPECT_TRUE(drawn_again == drawn);
  EXPECT_GT(drawing.picture_bytes(), 0u);
}

// A node that comes on the stage in the frame that another with its picture
// leaves takes the picture as it is, not read again.
TEST_F(EngineRender, APictureTakenOverInTheFrameItsNodeLeavesIsKept) {
  const Picture made = one_colour_picture(engine_, "kept.png", {0.1, 0.7, 0.2, 1});
  Engine drawing(offscreen(engine_.documents().folder()));
  Stage& s = drawing.stage();
  const std::string path = folder_ + "/taken.png";
  const Box box{300, 600, 300, 300};
  const NodeId before = s.add_group();
  s.add_image(before, box, made);
  const std::string drawn = screenshot_bytes(drawing, path);
  // Read again, it would be of another colour.
  one_colour_picture(engine_, "kept.png", {0.8, 0.2, 0.6, 1});
  s.remove(before);
  s.add_image(s.add_group(), box, made);
  EXPECT_TRUE(screenshot_bytes(drawing, path) == drawn);
  EXPECT_EQ(drawing.picture_bytes(), size_t{720} * 1280 * 4);
}

// A rectangle in a group inside a group is drawn where a rectangle alone
// at the sum of the offsets is.
TEST_F(EngineRender, AGroupInsideAGroupIsDrawnAtTheSumOfTheirOffsets) {
  Stage& s = stage();
  std::string error;
  auto shot = [&] {
    const std::string path = folder_ + "/shot.png";
    EXPECT_TRUE(engine_.screenshot(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  NodeId flat = s.add_group();
  s.add_rect(flat, {250, 420, 120, 80}, Fill{{0.9, 0.1, 0.1, 1}, {}});
  const std::string alone = shot();
  s.remove(flat);
  NodeId outer = s.add_group(), inner = s.add_group();
  s.add_rect(inner, {100, 100, 120, 80}, Fill{{0.9, 0.1, 0.1, 1}, {}});
  s.move_into(inner, outer);
  s.set_position(outer, {100, 300});
  s.set_position(inner, {50, 20});
  EXPECT_EQ(shot(), alone);
}

// A packaged picture drawn no larger than a smaller copy of it beside it is
// drawn from that copy, decoded ahead or not; drawn larger, from itself.
TEST_F(EngineRender, APackagedPictureIsDrawnFromTheSmallestCopyThatCoversIt) {
  Stage& s = stage();
  std::string error;
  ASSERT_TRUE(engine_.documents().make_folder("img"));
  const std::string docs = engine_.documents().folder() + "/img/";
  auto make = [&](Colour colour, const std::string& path) {
    NodeId g = s.add_group();
    s.add_rect(g, {s.width() / 2, s.height() / 2, s.width(), s.height()}, Fill{colour, {}});
    ASSERT_TRUE(engine_.screenshot(path, error)) << error;
    s.remove(g);
  };
  make({0.9, 0.1, 0.1, 1}, docs + "red.png");
  make({0.1, 0.2, 0.9, 1}, docs + "blue.png");
  const std::string res = folder_ + "/res/img/";
  std::filesystem::create_directories(res);
  std::filesystem::copy_file(docs + "red.png", res + "p.png");
  std::filesystem::copy_file(docs + "blue.png", res + "p.720x1280.png");
  std::filesystem::copy_file(docs + "red.png", res + "q.png");
  std::filesystem::copy_file(docs + "blue.png", res + "q.720x1280.png");

  EngineOptions options = EngineOptions::for_tests(folder_ + "/docs");
  options.resources = {folder_ + "/res"};
  options.prefetch = {{{Folder::Resources, "img/q.png"}, 720}};
  Engine sized(options);
  auto shot = [&](Engine& e, const Picture& picture, Box box) {
    NodeId g = e.stage().add_group();
    e.stage().add_image(g, box, picture);
    const std::string path = folder_ + "/shot.png";
    EXPECT_TRUE(e.screenshot(path, error)) << error;
    e.stage().remove(g);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const Picture red{Folder::Documents, "img/red.png"}, blue{Folder::Documents, "img/blue.png"};
  for (const Box box : {Box{360, 640, 720, 1280}, Box{360, 640, 300, 500}})
    for (const char* path : {"img/q.png", "img/p.png"})
      EXPECT_EQ(shot(sized, {Folder::Resources, path}, box), shot(engine_, blue, box))
          << path << " at " << box.w << "x" << box.h;
  const Box larger{360, 640, 721, 1280};
  EXPECT_EQ(shot(sized, {Folder::Resources, "img/p.png"}, larger), shot(engine_, red, larger));
}

// A picture decoded ahead of its frame, and scaled ahead to the size the
// frame draws it at, is drawn as one decoded at it; one that did not decode
// then is read again at its frame.
TEST_F(EngineRender, PicturesDecodedAheadAreDrawnAsAnyOther) {
  Stage& s = stage();
  std::string error;
  NodeId maker = s.add_group();
  s.add_rect(maker, {180, 640, 360, 1280}, Fill{{0.9, 0.1, 0.1, 1}, {}});
  // Edges that smooth, so that a copy scaled ahead would show another filter.
  s.add_rounded(maker, {400, 300, 333, 517}, 60, Fill{{0.1, 0.8, 0.3, 1}, {}}, 7, {1, 1, 0, 1});
  ASSERT_TRUE(engine_.documents().make_folder("img"));
  const std::string made = engine_.documents().folder() + "/img/made.png";
  ASSERT_TRUE(engine_.screenshot(made, error)) << error;
  s.remove(maker);
  std::filesystem::copy_file(made, engine_.documents().folder() + "/img/same.png");
  ASSERT_TRUE(engine_.documents().write("img/later.png", "not yet a picture"));
  const Picture ahead{Folder::Documents, "img/made.png"}, later{Folder::Documents, "img/later.png"};
  engine_.prefetch_pictures({{ahead}, {later}, {{Folder::Resources, "img/none.png"}}});

  auto shot_of = [&](const Picture& picture) {
    NodeId g = s.add_group();
    s.add_image(g, {360, 640, 500, 700}, picture);
    const std::string path = folder_ + "/" + picture.path.substr(4);
    EXPECT_TRUE(engine_.screenshot(path, error)) << error;
    s.remove(g);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string prefetched = shot_of(ahead);
  EXPECT_EQ(prefetched, shot_of({Folder::Documents, "img/same.png"}));

  std::filesystem::copy_file(made, engine_.documents().folder() + "/img/later.png",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(engine_.picture_decodes(later));
  EXPECT_EQ(shot_of(later), prefetched);
}

// A picture whose every pixel is opaque covers like a rectangle of a colour.
TEST_F(EngineRender, AnOpaquePictureHidesWhatLiesUnderIt) {
  Stage& s = stage();
  std::string error;
  const Picture red = one_colour_picture(engine_, "red.png", {0.9, 0.1, 0.1, 1});
  const Picture green = one_colour_picture(engine_, "green.png", {0.1, 0.7, 0.2, 1});
  const std::string shot = folder_ + "/shot.png";

  s.add_image(s.add_group(), {360, 640, 300, 300}, green);
  NodeId cover = s.add_image(s.add_group(), {360, 640, 400, 400}, red);
  ASSERT_TRUE(engine_.screenshot(shot, error)) << error;
  const size_t cover_only = engine_.picture_bytes();
  EXPECT_GT(cover_only, 0u);

  s.set_alpha(cover, 0.5);
  ASSERT_TRUE(engine_.screenshot(shot, error)) << error;
  EXPECT_GT(engine_.picture_bytes(), cover_only) << "a see-through picture shows what lies under it";
}

// A scene of every kind of node, the same on any stage, and the changes
// made to it in turn: the group, a text, a see-through picture, a turned
// rounded rectangle, a text under a cover, a sprite, a see-through picture
// partly under a panel whose opaque middle covers, the panel, the cover,
// and at the edges a text and a rectangle partly off the screen at places
// between pixels, a line thinner than a pixel and a masked rectangle.
class EngineScene : public EngineTest {
 protected:
  enum { kGroup, kText, kImage, kRounded, kCovered, kSprite, kUnder, kPanel, kCover };
  using Ids = const std::vector<NodeId>&;
  struct Change {
    const char* what;
    std::function<void(Stage&, Ids)> on;
  };

  EngineScene() {
    red_ = one_colour_picture(engine_, "red.png", {0.9, 0.1, 0.1, 1});
    // A sheet of stripes with a text across, so that a scaled frame shows
    // where it is cut.
    NodeId maker = stage().add_group();
    for (int i = 0; i < 18; ++i)
      stage().add_rect(maker, {20.0 + 40 * i, 640, 40, 1280},
                       Fill{{0.05 * i, 0.3, 0.9 - 0.05 * i, 1}, {}});
    TextStyle large;
    large.size = 90;
    stage().add_text(maker, {360, 640}, "Szczebrzeszyn", large);
    std::string error;
    EXPECT_TRUE(engine_.screenshot(engine_.documents().folder() + "/img/sheet.png", error))
        << error;
    stage().remove(maker);
  }

  std::vector<NodeId> build(Stage& s) {
    s.background(Fill{{0.9, 0.9, 0.8, 1}, {}});
    NodeId g = s.add_group();
    TextStyle style;
    style.size = 40;
    std::vector<NodeId> ids{
        g,
        s.add_text(g, {200, 200}, "60", style),
        s.add_image(g, {500, 300, 200, 150}, red_),
        s.add_rounded(g, {360, 500, 300, 100}, 20, Fill{{0.2, 0.6, 0.3, 1}, {}}, 6, kBlack),
        s.add_text(g, {360, 900}, "Pod spodem", style),
        s.add_sprite(g, {600, 1100, 100, 50},
                     SpriteSheet{sheet_, 2, 1, 2, 1, 1000, 0, SpriteDirection::Forward, false}),
        s.add_image(g, {360, 680, 600, 180}, sheet_),
        s.add_rounded(g, {360, 700, 300, 120}, 30, Fill{{0.9, 0.8, 0.2, 1}, {}}, 4, kBlack),
        s.add_rect(s.add_group(), {360, 900, 500, 200}, Fill{{0.3, 0.3, 0.9, 1}, {}})};
    s.set_rotation(ids[kRounded], 10);
    s.set_alpha(ids[kImage], 0.7);
    s.set_alpha(ids[kUnder], 0.8);
    s.add_text(g, {20.5, 10.25}, "Łeba", style);
    s.add_rect(g, {10.3, 400.6, 41.7, 30.2}, Fill{{0.6, 0.1, 0.5, 1}, {}});
    s.add_rect(g, {100.7, 1000.5, 0.4, 30}, Fill{{0.1, 0.1, 0.1, 1}, {}});
    NodeId masked = s.add_rect(g, {360, 1200, 600, 40}, Fill{{0, 0.8, 0, 1}, {}});
    s.set_mask(masked, Mask{sheet_, 600.0 / 720, 40.0 / 1280, 0, 0});
    return ids;
  }

  static const std::vector<Change>& changes() {
    static const std::vector<Change> list{
        {"nothing", [](Stage&, Ids) {}},
        {"a text of the same size", [](Stage& s, Ids n) { s.set_text(n[kText], "59"); }},
        {"a moved node leaves its old place clean",
         [](Stage& s, Ids n) { s.set_position(n[kImage], {400, 700}); }},
        {"a node moves under part of a sprite",
         [](Stage& s, Ids n) { s.set_position(n[kImage], {520, 1050}); }},
        {"a change under a cover",
         [](Stage& s, Ids n) { s.set_text(n[kCovered], "Nadal pod spodem"); }},
        {"the cover turns see-through", [](Stage& s, Ids n) { s.set_alpha(n[kCover], 0.5); }},
        {"a change partly under a panel", [](Stage& s, Ids n) { s.set_alpha(n[kUnder], 0.6); }},
        {"the panel moves by part of a pixel",
         [](Stage& s, Ids n) { s.set_position(n[kPanel], {360.5, 700.25}); }},
        {"the panel moves away", [](Stage& s, Ids n) { s.set_position(n[kPanel], {360, 560}); }},
        {"the panel turns clear", [](Stage& s, Ids n) { s.set_alpha(n[kPanel], 0); }},
        {"a change under the clear panel", [](Stage& s, Ids n) { s.set_alpha(n[kUnder], 0.7); }},
        {"a node is hidden", [](Stage& s, Ids n) { s.set_visible(n[kRounded], false); }},
        {"a node is shown again, scaled",
         [](Stage& s, Ids n) {
           s.set_visible(n[kRounded], true);
           s.set_scale(n[kRounded], 1.5, 1.5);
         }},
        {"nodes change order", [](Stage& s, Ids n) { s.to_back(n[kImage]); }},
        {"a node is removed", [](Stage& s, Ids n) { s.remove(n[kText]); }},
        {"the group moves", [](Stage& s, Ids n) { s.set_position(n[kGroup], {-30, 40}); }},
        {"the group moves by part of a pixel",
         [](Stage& s, Ids n) { s.set_position(n[kGroup], {-29.5, 40.5}); }},
    };
    return list;
  }

  Picture red_;
  const Picture sheet_{Folder::Documents, "img/sheet.png"};
};

// The offscreen output keeps its picture and draws anew only where a frame
// differs from the one before; its screenshots must match those drawn whole
// by a fresh painter, change after change.
TEST_F(EngineScene, AFrameDrawnInPartMatchesOneDrawnWhole) {
  Engine kept(offscreen(engine_.documents().folder()));
  const std::vector<NodeId> whole_ids = build(stage()), kept_ids = build(kept.stage());
  std::string error;
  auto shot = [&](Engine& e, const std::string& name) {
    const std::string path = folder_ + "/" + name;
    EXPECT_TRUE(e.screenshot(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  auto same = [&](const std::string& what) {
    kept.draw();
    EXPECT_TRUE(shot(kept, "kept.png") == shot(engine_, "whole.png")) << what;
  };
  same("the first frame");
  for (const Change& c : changes()) {
    c.on(stage(), whole_ids);
    c.on(kept.stage(), kept_ids);
    same(c.what);
  }
  ASSERT_TRUE(engine_.advance(500));
  ASSERT_TRUE(kept.advance(500));
  same("a sprite's next frame");
}

// A surface the software renderer draws into.
struct Surface {
  SDL_Surface* pixels;
  SDL_Renderer* renderer;
  Surface(int w, int h)
      : pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(pixels)) {}
  ~Surface() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(pixels);
  }
  bool operator==(const Surface& o) const {
    return std::memcmp(pixels->pixels, o.pixels->pixels,
                       static_cast<size_t>(pixels->pitch) * pixels->h) == 0;
  }
};

// Where the painter blends and fills into the surface itself, every frame
// has the bytes the renderer's own blends and fills give, drawn whole or in
// part.
TEST_F(EngineScene, PixelsWrittenByThePainterMatchTheRenderers) {
  const std::vector<NodeId> ids = build(stage());
  ImageCache images;
  const PaintSources sources{engine_.fonts(), engine_.resources(), engine_.documents(), images};
  const int w = static_cast<int>(stage().width()), h = static_cast<int>(stage().height());
  Surface own(w, h), renderers(w, h);
  ASSERT_TRUE(own.renderer && renderers.renderer) << SDL_GetError();
  Painter direct(own.renderer, sources, own.pixels), through(renderers.renderer, sources);
  auto same = [&](const std::string& what) {
    direct.paint(stage());
    through.paint(stage());
    SDL_RenderFlush(own.renderer);
    SDL_RenderFlush(renderers.renderer);
    EXPECT_TRUE(own == renderers) << what;
  };
  same("the first frame");
  for (const Change& c : changes()) {
    c.on(stage(), ids);
    same(c.what);
  }
}

}  // namespace
}  // namespace gq::engine
