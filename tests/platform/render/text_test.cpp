#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/render/painter.h"
#include "platform/render/text_renderer.h"
#include "render_test_support.h"
#include "tests/support/case_name.h"

namespace platform {
namespace {

using test::RenderWorld;

// The words of a text, in order, whatever the line breaks.
std::vector<std::string> words(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    for (std::string w; in >> w;) out.push_back(w);
  }
  return out;
}

bool validUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

struct WrapCase {
  const char* text;
  int pixelSize;
  int width;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, LinesFitTheWidthAndKeepEveryWord) {
  const WrapCase& c = GetParam();
  Log log;
  log.echoToStderr = false;
  TextRenderer text(log);
  TextLayout l = text.layout(c.text, c.pixelSize, true, c.width);
  TextLayout single = text.layout(c.text, c.pixelSize, true, 0);
  ASSERT_EQ(single.lines.size(), 1u);
  ASSERT_GT(single.width, c.width);  // the case really needs wrapping
  EXPECT_GT(l.lines.size(), 1u);
  // Greedy wrapping never needs more lines than the whole width divided by the box, plus one per
  // break that wastes at most a word.
  EXPECT_LE(l.lines.size(), static_cast<std::size_t>(single.width / c.width) * 2 + 1);
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    EXPECT_LE(l.lineWidths[i], c.width) << l.lines[i];
    EXPECT_TRUE(validUtf8(l.lines[i])) << l.lines[i];
    EXPECT_FALSE(l.lines[i].empty());
  }
  EXPECT_EQ(words(l.lines), words({c.text}));
  EXPECT_EQ(l.height(), l.lineHeight * static_cast<int>(l.lines.size()));
  EXPECT_LE(l.width, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextWrap,
    ::testing::Values(WrapCase{"Die Straße ist nass, fahr vorsichtig und achte auf die Größe der Lastwagen vor dir", 24,
                               220},
                      WrapCase{"Привет, водитель! Дорога длинная, полиция близко, а бензин на исходе", 24, 200},
                      WrapCase{"Élan, façade, naïve crème brûlée", 30, 150},
                      WrapCase{"Short words and some more of them", 20, 90}),
    [](const ::testing::TestParamInfo<WrapCase>& info) {
      return lanefire::testing::caseName(info.index, info.param.text);
    });

TEST(TextLayout, NewlinesBreakAndOverlongWordsSplitBetweenLetters) {
  Log log;
  log.echoToStderr = false;
  TextRenderer text(log);
  TextLayout l = text.layout("Größe\n\nStraße", 24, false, 0);
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[1], "");
  EXPECT_EQ(l.lines[2], "Straße");

  // A word wider than the box breaks between characters, never inside one.
  TextLayout w = text.layout("ДОСТОПРИМЕЧАТЕЛЬНОСТЬ", 24, true, 60);
  EXPECT_GT(w.lines.size(), 2u);
  std::string joined;
  for (const std::string& line : w.lines) {
    EXPECT_TRUE(validUtf8(line)) << line;
    joined += line;
  }
  EXPECT_EQ(joined, "ДОСТОПРИМЕЧАТЕЛЬНОСТЬ");
}

TEST(TextDrawing, UnchangedTextsAreNotRasterisedAgain) {
  RenderWorld w(300, 300);
  w.makeCamera(1, Color::black());
  int frame = 0;
  w.render->addScreenPass(0, [&](Painter& p) {
    for (int i = 0; i < 50; ++i) {
      TextStyle s;
      s.pixelSize = 14;
      // Colours change every frame: a tint, not a new picture.
      s.color = Color::rgb255(255, (i * 5 + frame * 30) % 256, 0);
      p.drawText("Label " + std::to_string(i), {0, static_cast<float>(i * 6), 300, 20}, s);
    }
  });
  w.draw();
  RenderSystem::Stats first = w.render->stats();
  EXPECT_EQ(first.drawCalls, 50);
  std::int64_t before = w.render->textRasterisations();
  frame = 1;
  w.draw();
  frame = 2;
  w.draw();
  EXPECT_EQ(w.render->textRasterisations(), before);
  // Fifty labels share sixteen characters ("Label " and the digits): one picture each.
  EXPECT_GT(before, 0);
  EXPECT_LE(before, 16);
}

