// The rect arithmetic shared by the UI system's layout pass and the on-demand queries
// (RectLayout::rect(), ScrollView): how a child's rect follows from its parent's.
//
// Canvas units are reference pixels with y up, (0, 0) at the canvas's lower-left corner. Each object
// has a local rect (anchors, pivot and offsets resolved inside its parent's local rect) and a mapping
// to canvas units made of its ancestors' and its own transform offsets and scales. The own scale
// works about the pivot, so a button that pops to 1.1 grows around its centre, children included.
#pragma once

#include "platform/core/math.h"

namespace platform {

class SceneObject;
class Transform;
class RectLayout;
class Canvas;

struct UiFrame {
  Rect local;        // in the object's own layout space
  Vec2 scale{1, 1};  // canvas = offset + scale * local
  Vec2 offset{0, 0};
  Vec2 toCanvas(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  Rect canvasRect() const;
};

// A canvas's own frame: its whole area, unscaled.
UiFrame canvasFrame(const Canvas& canvas);
// The child's frame inside the parent's. Without a RectLayout the child takes its parent's rect
// (pivot at the centre); the transform's local position and scale apply either way.
UiFrame childFrame(const UiFrame& parent, const RectLayout* layout, const Transform& transform);
// Walks up to the nearest canvas. False (and out untouched) when the object is under no canvas.
bool frameOf(const SceneObject& object, UiFrame& out, const Canvas** canvas = nullptr);

}  // namespace platform
