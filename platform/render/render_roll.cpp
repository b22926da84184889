// A rolling camera shake under SDL's software renderer: the world drawn upright, then turned once
// by three shears (see RenderSystem::Impl).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/render/render_system_impl.h"

namespace platform {

void RenderSystem::Impl::dropRollPictures() {
  if (rollUpright) SDL_DestroyTexture(rollUpright);
  if (rollSheared) SDL_DestroyTexture(rollSheared);
  rollUpright = rollSheared = nullptr;
  rollUprightW = rollUprightH = rollShearedW = rollShearedH = 0;
}

namespace {
// Copies `from` onto the current target slid along one axis: with `rows`, each row of `from` moves
// sideways by k times its height above the picture's centre (x' = x + k y); else each column up or
// down by k times its distance from the centre (y' = y + k x). Centres stay on centres. Rows (or
// columns) that slide by the same whole number of pixels go in one copy: a few dozen for a shake.
void shear(SDL_Renderer* r, SDL_Texture* from, int fromW, int fromH, int toW, int toH, bool rows, float k) {
  const int along = rows ? fromH : fromW;
  const float mid = 0.5f * static_cast<float>(along);
  auto slide = [&](int i) { return static_cast<int>(std::lround(k * (static_cast<float>(i) + 0.5f - mid))); };
  // Whole-pixel centres: the sizes differ by even numbers (see drawRolled).
  const int dx = (toW - fromW) / 2, dy = (toH - fromH) / 2;
  for (int i = 0; i < along;) {
    const int by = slide(i);
    int j = i + 1;
    while (j < along && slide(j) == by) ++j;
    SDL_Rect src = rows ? SDL_Rect{0, i, fromW, j - i} : SDL_Rect{i, 0, j - i, fromH};
    SDL_Rect dst = rows ? SDL_Rect{dx + by, dy + i, fromW, j - i} : SDL_Rect{dx + i, dy + by, j - i, fromH};
    SDL_RenderCopy(r, from, &src, &dst);
    i = j;
  }
}

// A picture of at least w x h for `slot`, made again only when it must grow.
SDL_Texture* rollPicture(SDL_Renderer* r, SDL_Texture*& slot, int& haveW, int& haveH, int w, int h) {
  if (slot && haveW >= w && haveH >= h) return slot;
  if (slot) SDL_DestroyTexture(slot);
  haveW = std::max(haveW, w);
  haveH = std::max(haveH, h);
  slot = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, haveW, haveH);
  if (slot) SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_NONE);
  return slot;
}
}  // namespace

bool RenderSystem::Impl::drawRolled(Camera& cam, float roll, SDL_Color bg) {
  // A turn by the roll on the y-down screen is rows by -tan(roll/2), columns by sin(roll), rows by
  // -tan(roll/2) again (Paeth's three shears), exact at any angle. Past a quarter turn the slides
  // would outgrow the screen: such a roll is drawn sprite by sprite.
  const float a = roll * kDeg2Rad;
  if (!(std::fabs(a) < 0.25f * kPi)) return false;
  const float t = -std::tan(0.5f * a), s = std::sin(a);
  // Sizes from the screen back: each picture holds everything the next pass reads from it, with the
  // same parity as the screen so that all centres fall on whole pixels.
  auto grow = [](int size, float by) { return size + 2 * (static_cast<int>(std::ceil(0.5f * by)) + 1); };
  const int w2 = grow(width, std::fabs(t) * static_cast<float>(height));  // the second shear's result
  const int h2 = height;
  const int w1 = w2;  // the first shear's result
  const int h1 = grow(h2, std::fabs(s) * static_cast<float>(w2));
  const int w0 = grow(w1, std::fabs(t) * static_cast<float>(h1));  // the upright world
  const int h0 = h1;
  SDL_Texture* upright = rollPicture(renderer, rollUpright, rollUprightW, rollUprightH, std::max(w0, w2), h0);
  SDL_Texture* sheared = rollPicture(renderer, rollSheared, rollShearedW, rollShearedH, w1, h1);
  if (!upright || !sheared) {
    dropRollPictures();
    return false;
  }
  auto begin = [&](SDL_Texture* target, int w, int h) {
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);  // opaque: a plain fill
    SDL_Rect all{0, 0, w, h};
    SDL_RenderFillRect(renderer, &all);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  };
  begin(upright, w0, h0);
  drawWorld(cam, w0, h0, 0);
  begin(sheared, w1, h1);
  shear(renderer, upright, w0, h0, w1, h1, true, t);
  begin(upright, w2, h2);
  shear(renderer, sheared, w1, h1, w2, h2, false, s);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_Rect area{originX, originY, width, height};
  SDL_RenderSetViewport(renderer, &area);
  SDL_RenderSetClipRect(renderer, nullptr);
  shear(renderer, upright, w2, h2, width, height, true, t);
  return true;
}

}  // namespace platform
