#include "platform/render/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Draws the document stretched over width x height pixels of `pixels` (rows strideWords apart,
// zero on entry), then turns them to straight alpha with the edge colour bled out.
bool renderHandle(RsvgHandle* handle, int width, int height, std::uint32_t* pixels, int strideWords,
                  std::string* error) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                 CAIRO_FORMAT_ARGB32, width, height, strideWords * 4);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cairo could not make a " + std::to_string(width) + "x" + std::to_string(height) + " surface";
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  // The document is stretched to fill the picture exactly: a picture's size is whole pixels, the
  // sprite's rarely is, and fitting with the aspect kept would leave a half-covered row at an edge
  // that shows as a seam between road pieces.
  double dw = 0, dh = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &dw, &dh) || dw <= 0 || dh <= 0) {
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw{}, lh{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    dw = hasViewBox ? vb.width : width;
    dh = hasViewBox ? vb.height : height;
  }
  if (dw <= 0 || dh <= 0) {
    dw = width;
    dh = height;
  }
  cairo_scale(cr, width / dw, height / dh);
  RsvgRectangle viewport{0, 0, dw, dh};
  GError* err = nullptr;
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  if (!drawn) {
    if (error) *error = err ? err->message : "librsvg could not draw it";
    if (err) g_error_free(err);
    return false;
  }
  unpremultiply(pixels, width, height, strideWords);
  bleedEdges(pixels, width, height, strideWords);
  return true;
}

}  // namespace

void unpremultiply(std::uint32_t* pixels, int width, int height, int strideWords) {
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * strideWords;
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = row[x];
      std::uint32_t a = p >> 24;
      if (a == 255) continue;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
      std::uint32_t r = un((p >> 16) & 0xFF), g = un((p >> 8) & 0xFF), b = un(p & 0xFF);
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

void bleedEdges(std::uint32_t* pixels, int width, int height, int strideWords) {
  // One pass is enough: filtering reaches only one texel beyond a visible one. It can work in place:
  // a texel it colours stays fully transparent, and only visible neighbours are read.
  auto at = [&](int x, int y) -> std::uint32_t& { return pixels[static_cast<std::ptrdiff_t>(y) * strideWords + x]; };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (at(x, y) >> 24) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          std::uint32_t q = at(nx, ny);
          if (!(q >> 24)) continue;
          r += (q >> 16) & 0xFF;
          g += (q >> 8) & 0xFF;
          b += q & 0xFF;
          ++n;
        }
      if (n) at(x, y) = ((r / n) << 16) | ((g / n) << 8) | (b / n);  // alpha stays 0
    }
}

void fitRasterSize(int& width, int& height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (const int longest = std::max(width, height); longest > kMaxRasterSide) {
    const double k = static_cast<double>(kMaxRasterSide) / longest;
    width = std::clamp(static_cast<int>(width * k), 1, kMaxRasterSide);
    height = std::clamp(static_cast<int>(height * k), 1, kMaxRasterSide);
  }
}

namespace {
// A handle librsvg has just opened, or null with the reason it could not in `error`.
RsvgHandle* opened(RsvgHandle* handle, GError* err, std::string* error) {
  if (!handle && error) *error = err ? err->message : "librsvg could not read it";
  if (err) g_error_free(err);
  return handle;
}

RsvgHandle* openFile(const std::string& path, std::string* error) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &err);
  return opened(handle, err, error);
}

RasterImage renderToImage(RsvgHandle* handle, int width, int height, std::string* error) {
  if (!handle) return {};
  fitRasterSize(width, height);
  RasterImage img;
  img.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  const bool drawn = renderHandle(handle, width, height, img.pixels.data(), width, error);
  g_object_unref(handle);
  if (!drawn) return {};
  img.width = width;
  img.height = height;
  return img;
}
}  // namespace

bool rasteriseSvgFileInto(const std::string& path, int width, int height, std::uint32_t* pixels, int strideWords,
                          std::string* error) {
  RsvgHandle* handle = openFile(path, error);
  if (!handle) return false;
  const bool drawn = renderHandle(handle, width, height, pixels, strideWords, error);
  g_object_unref(handle);
  return drawn;
}

RasterImage rasteriseSvgFile(const std::string& path, int width, int height, std::string* error) {
  return renderToImage(openFile(path, error), width, height, error);
}

RasterImage rasteriseSvgData(const std::string& svg, int width, int height, std::string* error) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  return renderToImage(opened(handle, err, error), width, height, error);
}

RasterImage placeholderImage(int width, int height) {
  RasterImage img;
  img.width = std::max(1, width);
  img.height = std::max(1, height);
  img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, 0xFFFF00FFu);
  int edge = std::max(1, std::min(img.width, img.height) / 16);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      bool border = x < edge || y < edge || x >= img.width - edge || y >= img.height - edge;
      // The diagonals, as seen in a square of the picture's shorter side.
      float u = static_cast<float>(x) / img.width, v = static_cast<float>(y) / img.height;
      bool cross = std::abs(u - v) * std::min(img.width, img.height) < edge * 0.75f ||
                   std::abs(u + v - 1) * std::min(img.width, img.height) < edge * 0.75f;
      if (border || cross) img.pixels[static_cast<std::size_t>(y) * img.width + x] = 0xFF200020u;
    }
  return img;
}

}  // namespace platform
