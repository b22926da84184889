#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/core/transform.h"
#include "platform/render/painter.h"

namespace platform {

namespace {

Vec2 alignOf(TextAlign a) {
  int i = static_cast<int>(a);
  return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};  // y down: Upper is 0
}

}  // namespace

TextStyle Text::style(float pixelScale, float alpha) const {
  TextStyle s;
  s.pixelSize = fontSize * pixelScale;
  s.color = drawColor();
  s.color.a *= alpha;
  s.bold = bold;
  Vec2 al = alignOf(alignment);
  s.alignX = al.x;
  s.alignY = al.y;
  s.wrap = wrap;
  s.outlineColor = outlineColor;
  s.outlineColor.a *= alpha * tint_.a;
  s.outlineWidth = outlineColor.a > 0 ? outlineWidth * pixelScale : 0;
  return s;
}

float Text::fitPixelSize(Painter& painter, const Rect& r, const TextStyle& st) const {
  float maxPx = st.pixelSize;
  float minPx = std::min(maxPx, minFontSize * (fontSize > 0 ? st.pixelSize / fontSize : 1));
  std::size_t hash = std::hash<std::string_view>{}(text);
  if (fitHash_ == hash && fitW_ == r.w && fitH_ == r.h && fitMax_ == maxPx && fitMin_ == minPx) return fitResult_;
  fitHash_ = hash;
  fitW_ = r.w;
  fitH_ = r.h;
  fitMax_ = maxPx;
  fitMin_ = minPx;

  TextStyle probe = st;
  TextStyle oneLine = st;
  oneLine.wrap = false;
  // A size fits when the wrapped text fits the rect and no word had to be broken to get there: a
  // long word (German, Russian) shrinks the text rather than splitting across lines.
  auto fits = [&](float px) {
    probe.pixelSize = px;
    Vec2 m = painter.measureText(text, probe, r.w);
    if (m.x > r.w + 0.5f || m.y > r.h + 0.5f) return false;
    if (!probe.wrap) return true;
    oneLine.pixelSize = px;
    const std::string_view all = text;
    std::size_t begin = 0;
    while (begin < all.size()) {
      std::size_t end = all.find_first_of(" \n", begin);
      if (end == std::string_view::npos) end = all.size();
      if (end > begin && painter.measureText(all.substr(begin, end - begin), oneLine, 0).x > r.w + 0.5f) return false;
      begin = end + 1;
    }
    return true;
  };
  if (fits(maxPx)) return fitResult_ = maxPx;
  // Whole pixel sizes: fonts rasterise at whole sizes anyway, and it bounds the search to a few probes.
  int lo = static_cast<int>(std::floor(minPx)), hi = static_cast<int>(std::floor(maxPx));
  if (lo < 1) lo = 1;
  if (hi <= lo) return fitResult_ = minPx;
  bool loFits = false;  // lo is known to fit
  // A text's size on screen goes with its pixel size (its area with the square of it, once it
  // wraps), so the full size's measure says about where the answer is: the search begins there,
  // one probe below and one above. Every probe is a size of the font made ready (each glyph's
  // metrics), so two near the answer instead of a search from the whole range's middle is most of
  // the cost of fitting a label that has never been drawn.
  {
    probe.pixelSize = maxPx;
    const Vec2 full = painter.measureText(text, probe, r.w);
    double k = 1;
    if (full.x > 0 && full.y > 0) {
      const double area = (static_cast<double>(r.w) * r.h) / (static_cast<double>(full.x) * full.y);
      k = std::min(
          {probe.wrap ? std::sqrt(area) : 1.0, static_cast<double>(r.w) / full.x, static_cast<double>(r.h) / full.y});
    }
    const int guess = std::clamp(static_cast<int>(std::floor(maxPx * k)), lo, hi - 1);
    if (guess > lo) {
      if (fits(static_cast<float>(guess))) {
        lo = guess;
        loFits = true;
        if (guess + 1 < hi && !fits(static_cast<float>(guess + 1))) hi = guess + 1;
      } else {
        hi = guess;
      }
    }
  }
  if (!loFits && !fits(static_cast<float>(lo))) return fitResult_ = minPx;
  while (hi - lo > 1) {  // lo fits, hi does not
    int mid = (lo + hi) / 2;
    if (fits(static_cast<float>(mid)))
      lo = mid;
    else
      hi = mid;
  }
  return fitResult_ = static_cast<float>(lo);
}

void Text::draw(Painter& painter, const UiDrawArgs& args) const {
  if (text.empty()) return;
  float stretch = 1;
  Rect atRest = args.screen;  // its size is what a fit needs
  if (scaleAsPicture) {
    const float own = std::fabs(transform().localScale.y);
    if (own > 1e-3f && own != 1) {
      stretch = own;
      atRest.w /= own;
      atRest.h /= own;
    }
  }
  TextStyle st = style(args.pixelScale / stretch, args.alpha);
  if (st.color.a <= 0 && st.outlineColor.a <= 0) return;
  if (bestFit) st.pixelSize = fitPixelSize(painter, atRest, st);
  drawnSize_ = st.pixelSize * stretch;
  if (st.pixelSize < 1) return;
  st.scale = stretch;
  painter.drawText(text, args.screen, st);
}

}  // namespace platform
