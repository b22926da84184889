// svg_png IN.svg SIZE OUT.png: the game's icon at one of the square sizes a desktop's icon theme
// looks for. Drawn with the same rasteriser as the sprites so the icon matches what the game shows.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/svg_raster.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: svg_png IN.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0 || size > platform::kMaxRasterSide) {
    std::fprintf(stderr, "svg_png: '%s' is not a size in pixels\n", argv[2]);
    return 2;
  }
  std::string error;
  platform::RasterImage image = platform::rasteriseSvgFile(argv[1], size, size, &error);
  if (!image.ok()) {
    std::fprintf(stderr, "svg_png: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface || IMG_SavePNG(surface, argv[3]) != 0) {
    std::fprintf(stderr, "svg_png: could not write %s: %s\n", argv[3], IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    return 1;
  }
  SDL_FreeSurface(surface);
  return 0;
}
