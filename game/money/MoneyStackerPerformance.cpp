/*
 * Draws a money pile with three stretched tiles (full layers, full rows, single notes) and uses
 * note objects only for notes in flight. `totalMoney` changes at once, while `totalShownMoney`
 * follows as notes arrive or leave. ReorderMoney closes the gap, counting the notes still flying
 * in as already there. Collecting speeds up tick by tick while the player stays, and the balance
 * grows as each departing note finishes its flight.
 */
#include "game/money/MoneyStackerPerformance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/TransformExtensions.h"
#include "game/money/MoneyPayoutAnimation.h"
#include "game/player/Player.h"
#include "game/ui/FloatingAmounts.h"
#include "game/ui/MainHud.h"

namespace isles {

namespace {

// The pool sits unrotated at the pile's origin, so positions from MoneyPosition hold for notes
// inside it.
engine::SceneNode& MakePool(engine::World& world, engine::SceneNode& parent, const char* name) {
  engine::SceneNode& pool = world.CreateNode(name, &parent);
  pool.SetLocalPosition(engine::Vec3(0.0f));
  pool.SetLocalRotation(engine::kIdentityRotation);
  return pool;
}

// Leaves its pool at once, so that the pool's child count stays the number of notes in flight.
void Discard(engine::SceneNode& note) {
  note.SetParent(nullptr, true);
  note.GetWorld()->Destroy(note);
}

// The amount is credited even if the note object is gone, because the money has already left the
// pile.
void CreditNote(const engine::Ref<engine::SceneNode>& note, int amount) {
  CurrentGame::SetMoney(CurrentGame::money() + amount);
  if (note) Discard(*note);
}

}  // namespace

void MoneyStackerPerformance::Start() {
  engine::World& world = *GetWorld();
  appearPool = &MakePool(world, GetNode(), "AppearPool");
  disappearPool = &MakePool(world, GetNode(), "DisAppearPool");
  if (moneyTiles.size() < 3 || !moneyTiles[0])
    engine::Log::Warning("money", "money pile '" + GetNode().GetName() + "' needs its three tiles");
  // Measured before SetAllTiles stretches the tile: at this point its bounds stand for a single
  // note, the unit of all later positions.
  if (!moneyTiles.empty() && moneyTiles[0])
    _meshExtents = TransformExtensions::GetLocalBoundsForObject(*moneyTiles[0]).extents;
  moneyTileMaterials.clear();
  for (const auto& tile : moneyTiles) {
    // The entry is added before the null check, so material lists keep the same indices as
    // moneyTiles.
    auto& materials = moneyTileMaterials.emplace_back();
    if (!tile) continue;
    if (engine::MeshRenderer* renderer = tile->GetComponent<engine::MeshRenderer>())
      materials = renderer->GetMaterials();
    tile->SetActive(false);
  }
  // The base comes last, after the pools, extents and materials are ready, since Load draws the
  // tiles from them.
  StorableBehaviour::Start();
}

void MoneyStackerPerformance::Load() {
  totalMoney = engine::Prefs::GetInt(MoneyKey(), 0);
  // A maximum of -1 means no limit. With a maximum of 300, a stored 500 is cut to 300.
  if (maxMoneyAmount != -1 && maxMoneyAmount < totalMoney) totalMoney = maxMoneyAmount;
  // Set directly, so loaded money is simply there and no notes fly in for it.
  totalShownMoney = totalMoney / std::max(1, currencyPerMoneyItem);
  SetAllTiles();
}

void MoneyStackerPerformance::Save() {
  if (isPermanent) engine::Prefs::SetInt(MoneyKey(), totalMoney);
}

void MoneyStackerPerformance::AddMoney(int money) {
  if (money < 0) {
    engine::Log::Warning("money", "money pile '" + GetNode().GetName() + "' asked to take a negative deposit");
    return;
  }
  const int sum = totalMoney + money;
  if (maxMoneyAmount == -1 || maxMoneyAmount >= sum) {
    totalMoney = sum;
  } else if (totalMoney == maxMoneyAmount) {
    return;
  } else {
    // A deposit that does not fit fills the pile and the excess is dropped: 95 plus 10 with a
    // maximum of 100 gives 100.
    totalMoney = maxMoneyAmount;
  }
  Save();
  ReorderMoney();
}

void MoneyStackerPerformance::GetMoney(int money) {
  // Whole notes only: what leaves the pile flies to the balance note by note, so a part of a note taken
  // here would reach no one. The money below one note stays in the pile.
  const int note = std::max(1, currencyPerMoneyItem);
  // With 5 per note, a request for 12 from 23 takes min(2, 4) * 5 = 10 and leaves 13. A request
  // for 3 takes nothing.
  const int take = std::min(std::max(money, 0) / note, totalMoney / note) * note;
  if (totalMoney <= 0 || take <= 0) return;
  totalMoney -= take;
  GetWorld()->GetSystem<engine::Haptics>().LightTap();
  Save();
  ReorderMoney();
}

void MoneyStackerPerformance::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetNode().CompareTag("Player")) return;
  // Each entry starts again at the slow pace, undoing the speed-up of the last visit.
  currentMoneyPerTick = moneyPerTick;
  currentTickDuration = tickDuration;
}

