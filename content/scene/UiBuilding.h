#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Small builders shared by the screens of the interface: child objects on the
// UI layer, anchored and stretched rects, rounded panels and labels, and the
// palette every screen draws with. Units are those of the 1080 x 1920
// reference canvas.
namespace Orvik::UiBuilding {

namespace Palette {
inline const engine::Color panel(0.11f, 0.13f, 0.24f, 0.82f);
inline const engine::Color panelLight(1.0f, 1.0f, 1.0f, 0.92f);
inline const engine::Color gold(1.0f, 0.80f, 0.16f, 1.0f);
inline const engine::Color ink(0.13f, 0.14f, 0.22f, 1.0f);
inline const engine::Color eliminated(0.45f, 0.47f, 0.52f, 0.82f);
inline const engine::Color clear(1.0f, 1.0f, 1.0f, 0.0f);
inline const engine::Color track(0.0f, 0.0f, 0.0f, 0.45f);
// Small grey captions under titles, and the green of a "go" button or a switch that is on.
inline const engine::Color caption(0.45f, 0.47f, 0.56f, 1.0f);
inline const engine::Color go(0.20f, 0.78f, 0.36f, 1.0f);
}  // namespace Palette

// A new child of `parent` on the UI layer.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name);

// A rect anchored (and pivoted) at one point of its parent.
engine::RectTransform* AddRect(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size);

// A rect that covers its parent.
engine::RectTransform* AddStretchedRect(engine::GameObject& object);

engine::Image* AddPanel(engine::GameObject& object, const engine::Color& color, float cornerRadius);

engine::Text* AddLabel(engine::GameObject& object, const std::string& text, float size, const engine::Color& color,
                       engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);

// A text filling a new child of `parent`.
engine::Text* AddChildLabel(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                            const engine::Color& color,
                            engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);

}  // namespace Orvik::UiBuilding
