// A small UI world for tests: a scene with input and a UiSystem, frames driven by hand (the way the
// engine drives them: input, creation, UI input, frame hooks), and a painter that records calls.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace platform::testing {

struct PaintCall {
  enum Kind { Fill, Sprite, Sliced, Triangles, Text, PushClip, PopClip } kind;
  Rect rect;
  Color color;
  Rect uv{0, 0, 1, 1};
  float degrees = 0;
  float borderScale = 0;
  bool inverted = false;
  std::string text;
  TextStyle style;
  std::vector<PainterVertex> vertices;
  std::vector<int> indices;
};

class RecordingPainter : public Painter {
 public:
  RecordingPainter(int w = 540, int h = 960) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void fillRect(const Rect& r, Color c) override { calls.push_back({PaintCall::Fill, r, c}); }
  void drawSprite(const platform::Sprite&, const Rect& r, Color c, float deg, bool, bool, const Rect& uv) override {
    PaintCall call{PaintCall::Sprite, r, c, uv};
    call.degrees = deg;
    calls.push_back(call);
  }
  void drawSpriteSliced(const platform::Sprite&, const Rect& r, Color c, float scale) override {
    PaintCall call{PaintCall::Sliced, r, c};
    call.borderScale = scale;
    calls.push_back(call);
  }
  void drawTriangles(const platform::Sprite*, const PainterVertex* v, int n, const int* idx, int ni) override {
    PaintCall call{PaintCall::Triangles, {}, {}};
    call.vertices.assign(v, v + n);
    call.indices.assign(idx, idx + ni);
    calls.push_back(call);
  }
  void drawText(std::string_view s, const Rect& r, const TextStyle& st) override {
    PaintCall call{PaintCall::Text, r, st.color};
    call.text = std::string(s);
    call.style = st;
    calls.push_back(call);
  }
  // A fixed-pitch font: every character is half as wide as the pixel size, one line tall, no wrap.
  // Every character is half the pixel size wide. Wrapping is greedy at spaces, and a word wider
  // than the box breaks between characters, as the real renderer does.
  Vec2 measureText(std::string_view s, const TextStyle& st, float maxWidth) override {
    ++measureCalls;
    const float charW = 0.5f * st.pixelSize;
    if (!st.wrap || maxWidth <= 0 || charW <= 0) return {charW * static_cast<float>(s.size()), st.pixelSize};
    const std::size_t perLine = std::max<std::size_t>(1, static_cast<std::size_t>(maxWidth / charW));
    std::size_t lines = 0, widest = 0, current = 0;
    for (std::size_t begin = 0; begin <= s.size();) {
      std::size_t end = std::min(s.find(' ', begin), s.size());
      std::size_t n = end - begin;
      if (current > 0 && current + 1 + n <= perLine) {
        current += 1 + n;
      } else {
        if (current > 0) ++lines, widest = std::max(widest, current);
        for (; n > perLine; n -= perLine) ++lines, widest = perLine;
        current = n;
      }
      begin = end + 1;
    }
    ++lines;
    widest = std::max(widest, current);
    return {charW * static_cast<float>(widest), st.pixelSize * static_cast<float>(lines)};
  }
  void pushClip(const Rect& r, bool inverted, float) override {
    PaintCall call{PaintCall::PushClip, r, {}};
    call.inverted = inverted;
    calls.push_back(call);
  }
  void popClip() override { calls.push_back({PaintCall::PopClip, {}, {}}); }

  std::vector<PaintCall> calls;
  int measureCalls = 0;

 private:
  int w_, h_;
};

// Screen 540 x 960 by default: canvas scale 0.5, so canvas units are twice screen pixels.
struct UiWorld {
  Log log;
  Random random;
  Time time;
  Scene scene{log, random, time};
  Input input;
  UiSystem ui{scene, input};
  SceneObject* root = nullptr;
  Canvas* canvas = nullptr;

  explicit UiWorld(int w = 540, int h = 960) {
    log.echoToStderr = false;
    scene.provide<Input>(&input);
    scene.provide<UiSystem>(&ui);
    ui.setScreenSize(w, h);
    root = &scene.create("Canvas");
    canvas = root->add<Canvas>();
    scene.flush();
  }

  void frame() {
    time.unscaledFrameTime = 1.0f / 60;
    time.frameTime = time.unscaledFrameTime * time.timeScale;
    ++time.frameCount;
    scene.inFrame = true;
    input.beginFrame();
    scene.flush();
    ui.processInput();
    scene.runFirstFrames();
    scene.forEachActive([](Component& c) { c.onFrame(); });
    scene.forEachActive([](Component& c) { c.onLateFrame(); });
    scene.endFrame();
    scene.inFrame = false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // An object at r (x, y lower-left, in the parent's canvas units), anchored to the parent's lower-left.
  SceneObject& box(SceneObject& parent, const std::string& name, Rect r) {
    SceneObject& o = scene.create(name, &parent);
    o.add<RectLayout>()->setRect({0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h}, {0, 0});
    return o;
  }
  SceneObject& box(const std::string& name, Rect r) { return box(*root, name, r); }

  Vec2 screen(Vec2 canvasPoint) const { return canvas->canvasToScreen(canvasPoint); }

  void press(Vec2 canvasPoint, int finger = 0) {
    Vec2 p = screen(canvasPoint);
    input.touchBegin(finger, p.x, p.y);
    frame();
  }
  void move(Vec2 canvasPoint, int finger = 0) {
    Vec2 p = screen(canvasPoint);
    input.touchMove(finger, p.x, p.y);
    frame();
  }
  void lift(Vec2 canvasPoint, int finger = 0) {
    Vec2 p = screen(canvasPoint);
    input.touchEnd(finger, p.x, p.y);
    frame();
  }
  void tap(Vec2 canvasPoint) {
    press(canvasPoint);
    lift(canvasPoint);
  }
};

}  // namespace platform::testing
