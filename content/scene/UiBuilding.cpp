/*
 * Creates the objects and components that interface screens are put together from. Child makes the
 * object, AddRect or AddStretchedRect places it, and AddPanel or AddLabel gives it something to
 * draw; AddChildLabel chains these steps for a text. Each helper returns what it made, so the
 * caller can adjust it further.
 */
#include "content/scene/UiBuilding.h"

#include "content/scene/SceneLayers.h"

namespace Orvik::UiBuilding {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

GameObject* Child(GameObject& parent, const std::string& name) {
  GameObject* child = GameObject::Create(name, parent.transform());
  child->layer(SceneLayers::UI);
  return child;
}

// Both anchors coincide, so sizeDelta is the rect's actual size. The pivot is the same point:
// anchor (1, 1) with position (-30, -30) puts the object's top right corner 30 inside the
// parent's.
RectTransform* AddRect(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  object.layer(SceneLayers::UI);
  auto* rect = object.AddComponent<RectTransform>();
  rect->anchorMin(anchor);
  rect->anchorMax(anchor);
  rect->pivot(anchor);
  rect->anchoredPosition(position);
  rect->sizeDelta(size);
  return rect;
}

RectTransform* AddStretchedRect(GameObject& object) {
  object.layer(SceneLayers::UI);
  auto* rect = object.AddComponent<RectTransform>();
  rect->anchorMin(Vector2(0.0f, 0.0f));
  rect->anchorMax(Vector2(1.0f, 1.0f));
  rect->pivot(Vector2(0.5f, 0.5f));
  rect->anchoredPosition(Vector2(0.0f));
  // With the anchors at opposite corners, sizeDelta is added to the parent's size, so zero keeps
  // the two equal when the parent is resized.
  rect->sizeDelta(Vector2(0.0f));
  return rect;
}

Image* AddPanel(GameObject& object, const Color& color, float cornerRadius) {
  auto* image = object.AddComponent<Image>();
  image->color(color);
  image->cornerRadius(cornerRadius);
  return image;
}

Text* AddLabel(GameObject& object, const std::string& text, float size, const Color& color,
               Text::Alignment alignment) {
  auto* label = object.AddComponent<Text>();
  label->fontSize(size);
  label->color(color);
  label->alignment(alignment);
  label->text(text);
  return label;
}

Text* AddChildLabel(GameObject& parent, const std::string& name, const std::string& text, float size,
                    const Color& color, Text::Alignment alignment) {
  GameObject* object = Child(parent, name);
  AddStretchedRect(*object);
  return AddLabel(*object, text, size, color, alignment);
}

}  // namespace Orvik::UiBuilding
