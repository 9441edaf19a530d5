/*
 * Keeps a pile's money in Prefs and shows it with note objects that Start creates once and later
 * passes switch on and off. AddMoney and Collect change the stored total and then call
 * ReorderMoney, which brings the shown notes in line one at a time. Collect runs as a routine on
 * the player's side between trigger enter and exit and moves money from the pile to the balance.
 * Start must run first, because it fixes the storage key and fills the note list.
 */
#include "game/money/MoneyStackerGeneric.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "framework/construction/BuildingBase.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/TransformExtensions.h"
#include "game/player/Player.h"
#include "game/ui/FloatingAmounts.h"

namespace isles {

bool MoneyStackerGeneric::cheatsEnabled = false;

namespace {
const engine::Vec3 kCollectLift{0.0f, 1.2f, 0.0f};
const engine::Vec3 kBlastLift{0.0f, 1.0f, 0.0f};
}  // namespace

// There is no cached copy: each call reads the stored value, so piles with the same key share one
// total.
int MoneyStackerGeneric::totalMoney() const { return engine::Prefs::GetInt(MoneyKey(), 0); }

void MoneyStackerGeneric::SetTotalMoney(int value) { engine::Prefs::SetInt(MoneyKey(), value); }

void MoneyStackerGeneric::Start() {
  const std::string& name = GetNode().GetName();
  const BuildingBase* building = GetNode().GetComponentInParent<BuildingBase>(true);
  // The name is read once here, so renaming the node afterwards does not move the stored money.
  _storageKey = building != nullptr ? building->storageKey() + "_" + name : name;
  if (!topMoneyLayer) topMoneyLayer = &GetNode();
  if (moneyTile) {
    if (engine::MeshRenderer* renderer = moneyTile->GetComponent<engine::MeshRenderer>())
      moneyTileMaterials = renderer->GetMaterials();
  }
  // The extents are half sizes, so twice an extent is the distance between neighbouring notes.
  if (moneyPrefab)
    _meshExtents = TransformExtensions::GetLocalBoundsForObject(moneyPrefab->GetRoot()).extents;
  else
    engine::Log::Warning("money", "money pile '" + name + "' has no note template");
  // The notes must exist before the first reorder, which indexes moneyNodes.
  LayOutNotes();
  ReorderMoney();
}

void MoneyStackerGeneric::LayOutNotes() {
  moneyNodes.clear();
  if (!moneyPrefab) return;
  // With a tile, the note objects draw only the unfinished top layer, so one layer of them is
  // enough.
  const int layers = moneyTile ? 1 : std::max(0, moneyFloor);
  const engine::Vec3& e = _meshExtents;
  // (x, y, z) = the grid index (gx, gy, gz); a note sits at (2 e.x gz, 2 e.y gy, 2 e.z gx).
  engine::Vec3& g = moneyIndexVector;
  g = engine::Vec3(0.0f);
  // These refer to parts of `g`, so advancing them moves the grid index. With xFirst, a run of
  // zLimit notes goes along local x. For xLimit 5 and zLimit 10, note 12 is row 1, place 2, at (4
  // e.x, 0, 2 e.z).
  float& inner = xFirst ? g.z : g.x;
  float& outer = xFirst ? g.x : g.z;
  for (int layer = 0; layer < layers; ++layer) {
    for (int row = 0; row < xLimit; ++row) {
      for (int n = 0; n < zLimit; ++n) {
        engine::SceneNode* note = engine::Instantiate(moneyPrefab, topMoneyLayer.Get());
        if (note == nullptr) return;
        note->SetLocalPosition({2.0f * e.x * g.z, 2.0f * e.y * g.y, 2.0f * e.z * g.x});
        // Notes start hidden; ReorderStep shows them in list order, so the order of creation is
        // the order in which the pile fills.
        note->SetActive(false);
        moneyNodes.emplace_back(note);
        inner += 1.0f;
      }
      inner = 0.0f;
      outer += 1.0f;
    }
    outer = 0.0f;
    g.y += 1.0f;
  }
}

void MoneyStackerGeneric::AddMoney(int money) {
  if (money < 0) {
    engine::Log::Warning("money", "money pile '" + GetNode().GetName() + "' asked to take a negative deposit");
    return;
  }
  SetTotalMoney(totalMoney() + money);
  ReorderMoney();
}

void MoneyStackerGeneric::ReorderMoney() {
  // Each pass moves one note; a pile never holds more passes than it has note objects (+1 to see the end).
  for (std::size_t guard = 0; guard <= moneyNodes.size() + 1 && ReorderStep(); ++guard) {
  }
}

bool MoneyStackerGeneric::ReorderStep() {
  // Money short of a whole note is kept but not drawn: 23 at 5 per note shows 4 notes.
  const int notes = totalMoney() / std::max(1, currencyPerMoneyItem);
  int wanted = notes;
  bool absorbedByTile = false;
  if (moneyTile) {
    // For a layer of 5 x 10 and 124 notes, the tile stands for 2 full layers and 24 loose notes
    // lie on top at height 4 e.y.
    const int layer = std::max(1, xLimit * zLimit);
    const float layers = static_cast<float>(notes / layer);
    const engine::Vec3& e = _meshExtents;
    const float x = static_cast<float>(xLimit), z = static_cast<float>(zLimit);
    if (topMoneyLayer) topMoneyLayer->SetLocalPosition({0.0f, 2.0f * e.y * layers, 0.0f});
    moneyTile->SetLocalScale({z, layers, x});
    // A note centred on 0 reaches from -e to +e, so a block of n notes has its centre at e * n -
    // e. Two layers, centred at 0 and 2 e.y, give e.y.
    moneyTile->SetLocalPosition({e.x * z - e.x, e.y * layers - e.y, e.z * x - e.z});
    const engine::Vec2 scales[3] = {{z, x}, {1.0f, layers}, {z, layers}};
    for (std::size_t m = 0; m < moneyTileMaterials.size() && m < 3; ++m) {
      if (moneyTileMaterials[m]) moneyTileMaterials[m]->SetTextureScale(engine::Material::kMainTexture, scales[m]);
    }
    wanted = notes % layer;
    // When a layer fills up, its loose notes become part of the tile and must not fly to the
    // player. With 48 loose notes shown and the total rising to 51, only 1 is wanted, and the
    // other 47 are just switched off.
    absorbedByTile = notes >= _orderedMoneyCount;
  }
  if (wanted == _orderedMoneyCount) return false;
  if (wanted < _orderedMoneyCount) {
    // Notes leave from the end of the list, so the shown ones stay at indices 0 to
    // _orderedMoneyCount - 1.
    --_orderedMoneyCount;
    engine::SceneNode* note = moneyNodes[static_cast<std::size_t>(_orderedMoneyCount)].Get();
    if (note == nullptr) return true;
    if (absorbedByTile) {
      note->SetActive(false);
    } else {
      PlayMoneyCollectAnim(*note, false);
    }
    return true;
  }
  // At most one fewer note than the objects made is shown.
  if (_orderedMoneyCount >= static_cast<int>(moneyNodes.size()) - 1) return false;
  if (engine::SceneNode* note = moneyNodes[static_cast<std::size_t>(_orderedMoneyCount)].Get())
    PlayMoneyGenerateAnim(*note);
  ++_orderedMoneyCount;
  return true;
}

void MoneyStackerGeneric::PlayMoneyGenerateAnim(engine::SceneNode& money) {
  // Scaled to nothing before it is switched on, so it does not show at full size first.
  money.SetLocalScale(engine::Vec3(0.0f));
  money.SetActive(true);
  engine::Tweens::ScaleTo(money, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
}

void MoneyStackerGeneric::PlayMoneyCollectAnim(engine::SceneNode& money, bool onlyBlast) {
  if (onlyBlast) return;
  // The pile's own note is only hidden, ready to be shown again at once; a temporary copy makes
  // the flight.
  money.SetActive(false);
  if (!moneyPrefab) return;
  engine::SceneNode& copy = engine::Instantiate(*moneyPrefab, money.GetPosition(), money.GetRotation());
  // Without a player the copy spins and shrinks where it is.
  if (const Player* player = Lazy::player.Get()) {
    engine::Tweens::Move(copy, player->GetNode().GetPosition() + kCollectLift, 0.35f).SetEase(engine::Ease::InCubic);
  }
  const engine::Vec3 spin(static_cast<float>(engine::Random::Range(0, 180)),
                          static_cast<float>(engine::Random::Range(0, 180)),
                          static_cast<float>(engine::Random::Range(0, 180)));
  engine::Tweens::Rotate(copy, spin, 0.5f);
  engine::Tweens::ScaleTo(copy, 0.0f, 0.4f)
      .SetEase(engine::Ease::InBack)
      .OnComplete([ref = engine::Ref<engine::SceneNode>(&copy)] {
        if (!ref) return;
        // The 0.5 s rotation is still running when the 0.4 s shrink completes, so the remaining
        // tweens are stopped before their node is destroyed.
        engine::Tweens::Kill(*ref);
        ref->GetWorld()->Destroy(*ref);
      });
}

void MoneyStackerGeneric::Update() {
  if (!cheatsEnabled) return;
  if (engine::Keyboard::Current().WasPressedThisFrame(engine::Key::X)) AddMoney(kCheatAmount);
}

void MoneyStackerGeneric::OnTriggerEnter(engine::Collider& other) {
  engine::SceneNode& node = other.GetNode();
  if (!node.CompareTag("Player")) return;
  // A second enter without an exit replaces the running routine, so the pile is not collected
  // twice over.
  if (collectRunner_) collectRunner_->StopRoutine(collectRoutine_);
  engine::Component* runner = node.GetComponent<Player>();
  if (runner == nullptr) runner = &other;
  // The runner is kept together with the handle, because the routine has to be stopped on the
  // component that started it.
  collectRunner_ = runner;
  collectRoutine_ = runner->StartRoutine(Collect(&node));
}

void MoneyStackerGeneric::OnTriggerExit(engine::Collider& other) {
  if (!other.GetNode().CompareTag("Player")) return;
  if (collectRunner_) collectRunner_->StopRoutine(collectRoutine_);
  collectRunner_.Reset();
  collectRoutine_ = {};
}

engine::Routine MoneyStackerGeneric::Collect(engine::Ref<engine::SceneNode> player) {
  // Runs on the player's component: it may outlive the pile.
  const engine::Ref<MoneyStackerGeneric> self(this);
  // `self` is tested again after each wait, before any member is used, so the routine ends by
  // itself once the pile is gone.
  for (int steps = 0; self; ++steps) {
    // Time is counted in steps since the player entered, so leaving and coming back starts with
    // the small amount again. With the defaults, steps 0 to 5 ask for 10 each and later ones for
    // 30.
    const float elapsed = static_cast<float>(steps) * kStepSeconds;
    const int total = totalMoney();
    if (collectedMoneyAmount < total) {
      const int wanted = elapsed > moneyStackWaitTime ? collectedMoneyAfterWait : collectedMoneyAmount;
      // Never more than the pile holds: the balance gains only money that was in it.
      const int step = std::clamp(wanted, 0, total);
      SetTotalMoney(total - step);
      CurrentGame::SetMoney(CurrentGame::money() + step * multiplier);
      FloatingAmounts::Gain(GetNode(), step * multiplier);
      if (engine::ParticleEffect* blast = moneyBlast.Get(); blast != nullptr && player) {
        blast->GetNode().SetPosition(player->GetPosition() + kBlastLift);
        blast->Play();
      }
      GetWorld()->GetSystem<engine::Haptics>().LightTap();
      ReorderMoney();
    } else if (total > 0) {
      // A rest no larger than collectedMoneyAmount goes in one piece, without blast or tap.
      CurrentGame::SetMoney(CurrentGame::money() + total * multiplier);
      FloatingAmounts::Gain(GetNode(), total * multiplier);
      SetTotalMoney(0);
      ReorderMoney();
    }
    // The wait also follows an empty pass, so money added while the player stands here is still
    // collected.
    co_await engine::Wait::Seconds(kStepSeconds);
  }
}

// State such as moneyNodes is left out; Start rebuilds it from these fields and the stored total.
void MoneyStackerGeneric::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MoneyStackerGeneric>("MoneyStackerGeneric")
      .Field("topMoneyLayer", &MoneyStackerGeneric::topMoneyLayer)
      .Field("moneyTile", &MoneyStackerGeneric::moneyTile)
      .Field("currencyPerMoneyItem", &MoneyStackerGeneric::currencyPerMoneyItem)
      .Field("moneyPrefab", &MoneyStackerGeneric::moneyPrefab)
      .Field("moneyBlast", &MoneyStackerGeneric::moneyBlast)
      .Field("collectedMoneyAmount", &MoneyStackerGeneric::collectedMoneyAmount)
      .Field("collectedMoneyAfterWait", &MoneyStackerGeneric::collectedMoneyAfterWait)
      .Field("moneyStackWaitTime", &MoneyStackerGeneric::moneyStackWaitTime)
      .Field("multiplier", &MoneyStackerGeneric::multiplier)
      .Field("moneyFloor", &MoneyStackerGeneric::moneyFloor)
      .Field("xLimit", &MoneyStackerGeneric::xLimit)
      .Field("zLimit", &MoneyStackerGeneric::zLimit)
      .Field("xFirst", &MoneyStackerGeneric::xFirst)
      .Method("AddMoney", &MoneyStackerGeneric::AddMoney);
}

}  // namespace isles
