#pragma once
// The worker soak map, built in code on a flat navigation mesh and shared by the soak test and the worker
// benchmark: `crews` copies, side by side, of
//   - a woodcutters' hut with `woodcuttersPerCrew` woodcutters (the hired one plus others joined as rescued
//     workers do) and a grove of trees;
//   - a sawmill: a plank-factory hut whose carriers fetch logs from the woodcutters' stockpile into the
//     converter's input pile, the converter turning each log into a plank on its output pile;
//   - a buyer taking one plank off the output pile every two seconds (the products "sold");
//   - a banker touring two houses whose generators make money bundles, paying each bundle into the balance.
// The Ledger watches every product of the world, so a run can prove that nothing was lost or made twice.
// Nothing here uses GoogleTest; failures are reported as text.
#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/reflect/Instantiate.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/ProductNodeSequencer.h"
#include "game/actors/BankerAI.h"
#include "game/actors/WorkerAI.h"
#include "game/actors/WorkerManager.h"
#include "game/construction/ConstructorWithParticle.h"
#include "game/player/MainResource.h"
#include "game/production/ProductAllocatorTarn.h"
#include "game/production/ProductConverter.h"

namespace soakmap {

using engine::SceneNode;
using engine::Vec3;

// Takes the top product off `pile` every `period` seconds and destroys it a frame later, so that a ledger
// looking once per frame sees every product it sells.
class Buyer : public engine::Component {
 public:
  engine::Ref<isles::ProductContainerBase> pile;
  float period = 2.0f;
  int sold = 0;

  void Start() override {
    InvokeRepeating([this] { Buy(); }, period, period);
  }
  void Update() override {
    if (leaving_) GetWorld()->Destroy(leaving_->GetNode());
    leaving_ = nullptr;
  }

 private:
  void Buy() {
    if (!pile || pile->productCount() == 0) return;
    isles::ProductItem* item = pile->UseProduct(pile->productCount() - 1, &GetNode());
    if (item == nullptr) return;
    ++sold;
    leaving_ = item;
  }

  engine::Ref<isles::ProductItem> leaving_;
};

struct Crew {
  engine::Ref<isles::WorkerManager> woodcutters;
  engine::Ref<isles::WorkerManager> sawmill;
  engine::Ref<isles::ProductConverter> converter;
  engine::Ref<Buyer> buyer;
  engine::Ref<isles::BankerAI> banker;
};

struct Map {
  std::vector<Crew> crews;
  std::vector<engine::Ref<isles::WorkerAI>> workers;  // filled once the huts have hired (after a frame)

  int Sold() const {
    int sold = 0;
    for (const Crew& crew : crews) sold += crew.buyer ? crew.buyer->sold : 0;
    return sold;
  }
};

inline SceneNode& FromContent(const std::string& path, const Vec3& at, SceneNode* parent = nullptr) {
  engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(path);
  if (!source) throw std::runtime_error("no content template " + path);
  SceneNode& node = engine::Instantiate(*source, parent);
  node.SetPosition(at);
  return node;
}

inline isles::WorkerManager& MakeHut(isles::WorkerType type, const std::string& workerTemplate, const Vec3& at,
                                     int stockpileCapacity) {
  SceneNode& hut = FromContent("templates/actors/WoodcutterHut", at);
  hut.SetName(std::string(type == isles::WorkerType::Woodcutter ? "Woodcutters" : "Sawmill") +
              std::to_string(static_cast<int>(at.x)));
  auto* manager = hut.GetComponent<isles::WorkerManager>();
  manager->type = type;
  manager->workerAIPrefab = engine::Resources::Load<engine::Template>(workerTemplate).Get();
  manager->stockPileContainer->sequencer()->SetCapacity(stockpileCapacity);
  return *manager;
}

// Builds the mesh and the crews; the huts hire at the first frame, then JoinWorkers adds the others.
inline Map Build(engine::World& world, int crews, int woodcuttersPerCrew) {
  const float spacing = 40.0f;
  engine::NavBuildInput floor;
  floor.planes.push_back({Vec3(spacing * 0.5f * static_cast<float>(crews - 1), 0.0f, 0.0f),
                          engine::Vec2(spacing * static_cast<float>(crews) + 20.0f, 70.0f)});
  if (!world.GetSystem<engine::NavigationSystem>().BuildMesh(floor, {})) {
    throw std::runtime_error("the navigation mesh did not build");
  }

  Map map;
  for (int c = 0; c < crews; ++c) {
    const float x = spacing * static_cast<float>(c);
    Crew crew;
    crew.woodcutters = &MakeHut(isles::WorkerType::Woodcutter, "templates/actors/Woodcutter", {x, 0, 0}, 24);
    for (int t = 0; t < 10; ++t) {
      const float tx = x - 10.0f + 5.0f * static_cast<float>(t % 5);
      const float tz = 10.0f + 6.0f * static_cast<float>(t / 5);
      FromContent("templates/world/Tree", {tx, 0, tz});
    }

    isles::WorkerManager& sawmill =
        MakeHut(isles::WorkerType::PlankFactory, "templates/actors/Carrier", {x, 0, -16}, 12);
    crew.sawmill = &sawmill;
    isles::ProductContainer& input = *sawmill.stockPileContainer;
    // The sawmill's input is nobody's pick-up point.
    if (auto* job = input.GetNode().GetComponent<isles::ActorSupplyJobBase>()) world.DestroyImmediate(*job);

    SceneNode& output = world.CreateNode("PlankPile", &sawmill.GetNode());
    output.SetLocalPosition({-3, 0, 0});
    output.AddComponent<isles::ProductContainer>();
    output.AddComponent<isles::ProductNodeSequencer>().capacity = 20;
    auto& outputPoint = output.AddComponent<isles::ProductAllocatorTarn>();
    outputPoint.definitions.emplace_back(engine::Resources::Load<isles::ProductDefinition>("Plank").Get());

    auto& converter = sawmill.GetNode().AddComponent<isles::ProductConverter>();
    converter.containerIn = &input;
    converter.containerOut = output.GetComponent<isles::ProductContainer>();
    converter.conversionDuration = 1.5f;
    converter.conveyorGetPackageDelay = 0.2f;
    crew.converter = &converter;

    SceneNode& buyerNode = world.CreateNode("Buyer", &sawmill.GetNode());
    auto& buyer = buyerNode.AddComponent<Buyer>();
    buyer.pile = output.GetComponent<isles::ProductContainer>();
    crew.buyer = &buyer;
    auto& banker = *FromContent("templates/actors/Banker", {x + 12.0f, 0, -4}).GetComponent<isles::BankerAI>();
    for (int h = 0; h < 2; ++h) {
      const Vec3 at(x + 10.0f + 8.0f * static_cast<float>(h), 0.0f, -12.0f);
      SceneNode& site = world.CreateNode("HouseSite" + std::to_string(c) + "_" + std::to_string(h));
      site.SetPosition(at);
      banker.houseList.emplace_back(&site.AddComponent<isles::ConstructorWithParticle>());
      FromContent("templates/production/House", at, &site);
    }
    crew.banker = &banker;
    map.crews.push_back(crew);
  }
  (void)woodcuttersPerCrew;
  return map;
}

// After the first frame: the hired workers, plus woodcuttersPerCrew - 1 woodcutters joining each hut; the
// bankers start touring, as a rescue starts them.
inline void JoinWorkers(Map& map, int woodcuttersPerCrew) {
  for (Crew& crew : map.crews) {
    crew.banker->BankerActivate();
    isles::WorkerManager& hut = *crew.woodcutters;
    for (int i = 1; i < woodcuttersPerCrew; ++i) {
      SceneNode& node =
          FromContent("templates/actors/Woodcutter",
                      hut.GetNode().GetPosition() + Vec3(-2.0f - static_cast<float>(i), 0, 4), &hut.GetNode());
      auto* worker = node.GetComponent<isles::WorkerAI>();
      worker->owner = &hut;
      hut.WorkerActivate(*worker);
    }
  }
  map.workers.clear();
  std::vector<isles::WorkerAI*> all;
  engine::World::Current()->FindComponents(all);
  for (isles::WorkerAI* worker : all) map.workers.emplace_back(worker);
}

// Every product the world ever held, by kind: made (first seen), destroyed, and where each live one is.
class Ledger {
 public:
  struct Kind {
    int made = 0;
    int destroyed = 0;
  };