void MoneyStackerPerformance::OnTriggerStay(engine::Collider& other) {
  // Checked before starting, not inside the tick: the same rule without a routine per physics step.
  if (!other.GetNode().CompareTag("Player") || stopTriggerStay) return;
  StartRoutine(CollectTick());
}

void MoneyStackerPerformance::OnDisable() {
  // A tick stopped by deactivation never clears its flag; the pile must collect again once shown.
  stopTriggerStay = false;
}

engine::Routine MoneyStackerPerformance::CollectTick() {
  stopTriggerStay = true;
  // Rounding up lets small amounts grow under any factor above 1: 1 * 1.1 becomes 2. The growth
  // comes before the take, so even the first tick uses the raised amount.
  currentMoneyPerTick = static_cast<int>(std::ceil(std::min(
      moneyTickAcceleration * static_cast<float>(currentMoneyPerTick), static_cast<float>(kMaxMoneyPerTick))));
  currentTickDuration = std::min(currentTickDuration * kTickShrink, kLongestTick);
  GetMoney(currentMoneyPerTick);
  co_await engine::Wait::Seconds(currentTickDuration);
  stopTriggerStay = false;
}

int MoneyStackerPerformance::IncomingNotes() const {
  // The child count is the only record of arriving notes, so a note must leave this pool the
  // moment it lands or turns back.
  return appearPool ? static_cast<int>(appearPool->GetChildCount()) : 0;
}

void MoneyStackerPerformance::ReorderMoney() {
  const int wanted = totalMoney / std::max(1, currencyPerMoneyItem);
  // With 10 shown, 2 arriving and 9 wanted, d is 3: two arriving notes turn back and one leaves
  // the tiles. Each FlyIn or FlyOut changes shown plus arriving by exactly one, so d need not be
  // computed again.
  int d = totalShownMoney + IncomingNotes() - wanted;
  for (; d < 0; ++d) FlyIn();
  for (; d > 0; --d) FlyOut();
}

void MoneyStackerPerformance::FlyIn() {
  engine::SceneNode* note =
      singleMoneyPrefab && appearPool ? engine::Instantiate(singleMoneyPrefab, appearPool.Get()) : nullptr;
  if (note == nullptr) {
    // Without a note to fly, the tiles show the note at once.
    ++totalShownMoney;
    SetAllTiles();
    return;
  }
  // The new note is already in the pool and counts itself: with 10 shown and no others arriving,
  // it heads for place 11.
  const engine::Vec3 slot = MoneyPosition(totalShownMoney + IncomingNotes());
  if (moneySpawnPoint) {
    note->SetPosition(moneySpawnPoint->GetPosition());
  } else {
    note->SetLocalPosition(engine::Vec3(0.0f, 10.0f, 0.0f));
  }
  engine::Tweens::MoveLocal(*note, slot, kNoteFlightSeconds)
      .OnComplete([self = engine::Ref<MoneyStackerPerformance>(this), ref = engine::Ref<engine::SceneNode>(note)] {
        // The note leaves the pool before the shown count rises, so it is never counted twice. It
        // is discarded even when the pile no longer exists.
        if (ref) Discard(*ref);
        if (!self) return;
        ++self->totalShownMoney;
        self->SetAllTiles();
      });
}

void MoneyStackerPerformance::FlyOut() {
  engine::SceneNode* note = nullptr;
  if (IncomingNotes() == 0) {
    if (singleMoneyPrefab && disappearPool) {
      note = engine::Instantiate(singleMoneyPrefab, disappearPool.Get());
      // Placed before the count drops, so the note starts from the topmost place still shown.
      if (note != nullptr) note->SetLocalPosition(MoneyPosition(totalShownMoney));
    }
    --totalShownMoney;
    SetAllTiles();
  } else {
    // A note still on its way in is turned back first. It was never part of totalShownMoney, so
    // the tiles stay as they are.
    note = &appearPool->GetChild(appearPool->GetChildCount() - 1);
    note->SetParent(disappearPool.Get(), true);
    engine::Tweens::Kill(*note);  // its arrival never counts
  }
  // Counted where the player sees the notes leave; the balance gains each as it lands.
  FloatingAmounts::Gain(GetNode(), currencyPerMoneyItem);
  if (note == nullptr) {
    // With no note to carry it, the money goes to the balance at once.
    CreditNote(engine::Ref<engine::SceneNode>(), currencyPerMoneyItem);
    return;
  }
  Credit(*note);
}

void MoneyStackerPerformance::Credit(engine::SceneNode& note) {
  // The callbacks hold copies of the amount and the note reference and nothing of the pile, so the
  // money still arrives if the pile is destroyed during the flight.
  const int amount = currencyPerMoneyItem;
  const engine::Ref<engine::SceneNode> ref(&note);
  if (MoneyPayoutAnimation* payout = note.GetComponent<MoneyPayoutAnimation>()) {
    MainHud* hud = Lazy::mainHud.Get();
    payout->Play(hud != nullptr ? hud->worldSpaceMoneyTransform.Get() : nullptr,
                 [ref, amount] { CreditNote(ref, amount); });
    return;
  }
  Player* player = Lazy::player.Get();
  if (player == nullptr) {
    CreditNote(ref, amount);
    return;
  }
  // The target is the player's position at launch; the note does not follow a moving player.
  engine::Tweens::Move(note, player->GetNode().GetPosition(), kNoteFlightSeconds).OnComplete([ref, amount] {
    CreditNote(ref, amount);
  });
}

