/*
 * Collects products and money from the player at a build site and builds it when nothing is
 * missing. Load lays stored progress over the configured amounts, then either builds at once or
 * draws the rows. Entering the trigger starts a routine that runs one timer for products and one
 * for money and redraws the rows each frame; leaving stops it. Product amounts are kept in memory
 * and written out by Save, while the money still due is read from the prefs store whenever it is
 * needed.
 */
#include "framework/construction/ConstructorProductInteractor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/construction/Constructor.h"
#include "framework/construction/ConstructorItemUI.h"
#include "framework/construction/SignPanel.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"

namespace isles {

namespace {
constexpr const char* kLogTag = "productsite";
}  // namespace

void ConstructorProductInteractor::Load() {
  NameAfterSite(kLogTag, "product pay-in point");
  const std::string& key = storageKey();
  if (engine::Prefs::HasKey(key)) {
    const std::optional<std::vector<int>> amounts =
        RequirementsSaveData::AmountsFromJson(engine::Prefs::GetString(key));
    if (!amounts) {
      engine::Log::Warning(kLogTag, "stored requirements under key \"" + key +
                                        "\" are not {\"items\":[{\"amount\":n}...]}; the configured amounts stay");
    } else {
      // By position. Requirements added to the content since the save keep their configured amounts.
      const std::size_t n = std::min(amounts->size(), requirements.items.size());
      // With three stored amounts and four requirements, the first three are overwritten and the
      // fourth keeps its configured amount; surplus stored amounts are ignored. Reordering the
      // requirements would therefore give stored progress to the wrong product.
      for (std::size_t i = 0; i < n; ++i) requirements.items[i].amount = (*amounts)[i];
    }
  }
  // Progress may already be complete when the scene loads. The return skips Refresh, since Build
  // has asked for this node to be destroyed.
  if (requirements.IsCompleted() && requiredMoney() <= 0) {
    Build(false);
    return;
  }
  Refresh();
}

void ConstructorProductInteractor::Save() {
  if (!isPermanent) return;
  engine::Prefs::SetString(storageKey(), requirements.ToJson());
}

int ConstructorProductInteractor::requiredMoney() { return engine::Prefs::GetInt(moneyKey(), moneyAmount); }

void ConstructorProductInteractor::SetRequiredMoney(int value) { engine::Prefs::SetInt(moneyKey(), value); }

Constructor* ConstructorProductInteractor::constructor() { return FindSite(); }

void ConstructorProductInteractor::Build(bool _animate) {
  // When this returns false the call changes nothing further: the routine keeps its state and the
  // node stays.
  if (!BuildPaidSite(_animate)) return;
  StopAllRoutines();
  ticker = {};
  isInteracting = false;
  GetWorld()->Destroy(GetNode());
}

void ConstructorProductInteractor::OnTriggerEnter(engine::Collider& other) {
  if (!OpenTo(other)) return;
  isInteracting = true;
  // A second enter without an exit in between would otherwise leave two routines charging the
  // player at once.
  StopTicker();
  ticker = StartRoutine(Tick(engine::Ref<engine::SceneNode>(other.GetNode())));
}

void ConstructorProductInteractor::OnTriggerExit(engine::Collider& other) {
  // Only the tag is tested here, not OpenTo, so whatever decides entry has no say in stopping the
  // payment.
  if (!other.CompareTag("Player")) return;
  isInteracting = false;
  StopTicker();
}

engine::Routine ConstructorProductInteractor::Tick(engine::Ref<engine::SceneNode> _interactor) {
  return RunTick(std::move(_interactor), false);
}

// Each pass advances the timers, takes products, takes money, tests for completion and then
// redraws. With tickDuration 0.1 the money interval goes 0.095, 0.09025 and so on, reaching the
// 0.0001 floor after about 135 frames without a reset. The interval shrinks per frame, not per
// second, so a higher frame rate speeds payment up sooner.
engine::Routine ConstructorProductInteractor::RunTick(engine::Ref<engine::SceneNode> _interactor, bool whileMoving) {
  engine::Ref<ProductContainerBase> container;
  // On the player's node, or above it when the collider that entered sits on a child of the player.
  if (engine::SceneNode* node = _interactor.Get())
    container = node->GetComponentInParent<ProductContainerBase>(true);
  float productTimer = 0.0f;
  float timer = 0.0f;
  // Bad content (a zero interval) would make the tick count infinite.
  const float startInterval = std::max(tickDuration, kShortestTick);
  float tempTickDuration = startInterval;
  if (!isInteracting) co_return;
  // Waiting first means that nothing is taken at the moment the player enters.
  co_await engine::Wait::EndOfFrame();
  while (!mBuilt) {
    if (whileMoving || PlayerAtRest()) {
      const float dt = engine::Time::DeltaTime();
      productTimer += dt;
      timer += dt;
      tempTickDuration = std::max(tempTickDuration * kTickShrink, kShortestTick);
    } else {
      tempTickDuration = startInterval;
    }
    if (productTimer > productTickDuration) {
      // Reset to zero rather than reduced by the interval, so a long frame gives one round of
      // products, not several. With an interval of 0.1 s and frames of 0.04 s the timer reads
      // 0.04, 0.08, 0.12, and a round happens every third frame.
      productTimer = 0.0f;
      TakeProducts(container.Get());
    }
    if (timer >= tempTickDuration) {
      // Several ticks can fall due in one frame: a timer of 0.016 s and an interval of 0.005 s
      // give 3 ticks, and the remaining 0.001 s carries over to the next frame.
      const auto n = static_cast<long long>(std::floor(timer / tempTickDuration));
      PayMoney(n);
      timer -= tempTickDuration * static_cast<float>(n);
    }
    // At or below 0: a site whose price was lowered below what is stored still completes.
    if (requirements.IsCompleted() && requiredMoney() <= 0) {
      // Build stops the routines and destroys the node, so the routine ends here without another
      // Refresh.
      Build(true);
      co_return;
    }
    Refresh();
    if (!isInteracting) co_return;
    co_await engine::Wait::EndOfFrame();
  }
}

void ConstructorProductInteractor::TakeProducts(ProductContainerBase* container) {
  if (container == nullptr) return;
  const engine::Vec3 target = GetNode().GetPosition();
  for (RequirementItem& item : requirements.items) {
    ProductDefinitionBase* definition = item.productDefinition.Get();
    // Skips kinds that are fully paid, have no resolvable definition or are not carried. The
    // others still get their turn in the same round.
    if (item.amount <= 0 || definition == nullptr || !container->HasProduct(definition)) continue;
    ProductItem* taken = container->UseProduct(definition, &GetNode());
    if (taken == nullptr) continue;
    engine::SceneNode& node = taken->GetNode();
    // Detached so that the item does not vanish with this point, which is destroyed in the same
    // frame if this product was the last thing missing. Earlier tweens are killed so they do not
    // compete with the two started below.
    node.SetParent(nullptr, true);
    engine::Tweens::Kill(node);
    engine::Tweens::Move(node, target, kFlightSeconds);
    // Removal hangs on the shrink because it outlasts the flight, 0.3 s against 0.2 s. The
    // callback holds a weak handle, as the item may be gone by then.
    engine::Tweens::ScaleTo(node, 0.0f, kShrinkSeconds).OnComplete([ref = engine::Ref<engine::SceneNode>(node)] {
      if (engine::SceneNode* n = ref.Get()) n->GetWorld()->Destroy(*n);
    });
    --item.amount;
    ShowPaid(1, definition->icon);
  }
  // One write covers the whole round, after all the amounts have been lowered.
  Save();
}

// What is due and what is paid can differ. With 50 required, 3 ticks and 5 per tick, 15 is due; a
// balance of 10 pays only 10, and 40 is stored as still required.
void ConstructorProductInteractor::PayMoney(long long ticks) {
  const int required = requiredMoney();
  const int pay = DueAmount(ticks, moneyForOneTick, required);
  // Nothing due (money done, products not): no writes every frame.
  if (pay == 0) return;
  const int paid = TakeFromBalance(pay);
  ShowPaid(paid);
  SetRequiredMoney(required - paid);
}

void ConstructorProductInteractor::Refresh() {
  engine::SceneNode* contents = uiContents.Get();
  if (contents == nullptr) return;
  // An empty parent is the sign that no rows exist yet, so any child placed there beforehand
  // prevents their creation.
  if (contents->GetChildCount() == 0) {
    if (!constructorItemUIPrefab) {
      engine::Log::Warning(kLogTag, "product pay-in point '" + GetNode().GetName() + "' has no row template");
      return;
    }
    // The money row is created even when no money is due, because the code below finds rows by
    // index. It is then hidden by refreshRow.
    if (ConstructorItemUI* row = engine::Instantiate(constructorItemUIPrefab, contents)) {
      row->Init(moneySprite, requiredMoney());
    }
    for (const RequirementItem& item : requirements.items) {
      const ProductDefinitionBase* definition = item.productDefinition.Get();
      if (ConstructorItemUI* row = engine::Instantiate(constructorItemUIPrefab, contents)) {
        row->Init(definition != nullptr ? definition->icon : std::string(), item.amount);
      }
    }
  }
  const auto refreshRow = [contents](std::size_t index, int amount) {
    if (index >= contents->GetChildCount()) return;
    engine::SceneNode& rowNode = contents->GetChild(index);
    if (amount <= 0) {
      rowNode.SetActive(false);
    } else if (ConstructorItemUI* row = rowNode.GetComponent<ConstructorItemUI>()) {
      row->Refresh(amount);
    }
  };
  refreshRow(0, requiredMoney());
  for (std::size_t i = 0; i < requirements.items.size(); ++i) refreshRow(i + 1, requirements.items[i].amount);
  // Comes last so that the panel is fitted after finished rows have been hidden.
  if (engine::LayoutGroup* rows = contents->GetComponent<engine::LayoutGroup>()) {
    FitSignPanel(*rows, panel.Get(), panelMargin, panelMinimum);
  }
}

void ConstructorProductInteractor::StopTicker() {
  StopRoutine(ticker);
  ticker = {};
}

void ConstructorProductInteractor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ConstructorProductInteractor>("ConstructorProductInteractor")
      .Base<StorableBehaviour>()
      .Field("uiContents", &ConstructorProductInteractor::uiContents)
      .Field("panel", &ConstructorProductInteractor::panel)
      .Field("panelMargin", &ConstructorProductInteractor::panelMargin)
      .Field("panelMinimum", &ConstructorProductInteractor::panelMinimum)
      .Field("constructorItemUIPrefab", &ConstructorProductInteractor::constructorItemUIPrefab)
      .Field("moneySprite", &ConstructorProductInteractor::moneySprite)
      .Field("requirements", &ConstructorProductInteractor::requirements)
      .Field("moneyAmount", &ConstructorProductInteractor::moneyAmount)
      .Field("tickDuration", &ConstructorProductInteractor::tickDuration)
      .Field("moneyForOneTick", &ConstructorProductInteractor::moneyForOneTick)
      .Field("productTickDuration", &ConstructorProductInteractor::productTickDuration)
      .Field("isInteracting", &ConstructorProductInteractor::isInteracting);
}

}  // namespace isles