  // Looks at the world now. A product outside every container longer than `maxLoose` seconds is lost, one in
  // two containers at once is duplicated; both are recorded in Faults().
  void Observe(engine::World& world, double maxLoose = 2.0) {
    const double now = world.GetTime().time;
    items_.clear();
    world.FindComponents(items_, true);
    for (isles::ProductItem* item : items_) {
      auto [it, fresh] = known_.try_emplace(item->GetObjectId().Packed());
      if (fresh) {
        it->second = Entry{engine::Ref<isles::ProductItem>(item), KindName(*item), 0, now};
        ++kinds_[it->second.kind].made;
      }
    }
    containers_.clear();
    world.FindComponents(containers_, true);
    for (auto& [index, entry] : known_) entry.holders = 0;
    for (isles::ProductContainerBase* container : containers_) {
      for (const auto& product : container->products) {
        if (!product) continue;
        auto it = known_.find(product->GetObjectId().Packed());
        if (it != known_.end()) ++it->second.holders;
      }
    }
    for (auto it = known_.begin(); it != known_.end();) {
      Entry& entry = it->second;
      if (!entry.item) {
        ++kinds_[entry.kind].destroyed;
        it = known_.erase(it);
        continue;
      }
      if (entry.holders > 1) Fault(now, entry, "is held by " + std::to_string(entry.holders) + " containers");
      if (entry.holders > 0) entry.looseSince = now;
      if (now - entry.looseSince > maxLoose) {
        Fault(now, entry, "has been in no container since " + std::to_string(entry.looseSince));
        entry.looseSince = now;
      }
      ++it;
    }
  }

  const Kind& Of(const std::string& kind) { return kinds_[kind]; }
  int Live(const std::string& kind) const {
    int live = 0;
    for (const auto& [index, entry] : known_) live += entry.kind == kind ? 1 : 0;
    return live;
  }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  struct Entry {
    engine::Ref<isles::ProductItem> item;
    std::string kind;
    int holders = 0;
    double looseSince = 0.0;
  };

  static std::string KindName(const isles::ProductItem& item) {
    return item.definition ? item.definition->GetName() : std::string("?");
  }
  void Fault(double now, const Entry& entry, const std::string& what) {
    if (faults_.size() < 20) faults_.push_back("at " + std::to_string(now) + " s a " + entry.kind + " " + what);
  }

  std::unordered_map<std::uint64_t, Entry> known_;
  std::map<std::string, Kind> kinds_;
  std::vector<isles::ProductItem*> items_;
  std::vector<isles::ProductContainerBase*> containers_;
  std::vector<std::string> faults_;
};

}  // namespace soakmap
