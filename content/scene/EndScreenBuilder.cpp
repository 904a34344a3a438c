/*
 * Builds the end-of-battle pop-up as a tree of UI nodes and hands the parts to the BattleEnd
 * component, which works with them from then on. BuildEndScreen makes the root, the backdrop and
 * the panel, then calls one helper for each block: ranking, failure, earnings and button. Each
 * helper stores its widgets in the screen's fields, and some append to lists, so the order of the
 * calls fixes the order of the entries. The coin collector is added last, and the finished tree is
 * left inactive.
 */
#include "content/scene/EndScreenBuilder.h"

#include <algorithm>
#include <string>

#include "content/scene/UiBuilding.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/StandardClips.h"
#include "engine/ui/Button.h"
#include "game/core/Currency.h"
#include "game/ui/BattlResultRank.h"
#include "game/ui/EarningCollector.h"
#include "game/ui/EarningCollectorItem.h"
#include "game/ui/PopUpType.h"
#include "game/ui/popups/BattleEnd.h"

namespace Orvik {

using namespace UiBuilding;
using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector2;

namespace {

const Color kWinColor(0.36f, 0.86f, 0.42f, 1.0f);
const Color kFailColor(1.0f, 0.36f, 0.32f, 1.0f);
const Color kRow(0.90f, 0.92f, 0.97f, 1.0f);
// Opaque, so nothing of the battle shows through the panel.
const Color kPanel(0.97f, 0.97f, 0.99f, 1.0f);
constexpr char kCoinSprite[] = "UI/GoldCoin";
// The renderer's bold face; an empty name is its default face.
constexpr char kBoldFont[] = "Bold";
constexpr char kRegularFont[] = "";
constexpr float kPanelWidth = 900.0f;
constexpr float kRowsTop = -250.0f;
// Between the rows' top and the earning panel of the taller screen.
constexpr float kRowsSpace = 820.0f;

// Rows are 124 apart until they no longer fit, then share the space evenly: 6 rows keep 124, since
// 820 / 6 is about 137, while 10 rows get 82. A count of zero or less also gives 124 and avoids
// the division.
float RowSpacing(int rowCount) { return rowCount > 0 ? std::min(124.0f, kRowsSpace / static_cast<float>(rowCount)) : 124.0f; }
// Leaves a gap of 12 between neighbours, so 10 rows are 70 high. The spacing must stay above 12
// for a row to have any height.
float RowHeight(int rowCount) { return RowSpacing(rowCount) - 12.0f; }

void AddCoinGraphic(GameObject& object, float size) {
  AddPanel(object, Palette::gold, size * 0.5f)->sprite(kCoinSprite);
}

// Place, name and share, styled by the row itself when it is shown.
BattlResultRank* BuildRow(GameObject& ranks, int index, int rowCount) {
  const float rowHeight = RowHeight(rowCount);
  GameObject* rowObject = Child(ranks, "ResultRank-" + std::to_string(index + 1));
  // Counted down from the top edge, hence the minus: with 10 rows, index 3 lies at -82 × 3 = -246.
  AddRect(*rowObject, Vector2(0.5f, 1.0f), Vector2(0.0f, -RowSpacing(rowCount) * static_cast<float>(index)),
          Vector2(kPanelWidth - 80.0f, rowHeight));
  auto* row = rowObject->AddComponent<BattlResultRank>();
  row->background = AddPanel(*rowObject, kRow, 28.0f);
  // Entry 0 is the look of a survivor and entry 1 that of an eliminated character; the text
  // colours below use the same order.
  row->backgroundSprites = {"UI/RankRowAlive", "UI/RankRowOut"};
  row->fontAssets = {kBoldFont, kRegularFont};
  // Eliminated rows greyed out on the same light panel.
  row->textColors = {Palette::ink, Color(0.55f, 0.57f, 0.62f, 1.0f)};

  GameObject* place = Child(*rowObject, "RankTxt");
  AddRect(*place, Vector2(0.0f, 0.5f), Vector2(24.0f, 0.0f), Vector2(140.0f, rowHeight));
  row->rankTxt = AddLabel(*place, "1<size=48>st</size>", 64.0f, Palette::ink, Text::Alignment::MiddleLeft);

  GameObject* name = Child(*rowObject, "NameTxt");
  AddRect(*name, Vector2(0.0f, 0.5f), Vector2(180.0f, 0.0f), Vector2(400.0f, rowHeight));
  row->nameTxt = AddLabel(*name, "YOU", 52.0f, Palette::ink, Text::Alignment::MiddleLeft);

  GameObject* share = Child(*rowObject, "PercentTxt");
  AddRect(*share, Vector2(1.0f, 0.5f), Vector2(-28.0f, 0.0f), Vector2(240.0f, rowHeight));
  row->percentTxt = AddLabel(*share, "0<size=40>.00</size> <size=36>%</size>", 60.0f, Palette::ink,
                             Text::Alignment::MiddleRight);

  // A red cross where the share would be.
  GameObject* icon = Child(*rowObject, "FailIcon");
  AddRect(*icon, Vector2(1.0f, 0.5f), Vector2(-40.0f, 0.0f), Vector2(72.0f, 72.0f));
  AddPanel(*icon, kFailColor, 36.0f)->sprite("UI/EliminatedCross");
  AddChildLabel(*icon, "Cross", "X", 48.0f, Color::white);
  // Hidden at first, because it takes the same right-hand spot as the share and the two would
  // overlap.
  icon->SetActive(false);
  return row;
}

void BuildRankingSection(GameObject& content, UI::BattleEnd& screen, int rowCount) {
  GameObject* section = Child(content, "RankingSection");
  AddStretchedRect(*section);
  GameObject* caption = Child(*section, "RankingTitle");
  AddRect(*caption, Vector2(0.5f, 1.0f), Vector2(0.0f, -170.0f), Vector2(kPanelWidth - 80.0f, 60.0f));
  AddLabel(*caption, "FINAL RANKING", 40.0f, Color(0.45f, 0.47f, 0.56f, 1.0f));

  GameObject* ranks = Child(*section, "RanksContainer");
  AddRect(*ranks, Vector2(0.5f, 1.0f), Vector2(0.0f, kRowsTop),
          Vector2(kPanelWidth - 80.0f, kRowsSpace));
  screen.ranksContainer = ranks;
  // Rows are appended from the top down, so resultRanks[0] is the uppermost one. Spacing depends
  // on the total, which is why each row is given rowCount as well as its index.
  for (int i = 0; i < rowCount; ++i) screen.resultRanks.push_back(BuildRow(*ranks, i, rowCount));
  screen.resultSections.push_back(section);
}

void BuildFailureSection(GameObject& content, UI::BattleEnd& screen) {
  GameObject* section = Child(content, "FailSection");
  AddStretchedRect(*section);
  GameObject* badge = Child(*section, "FailBadge");
  AddRect(*badge, Vector2(0.5f, 1.0f), Vector2(0.0f, -200.0f), Vector2(260.0f, 260.0f));
  AddPanel(*badge, Color(1.0f, 0.36f, 0.32f, 0.18f), 130.0f);
  AddChildLabel(*badge, "Skull", "X", 150.0f, kFailColor);

  GameObject* info = Child(*section, "FailInfoTxt");
  AddRect(*info, Vector2(0.5f, 1.0f), Vector2(0.0f, -500.0f), Vector2(kPanelWidth - 80.0f, 200.0f));
  screen.failInfoTxt = AddLabel(*info, "Your rank was 2nd\nTry again & beat everyone!", 54.0f, Palette::ink);
  // Ranking and failure cover the same panel, so just one of them may be visible; the ranking is
  // the one left active here.
  section->SetActive(false);
  // Follows the ranking in the list: index 0 is the ranking and index 1 the failure, the same
  // win-then-fail order as in resultColors.
  screen.resultSections.push_back(section);
}

// The earned gold above the button; the coins start from its coin.
void BuildEarning(GameObject& content, UI::BattleEnd& screen) {
  GameObject* earnings = Child(content, "Earnings");
  AddRect(*earnings, Vector2(0.5f, 0.0f), Vector2(0.0f, 260.0f), Vector2(520.0f, 150.0f));
  AddPanel(*earnings, Palette::panel, 75.0f);
  screen.earnings = earnings;

  GameObject* coin = Child(*earnings, "EarningCoin");
  AddRect(*coin, Vector2(0.0f, 0.5f), Vector2(30.0f, 0.0f), Vector2(100.0f, 100.0f));
  AddCoinGraphic(*coin, 100.0f);
  // The screen keeps the coin's transform, not a position, so the start point follows the layout
  // when the panel changes its height.
  screen.earningCollectionStartPoint = coin->transform();

  GameObject* amount = Child(*earnings, "EarningTxt");
  AddRect(*amount, Vector2(1.0f, 0.5f), Vector2(-40.0f, 0.0f), Vector2(340.0f, 130.0f));
  screen.earningTxt = AddLabel(*amount, "40", 88.0f, Palette::gold, Text::Alignment::MiddleRight);
  screen.earningTxt->font(kBoldFont);
  // Sits on the amount's own node, so the number swells while the coin and the panel behind it
  // keep their size.
  auto* swell = amount->AddComponent<engine::Animation>();
  swell->clip = engine::StandardClips::Pulse("EarningPop", 0.45f, 1.25f);
  screen.earninxTxtAnim = swell;
}

void BuildNoThanksButton(GameObject& content, UI::BattleEnd& screen) {
  GameObject* button = Child(content, "NoThanksBtn");
  AddRect(*button, Vector2(0.5f, 0.0f), Vector2(0.0f, 70.0f), Vector2(520.0f, 140.0f));
  // Makes the panel catch the pointer, so the whole button area can be tapped and not just its
  // label.
  AddPanel(*button, kWinColor, 70.0f)->raycastTarget = true;
  AddChildLabel(*button, "Label", "COLLECT", 60.0f, Color::white)->font(kBoldFont);
  auto* tap = button->AddComponent<engine::Button>();
  // The listener holds a reference to the screen and a pointer to the button. Both are components
  // within the same pop-up tree, not locals of the builder, so they outlast this call; the screen
  // must not be removed while its button stays in use.
  tap->onClick.AddListener(tap, [&screen, tap] { screen.ButtonHandler(tap); });
  screen.noThanksBtn = tap;
}

// The coin prefab and the target are kept as plain pointers, so the caller must keep both alive
// while the collector is in use. A missing target is logged and the collector is still returned,
// so the rest of the screen gets built.
EarningCollector* BuildCollector(GameObject& end, const engine::Prefab* coinPrefab, engine::Transform* goldTarget) {
  GameObject* object = Child(end, "EarningCollector");
  AddStretchedRect(*object);
  auto* collector = object->AddComponent<EarningCollector>();
  collector->currency = Currency::Gold;
  collector->sprites = {kCoinSprite};
  collector->prefab = coinPrefab;
  collector->target = goldTarget;
  if (goldTarget == nullptr) engine::Log::Error("EndScreenBuilder: no gold label for the coins to fly to");
  return collector;
}

}  // namespace

// Draws the flying coin with the same helper as the coin in the earnings panel, 72 across instead
// of 100, so the two look alike.
std::shared_ptr<engine::Prefab> MakeEarningCoinPrefab() {
  return std::make_shared<engine::Prefab>("EarningCoin", [](GameObject& root) {
    AddRect(root, Vector2(0.5f, 0.5f), Vector2(0.0f), Vector2(72.0f, 72.0f));
    AddCoinGraphic(root, 72.0f);
    root.AddComponent<EarningCollectorItem>();
  });
}

UI::BattleEnd* BuildEndScreen(GameObject& popUps, int rowCount, const engine::Prefab* coinPrefab,
                              engine::Transform* goldTarget) {
  GameObject* end = Child(popUps, "EndPopUp");
  AddStretchedRect(*end);
  auto* screen = end->AddComponent<UI::BattleEnd>();
  screen->type = PopUpType::End;
  screen->resultColors = {kWinColor, kFailColor};

  GameObject* backdrop = Child(*end, "Backdrop");
  AddStretchedRect(*backdrop);
  // Besides dimming the battle, the full-screen panel catches taps, so they do not reach the
  // interface underneath.
  AddPanel(*backdrop, Color(0.0f, 0.0f, 0.0f, 0.6f), 0.0f)->raycastTarget = true;
  screen->fader = backdrop;

  // Its height is set when the screen opens: taller for the ranking.
  GameObject* content = Child(*end, "Content");
  // Sections hang from the panel's top edge, earnings and button from its bottom edge, so a change
  // of height moves the two groups apart without a new layout.
  AddRect(*content, Vector2(0.5f, 0.5f), Vector2(0.0f, -40.0f),
          Vector2(kPanelWidth, UI::BattleEnd::survivedContentHeight));
  AddPanel(*content, kPanel, 56.0f);
  screen->content = content;

  GameObject* header = Child(*content, "HeaderTxt");
  AddRect(*header, Vector2(0.5f, 1.0f), Vector2(0.0f, -40.0f), Vector2(kPanelWidth - 60.0f, 120.0f));
  screen->headerTxt = AddLabel(*header, "YOU WIN", 96.0f, kWinColor);
  screen->headerTxt->font(kBoldFont);

  BuildRankingSection(*content, *screen, rowCount);
  BuildFailureSection(*content, *screen);
  BuildEarning(*content, *screen);
  BuildNoThanksButton(*content, *screen);

  // Over the panel, so the coins fly above it.
  screen->earningCollectors = {BuildCollector(*end, coinPrefab, goldTarget)};
  // Switched off only after everything is wired. This hides the whole tree, while the failure
  // section and the row icons keep their own inactive state for when the pop-up is shown.
  end->SetActive(false);
  return screen;
}

}  // namespace Orvik
