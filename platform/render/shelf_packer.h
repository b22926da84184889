// Packing pictures into an atlas page on shelves: pictures go left to right along a shelf, shelves
// stack down the page. Glyphs, which come in few heights, are packed so; sprites on a skyline.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class ShelfPacker {
 public:
  // `shelves`: room kept for that many shelves, so packing a page that is filling up allocates nothing.
  ShelfPacker(int width, int height, std::size_t shelves = 0) : width_(width), height_(height) {
    shelves_.reserve(shelves);
  }

  // A place for a w x h picture, or false if the page has none. A shelf takes a picture only when
  // it is at least fillNum/fillDen of the shelf's height, so short pictures do not waste tall shelves.
  bool place(int w, int h, int fillNum, int fillDen, int* x, int* y) {
    if (w > width_) return false;
    for (Shelf& s : shelves_)
      if (h <= s.height && h * fillDen >= s.height * fillNum && s.x + w <= width_) {
        *x = s.x, *y = s.y;
        s.x += w;
        return true;
      }
    if (usedHeight_ + h > height_) return false;
    shelves_.push_back({usedHeight_, h, w});
    *x = 0, *y = usedHeight_;
    usedHeight_ += h;
    return true;
  }

 private:
  struct Shelf {
    int y, height, x;  // x: where the next picture on the shelf goes
  };
  int width_, height_;
  int usedHeight_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace platform