TEST(TextDrawing, AlignsInsideItsRectAndMeasuresWhatItDraws) {
  RenderWorld w(200, 100);
  w.makeCamera(1, Color::black());
  TextStyle style;
  style.pixelSize = 20;
  style.alignX = 1;  // right
  style.alignY = 0;  // top
  Vec2 size{};
  w.render->addScreenPass(0, [&](Painter& p) {
    size = p.measureText("Größe", style, 200);
    p.drawText("Größe", {0, 0, 200, 100}, style);
  });
  w.draw();
  ASSERT_GT(size.x, 20);
  EXPECT_GT(size.y, 20);
  // Ink only within the measured block at the top right.
  int minX = 1000, maxX = -1, maxY = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (w.pixel(x, y) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
  EXPECT_GE(minX, 200 - size.x - 1);
  EXPECT_GE(maxX, 190);
  EXPECT_LE(maxY, size.y);
}

TEST(TextDrawing, OutlineSurroundsTheFill) {
  RenderWorld w(120, 60);
  w.makeCamera(1, Color::black());
  TextStyle style;
  style.pixelSize = 32;
  style.color = Color::rgb255(255, 255, 255);
  style.outlineColor = Color::rgb255(255, 0, 0);
  style.outlineWidth = 3;
  w.render->addScreenPass(0, [&](Painter& p) { p.drawText("I", {0, 0, 120, 60}, style); });
  w.draw();
  // Across the middle row: black, red outline, white stem, red outline, black.
  std::string seen;
  for (int x = 0; x < 120; ++x) {
    std::uint32_t c = w.pixel(x, 30);
    char k = c == 0xFFFFFFu ? 'W' : (test::red(c) > 200 && test::green(c) < 60) ? 'R' : c == 0 ? '.' : '~';
    if (k != '~' && (seen.empty() || seen.back() != k)) seen += k;
  }
  EXPECT_EQ(seen, ".RWR.");
}

// Only a few fonts stay open, whatever the number of sizes: a face closed to make room, asked
// later for glyphs it has not made, opens again and draws and measures them exactly as a face
// that was never closed.
TEST(TextDrawing, AFaceClosedForRoomDrawsItsNewGlyphsAsBefore) {
  auto drawn = [](bool crowded) {
    RenderWorld w(300, 80);
    w.makeCamera(1, Color::black());
    std::string text = "AB";
    int size = 24;
    Vec2 measured{};
    w.render->addScreenPass(0, [&](Painter& p) {
      TextStyle s;
      s.pixelSize = static_cast<float>(size);
      s.outlineWidth = size == 24 ? 2 : 0;
      s.outlineColor = Color::rgb255(255, 0, 0);
      measured = p.measureText(text, s, 300);
      p.drawText(text, {0, 0, 300, 80}, s);
    });
    if (crowded) {
      w.draw();
      for (size = 10; size < 10 + 2 * TextRenderer::kOpenFaces; ++size) w.draw();
      size = 24;
    }
    text = "ABwxyz Жж";
    w.draw();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 300; ++x) pixels.push_back(w.pixel(x, y));
    return std::make_pair(measured, pixels);
  };
  const auto fresh = drawn(false), again = drawn(true);
  EXPECT_EQ(again.first.x, fresh.first.x);
  EXPECT_EQ(again.first.y, fresh.first.y);
  EXPECT_TRUE(again.second == fresh.second) << "the same pixels";
  EXPECT_GT(std::count_if(fresh.second.begin(), fresh.second.end(), [](std::uint32_t c) { return c != 0; }), 200);
}

TEST(TextDrawing, AFullGlyphAtlasStartsOverAndKeepsDrawing) {
  RenderWorld w(400, 200);
  w.makeCamera(1, Color::black());
  int size = 20;
  w.render->addScreenPass(0, [&](Painter& p) {
    TextStyle s;
    s.pixelSize = static_cast<float>(size);
    s.outlineWidth = 2;
    s.outlineColor = Color::rgb255(255, 0, 0);
    p.drawText("ÆBCDEFGHIJKLMNOPQRSTUVWXYZ Привет", {0, 0, 400, 200}, s);
  });
  // Each size is a new set of glyph pictures; large ones fill every atlas page many times over.
  for (size = 20; size < 200; size += 3) w.draw();
  // The text drawn after the pages started over is whole: ink across the left half of the box.
  size = 40;
  w.draw();
  int inkColumns = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y)
      if (w.pixel(x, y) != 0) {
        ++inkColumns;
        break;
      }
  EXPECT_GT(inkColumns, 150);
}

// A frame past its share for glyphs leaves a text that needs new ones for a later frame, and
// draws every text whose glyphs were made before, outlines included.
TEST(TextDrawing, ATextWhoseGlyphsCanWaitIsLeftForALaterFrame) {
  RenderWorld w(200, 100);
  SDL_Renderer* r = w.render->sdlRenderer();
  TextRenderer text(w.log);
  const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  const auto later = std::chrono::steady_clock::now() + std::chrono::hours(1);
  TextKey plain{.pixelSize = 20};
  TextKey outlined{.pixelSize = 20, .outline = 2};

  EXPECT_EQ(text.prepare(r, "Hello", plain, past).fillCount, 0);
  EXPECT_EQ(text.rasterised(), 0);
  EXPECT_EQ(text.prepare(r, "Hello", plain, later).fillCount, 5);  // time left: made
  const std::int64_t made = text.rasterised();
  EXPECT_GT(made, 0);
  // Made before: drawn whole however late, a shorter text of the same glyphs too.
  EXPECT_EQ(text.prepare(r, "Hello", plain, past).fillCount, 5);
  EXPECT_EQ(text.prepare(r, "Hell", plain, past).fillCount, 4);
  // Its outline is glyphs of their own, not made yet; a letter never seen either.
  EXPECT_EQ(text.prepare(r, "Hello", outlined, past).outlineCount, 0);
  EXPECT_EQ(text.prepare(r, "Help", plain, past).fillCount, 0);
  EXPECT_EQ(text.rasterised(), made);
  EXPECT_EQ(text.putOff(), 3);
  // Without a share every text is made when asked.
  EXPECT_EQ(text.prepare(r, "Help", plain).fillCount, 4);
}

}  // namespace
}  // namespace platform
