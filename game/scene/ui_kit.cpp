#include "game/scene/ui_kit.h"

#include "game/audio/button_click.h"

namespace game::ui {

using namespace platform;

SceneObject& Kit::node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = scene_.create(std::move(name), &parent);
  o.tag = "UI";
  o.add<RectLayout>()->place(anchor, pos, size);
  return o;
}

SceneObject& Kit::fill(SceneObject& parent, std::string name, float margin) {
  SceneObject& o = scene_.create(std::move(name), &parent);
  o.tag = "UI";
  o.add<RectLayout>()->stretch(margin, margin, margin, margin);
  return o;
}

Image* Kit::image(SceneObject& o, std::string_view spriteName, Color color, ImageType type) {
  auto* img = o.add<Image>();
  img->sprite = sprites_.get(spriteName);
  img->color = color;
  img->type = type;
  img->preserveAspect = type == ImageType::Simple;
  return img;
}

Image* Kit::rect(SceneObject& o, Color color) {
  auto* img = o.add<Image>();
  img->color = color;
  return img;
}

Text* Kit::label(SceneObject& o, std::string_view key, float fontSize, CASE_TYPE caseType, Color color,
                 TextAlign align) {
  Text* t = text(o, "", fontSize, color, align);
  auto* loc = o.add<SetLocalizedText>();
  loc->StringID = std::string(key);
  loc->caseType = caseType;
  return t;
}

Text* Kit::text(SceneObject& o, std::string value, float fontSize, Color color, TextAlign align) {
  auto* t = o.add<Text>();
  t->text = std::move(value);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  t->bestFit = true;
  t->minFontSize = fontSize * 0.5f;
  t->outlineColor = kInk;
  t->outlineWidth = fontSize >= 60 ? 4 : 2;
  return t;
}

SceneObject& Kit::panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
  SceneObject& p = node(parent, std::move(name), anchor, pos, size);
  image(p, "panel", color, ImageType::Sliced);
  return p;
}

SceneObject& Kit::dimmer(SceneObject& parent, std::string name) {
  SceneObject& d = fill(parent, std::move(name));
  rect(d, kDim);  // a raycast target: taps on the dim area go nowhere
  return d;
}

Button* Kit::button(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                    std::string_view icon, std::string_view labelKey, std::function<void()> onClick, float fontSize) {
  SceneObject& b = node(parent, std::move(name), anchor, pos, size);
  Image* bg = image(b, "button", color, ImageType::Sliced);
  auto* button = b.add<Button>();
  button->targetImage = bg;
  // Every button of the game clicks.
  button->addListener([] {
    if (ButtonClick::instance) ButtonClick::instance->PlayButtonSound();
  });
  if (onClick) button->addListener(std::move(onClick));
  float iconSize = std::min(size.x, size.y) * 0.62f;
  bool hasLabel = !labelKey.empty();
  if (!icon.empty()) {
    Vec2 iconAnchor = hasLabel ? Vec2{0, 0.5f} : Vec2{0.5f, 0.5f};
    Vec2 iconPos = hasLabel ? Vec2{size.y * 0.2f, 0} : Vec2{0, 0};
    SceneObject& i = node(b, "Icon", iconAnchor, iconPos, {iconSize, iconSize});
    image(i, icon)->raycastTarget = false;
  }
  if (hasLabel) {
    // Beside an icon, the label keeps the icon's width and a gap clear on both sides, so it sits
    // centred on the button in every language and never runs into the icon.
    const float inset = icon.empty() ? 24 : size.y * 0.2f + iconSize + 16;
    SceneObject& l = scene_.create("Label", &b);
    l.tag = "UI";
    l.add<RectLayout>()->stretch(inset, 12, inset, 12);
    // One line on a button: a long word (German, Russian) shrinks to fit rather than breaking.
    label(l, labelKey, fontSize)->wrap = false;
  }
  return button;
}

}  // namespace game::ui
