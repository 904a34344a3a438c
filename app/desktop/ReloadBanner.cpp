/*
 * Builds the reload error strip out of ordinary scene objects. Showing an error first removes any
 * banner found by name in the current scene, then escapes the text, wraps it, and creates a canvas
 * root with one strip and one label for each wrapped line. No pointer to the banner is kept, so
 * the object name is the only link between one call and the next.
 */
#include "app/desktop/ReloadBanner.h"

#include <vector>

#include "content/scene/SceneLayers.h"
#include "content/scene/UiBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace OrvikDesktop {

namespace {

using engine::Vector2;
using namespace Orvik::UiBuilding;

// Over every screen and pop-up of the game.
constexpr int kSortingOrder = 1000;
constexpr float kLineHeight = 44.0f;
constexpr float kFontSize = 28.0f;

// Empty text gives no lines. The returned strings are copies, so they don't depend on the text
// passed in.
std::vector<std::string> WrappedLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < ReloadBanner::maxLines) {
    if (text.size() <= ReloadBanner::maxLineLength) {
      lines.emplace_back(text);
      return lines;
    }
    // The search includes index 64, so a word ending exactly at the limit still fits: a space
    // there gives a full 64-character line. Without a usable space the word is split at 64.
    size_t cut = text.rfind(' ', ReloadBanner::maxLineLength);
    if (cut == std::string_view::npos || cut == 0) cut = ReloadBanner::maxLineLength;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  // Cutting at spaces leaves lines short, so even 192 characters may not fit in three. The dots
  // come on top of the limit, making the last line up to 67 characters.
  if (!text.empty() && !lines.empty()) lines.back() += "...";
  return lines;
}

}  // namespace

engine::GameObject* ReloadBanner::Find() {
  engine::Scene* scene = engine::Scene::current();
  return scene != nullptr ? scene->Find(objectName) : nullptr;
}

void ReloadBanner::Show(std::string_view error) {
  if (engine::GameObject* old = Find()) engine::DestroyImmediate(old);
  const std::vector<std::string> lines = WrappedLines(engine::Log::Escape(error, maxLineLength * maxLines));

  engine::GameObject* root = engine::GameObject::Create(objectName);
  root->layer(Orvik::SceneLayers::UI);
  root->AddComponent<engine::Canvas>()->sortingOrder(kSortingOrder);

  engine::GameObject* strip = Child(*root, "Strip");
  // The extra 36 is 18 above and 18 below the text: three lines give 3 * 44 + 36 = 168.
  const float height = kLineHeight * static_cast<float>(lines.size()) + 36.0f;
  AddRect(*strip, Vector2(0.5f, 1.0f), Vector2(0.0f, -24.0f), Vector2(engine::Canvas::kReferenceWidth - 48.0f, height));
  AddPanel(*strip, engine::Color(0.55f, 0.08f, 0.10f, 0.92f), 18.0f);
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::GameObject* line = Child(*strip, std::string("Line").append(std::to_string(i + 1)));
    AddRect(*line, Vector2(0.5f, 1.0f), Vector2(0.0f, -18.0f - kLineHeight * static_cast<float>(i)),
            Vector2(engine::Canvas::kReferenceWidth - 96.0f, kLineHeight));
    engine::Text* label = AddLabel(*line, lines[i], kFontSize, engine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                                   engine::Text::Alignment::MiddleLeft);
    // An error line may hold '<': shown as it is.
    label->richText(false);
  }
}

}  // namespace OrvikDesktop