engine::Vec3 MoneyStackerPerformance::MoneyPosition(int moneyIndex) const {
  const int x = std::max(1, xLimit), z = std::max(1, zLimit);
  // Places count from 1, and 0 is treated as the first. With xLimit 5 and zLimit 10, place 63
  // gives i = 62, layer 1 and r = 12, so the note lies at (4 e.x, 2 e.y, 2 e.z).
  const int i = std::max(0, moneyIndex - 1);
  const int layer = x * z;
  const int r = i % layer;
  const engine::Vec3& e = _meshExtents;
  return {2.0f * e.x * static_cast<float>(r % z), 2.0f * e.y * static_cast<float>(i / layer),
          2.0f * e.z * static_cast<float>(r / z)};
}

void MoneyStackerPerformance::SetAllTiles() {
  const int x = std::max(1, xLimit), z = std::max(1, zLimit);
  const int s = std::max(0, totalShownMoney);
  const int layer = x * z;
  // For 5 x 10 notes a layer, 163 shown gives 3 layers and 13 over: one full row of 10 and 3
  // single notes. Both smaller tiles lie at height 6 e.y, the single notes one row further along
  // z.
  const float layers = static_cast<float>(s / layer);
  const int rem = s % layer;
  const float rows = static_cast<float>(rem / z);
  const engine::Vec3& e = _meshExtents;
  SetMoneyTile(0, static_cast<float>(x), layers, static_cast<float>(z), 0.0f, 0.0f, 0.0f);
  SetMoneyTile(1, rows, 1.0f, static_cast<float>(z), 0.0f, 2.0f * e.y * layers, 0.0f);
  SetMoneyTile(2, 1.0f, 1.0f, static_cast<float>(rem % z), 0.0f, 2.0f * e.y * layers, 2.0f * e.z * rows);
}

void MoneyStackerPerformance::SetMoneyTile(int index, float xSize, float ySize, float zSize, float xPos, float yPos,
                                           float zPos) {
  if (index < 0 || index >= static_cast<int>(moneyTiles.size()) || !moneyTiles[index]) return;
  engine::SceneNode& tile = *moneyTiles[index];
  // An empty part hides its tile rather than being scaled flat; 50 notes, for instance, show only
  // the layer tile.
  if (xSize == 0.0f || ySize == 0.0f || zSize == 0.0f) {
    tile.SetActive(false);
    return;
  }
  tile.SetActive(true);
  const engine::Vec3& e = _meshExtents;
  tile.SetLocalScale({zSize, ySize, xSize});
  // Shifts the centre so that the tile's first note stays at the given offset: 3 notes along x are
  // centred at 2 e.x, the middle of 0, 2 e.x and 4 e.x.
  tile.SetLocalPosition({e.x * zSize - e.x + xPos, e.y * ySize - e.y + yPos, e.z * xSize - e.z + zPos});
  if (index >= static_cast<int>(moneyTileMaterials.size())) return;
  const auto& materials = moneyTileMaterials[index];
  // The texture repeats once per note, so the print is not stretched with the tile. The pairs
  // belong to material slots 0, 1 and 2; further materials are left alone.
  const engine::Vec2 scales[3] = {{zSize, xSize}, {1.0f, ySize}, {zSize, ySize}};
  for (std::size_t m = 0; m < materials.size() && m < 3; ++m) {
    if (materials[m]) materials[m]->SetTextureScale(engine::Material::kMainTexture, scales[m]);
  }
}

// Totals, pools and measured extents are not registered, since Start and Load set them anew.
void MoneyStackerPerformance::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MoneyStackerPerformance>("MoneyStackerPerformance")
      .Base<StorableBehaviour>()
      .Field("moneyTiles", &MoneyStackerPerformance::moneyTiles)
      .Field("singleMoneyPrefab", &MoneyStackerPerformance::singleMoneyPrefab)
      .Field("moneySpawnPoint", &MoneyStackerPerformance::moneySpawnPoint)
      .Field("currencyPerMoneyItem", &MoneyStackerPerformance::currencyPerMoneyItem)
      .Field("maxMoneyAmount", &MoneyStackerPerformance::maxMoneyAmount)
      .Field("xLimit", &MoneyStackerPerformance::xLimit)
      .Field("zLimit", &MoneyStackerPerformance::zLimit)
      .Field("tickDuration", &MoneyStackerPerformance::tickDuration)
      .Field("moneyPerTick", &MoneyStackerPerformance::moneyPerTick)
      .Field("moneyTickAcceleration", &MoneyStackerPerformance::moneyTickAcceleration);
}

}  // namespace isles
