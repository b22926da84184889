// Packing pictures of many sizes into an atlas page, bottom-left on a skyline: the page's filled
// outline is kept as a row of flat steps, and each picture goes where it rests lowest (leftmost
// among equals). Unlike shelves, a short picture can sit on top of a tall one's neighbour, so a
// page of sprites of every height fills to most of its area whatever order they come in.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

namespace platform {

class SkylinePacker {
 public:
  // `steps`: room kept for that many steps, so packing a page allocates nothing until it is busy.
  SkylinePacker(int width, int height, std::size_t steps = 64) : width_(width), height_(height) {
    sky_.reserve(steps);
    sky_.push_back({0, 0, width});
  }

  // A place for a w x h picture, or false if the page has none.
  bool place(int w, int h, int* x, int* y) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
    std::size_t best = sky_.size();
    int bestTop = INT_MAX;
    for (std::size_t i = 0; i < sky_.size() && sky_[i].x + w <= width_; ++i) {
      // The steps cover the page's width without gaps, so the span from step i is always there.
      int top = 0;
      for (std::size_t j = i; j < sky_.size() && sky_[j].x < sky_[i].x + w; ++j) top = std::max(top, sky_[j].y);
      if (top + h <= height_ && top < bestTop) best = i, bestTop = top;
    }
    if (best == sky_.size()) return false;
    *x = sky_[best].x;
    *y = bestTop;
    raise(best, w, bestTop + h);
    return true;
  }

 private:
  struct Step {
    int x, y, width;  // y: the filled height over [x, x + width)
  };

  // The span of width w from step i becomes one step at height top.
  void raise(std::size_t i, int w, int top) {
    const int x = sky_[i].x, end = x + w;
    std::size_t j = i;
    while (j < sky_.size() && sky_[j].x + sky_[j].width <= end) ++j;
    // Step j (if any) is cut by the new one's right edge, or begins at it.
    if (j < sky_.size() && sky_[j].x < end) {
      sky_[j].width -= end - sky_[j].x;
      sky_[j].x = end;
    }
    sky_.erase(sky_.begin() + static_cast<std::ptrdiff_t>(i), sky_.begin() + static_cast<std::ptrdiff_t>(j));
    sky_.insert(sky_.begin() + static_cast<std::ptrdiff_t>(i), Step{x, top, w});
    // Neighbours at the same height are one step.
    if (i + 1 < sky_.size() && sky_[i + 1].y == top) {
      sky_[i].width += sky_[i + 1].width;
      sky_.erase(sky_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    if (i > 0 && sky_[i - 1].y == top) {
      sky_[i - 1].width += sky_[i].width;
      sky_.erase(sky_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  int width_, height_;
  std::vector<Step> sky_;
};

}  // namespace platform
