// Turns an SVG file into straight (not premultiplied) ARGB pixels at a chosen size, ready for an
// SDL texture. cairo hands out premultiplied pixels; SDL's blend mode expects straight alpha and
// the software renderer has no premultiplied blend, so the colours are divided back here. Fully
// transparent pixels take the colour of their visible neighbours so that filtering at an edge
// fades the shape's own colour out instead of mixing in black.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB per pixel (SDL_PIXELFORMAT_ARGB8888), row by row
  bool ok() const { return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height; }
};

// The longest side of a picture made here, in pixels. A larger request (a size computed from a
// file's absurd declared size) is made at this size with its shape kept, rather than asking cairo
// for gigabytes; callers read the size they got from the image.
constexpr int kMaxRasterSide = 4096;

// A picture's size as made here: at least 1 x 1, the shape kept within kMaxRasterSide.
void fitRasterSize(int& width, int& height);

// Renders the whole document scaled into width x height (within kMaxRasterSide). On failure
// returns an empty image and sets `error`.
RasterImage rasteriseSvgFile(const std::string& path, int width, int height, std::string* error = nullptr);
RasterImage rasteriseSvgData(const std::string& svg, int width, int height, std::string* error = nullptr);

// The same straight into width x height pixels of a caller's buffer (a size fitRasterSize keeps),
// rows strideWords apart and zero on entry, so that a picture with a ring round it (an atlas cell)
// costs no second copy. False and `error` on failure; the pixels are then undefined.
bool rasteriseSvgFileInto(const std::string& path, int width, int height, std::uint32_t* pixels, int strideWords,
                          std::string* error = nullptr);

// The missing-sprite picture: magenta with a dark border and a cross, impossible to overlook.
RasterImage placeholderImage(int width, int height);

// cairo's premultiplied ARGB32 to straight alpha, in place, then the edge colour bleed (in place too).
void unpremultiply(std::uint32_t* pixels, int width, int height, int strideWords);
void bleedEdges(std::uint32_t* pixels, int width, int height, int strideWords);

}  // namespace platform
