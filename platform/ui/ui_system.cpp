#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_system_impl.h"

namespace platform {

Scene* Gui::current_ = nullptr;

UiSystem::UiSystem(Scene& scene, Input& input) : impl_(new Impl{&scene, &input, this}) {
  Gui::current_ = &scene;
  // Room for the busiest screen (a long list under a mask over the shop), so opening one for the
  // first time deep into a session does not grow the walk.
  impl_->nodes.reserve(2048);
  impl_->previous.reserve(2048);
  impl_->clips.reserve(64);
  impl_->clipEnds.reserve(64);
  impl_->presses.reserve(10);
  impl_->focusNodes.reserve(64);
  // Canvases made before this system existed join now; later ones join from Canvas::onCreate.
  scene.forEachObject([&](SceneObject& o) {
    for (Canvas* c : o.getAll<Canvas>()) addCanvas(*c);
  });
}

UiSystem::~UiSystem() {
  for (Canvas* c : impl_->canvases) c->system_ = nullptr;
  if (Gui::current_ == impl_->scene) Gui::current_ = nullptr;
  delete impl_;
}

void UiSystem::makeCurrent() { Gui::current_ = impl_->scene; }

void UiSystem::addCanvas(Canvas& canvas) {
  auto& list = impl_->canvases;
  if (std::find(list.begin(), list.end(), &canvas) == list.end()) list.push_back(&canvas);
  canvas.system_ = this;
  canvas.setScreenSize(impl_->width, impl_->height);
  impl_->dirty = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
  auto& list = impl_->canvases;
  list.erase(std::remove(list.begin(), list.end(), &canvas), list.end());
  canvas.system_ = nullptr;
  // Presses and the layout may point into the canvas's tree.
  impl_->nodes.clear();
  impl_->previous.clear();
  impl_->clips.clear();
  impl_->presses.clear();
  impl_->hover = nullptr;
  impl_->focus = nullptr;
  impl_->focusShown = false;
  impl_->dirty = true;
}

void UiSystem::setScreenSize(int width, int height) {
  impl_->width = std::max(1, width);
  impl_->height = std::max(1, height);
  for (Canvas* c : impl_->canvases) c->setScreenSize(impl_->width, impl_->height);
  impl_->dirty = true;
}

int UiSystem::screenWidth() const { return impl_->width; }

int UiSystem::screenHeight() const { return impl_->height; }

void UiSystem::layout() { impl_->build(); }

}  // namespace platform
