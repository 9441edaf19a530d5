// The production machine: timing of the conveyor at speed 1 and 2, a full output pile idling it, where the
// products are put, and the sawmill show that accompanies a conversion.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/ProductNodeSequencer.h"
#include "game/production/ProductConverter.h"
#include "game/production/SawmillAnimation.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using engine::Vec3;
using isles::ProductContainerBase;
using isles::ProductDefinition;
using isles::ProductItem;

// The output pile, noting the pose and interactor of everything it is handed.
class RecordingPile final : public ProductContainerBase {
 public:
  // What is known about a product at the moment of hand-over, including the game time, from which
  // the timing tests work out the cycles.
  struct Arrival {
    Vec3 position;
    engine::Quat rotation;
    SceneNode* parent;
    SceneNode* interactor;
    double time;
  };
  std::vector<Arrival> arrivals;

  void Pull(ProductItem& product, SceneNode* interactor) override {
    SceneNode& node = product.GetNode();
    arrivals.push_back({node.GetPosition(), node.GetRotation(), node.GetParent(), interactor, engine::Time::Now()});
    ProductContainerBase::Pull(product, interactor);
  }
};

class ConverterTest : public testkit::WorldFixture {
 protected:
  // Fine steps, so that waits end close to their durations.
  static constexpr float kStep = 0.001f;
  static constexpr double kSlack = 0.01;  // a few steps of rounding per cycle

  // Builds a shop with a machine and two piles. The two points are placed at distinct coordinates
  // so that a mix-up of axes or points would show. The kinds used here already exist, since
  // members are initialised before the constructor body runs.
  ConverterTest() {
    SceneNode& shop = CreateNode("PlankFactory");
    shop.AddComponent<isles::ShopBase>();
    machine = &CreateNode("Machine", &shop);
    SceneNode& convertPoint = CreateNode("ConvertPoint", machine);
    convertPoint.SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    SceneNode& conveyorEnd = CreateNode("ConveyorEnd", machine);
    conveyorEnd.SetPosition(Vec3(5.0f, 0.5f, 0.0f));

    SceneNode& logPile = CreateNode("LogPile", &shop);
    logPile.AddComponent<isles::ProductNodeSequencer>().capacity = 10;
    input = &logPile.AddComponent<ProductContainerBase>();
    logPile.AddComponent<isles::ProductAllocater>().definitions = {&log};

    SceneNode& plankPile = CreateNode("PlankPile", &shop);
    plankPile.AddComponent<isles::ProductNodeSequencer>().capacity = 10;
    output = &plankPile.AddComponent<RecordingPile>();
    plankPile.AddComponent<isles::ProductAllocater>().definitions = {&plank};

    converter = &machine->AddComponent<isles::ProductConverter>();
    converter->convertTransform = &convertPoint;
    converter->conveyorEndTransform = &conveyorEnd;
    converter->conversionDuration = 2.0f;
    converter->conveyorGetPackageDelay = 0.5f;
    converter->containerIn = input;
    converter->containerOut = output;
  }

  // Extents are off-centre on purpose: a product rests on a point by its lowest y, not by half its height.
  ProductDefinition& MakeKind(const std::string& name, float centreY, float halfHeight) {
    models_.push_back(std::make_unique<engine::Template>(SceneNode::CreateDetached(name + "Model")));
    kinds_.push_back(std::make_unique<ProductDefinition>());
    ProductDefinition& kind = *kinds_.back();
    kind.SetName(name);
    // A plain pointer; the template itself is owned by models_.
    kind.productItemPrefab = models_.back().get();
    kind.useCustomBounds = true;
    kind.customBounds = {Vec3(0.0f, centreY, 0.0f), Vec3(0.5f, halfHeight, 0.5f)};
    return kind;
  }

  void FillInput(int logs) {
    for (int i = 0; i < logs; ++i) input->Pull(*log.Generate(&input->GetNode()), nullptr);
  }
  double Now() const { return engine::Time::Now(); }
  // Takes an absolute time and overshoots by no more than about one step, so rounding doesn't add
  // up over several calls. A time already past returns at once.
  void StepTo(double time) {
    while (Now() < time) StepFrame(kStep);
  }
  // Counts products of one kind by comparing definition addresses, and passes over empty places in
  // the list.
  int Count(ProductContainerBase& pile, const ProductDefinition& kind) {
    int n = 0;
    for (const auto& item : pile.products) n += (item && item->definition.Get() == &kind) ? 1 : 0;
    return n;
  }

  // These two vectors must stay above log and plank: members are initialised in the order of
  // declaration, and MakeKind pushes into both. Holding unique_ptrs keeps the references valid
  // when a vector grows.
  std::vector<std::unique_ptr<engine::Template>> models_;
  std::vector<std::unique_ptr<ProductDefinition>> kinds_;
  ProductDefinition& log = MakeKind("Log", 0.05f, 0.25f);    // lowest y -0.2
  ProductDefinition& plank = MakeKind("Plank", 0.2f, 0.3f);  // lowest y -0.1
  SceneNode* machine = nullptr;
  ProductContainerBase* input = nullptr;
  RecordingPile* output = nullptr;
  isles::ProductConverter* converter = nullptr;
};

TEST_F(ConverterTest, TheKindsComeFromTheTransferPointsOnceTheFirstFrameIsOver) {
  // The kind is still unset right after construction, so code that needs it has to wait for the
  // first frame.
  EXPECT_FALSE(converter->definitionIn);
  StepFrame(kStep);
  EXPECT_EQ(converter->definitionIn.Get(), &log);
  EXPECT_EQ(converter->definitionOut.Get(), &plank);
}

struct TimingCase {
  float speed;
  double firstOutput;  // the first wait, then the move and the conversion at this speed
  double cycle;        // move and conversion at this speed, plus the unscaled polling interval
};

class ConverterTimingTest : public ConverterTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ConverterTimingTest, FourLogsBecomeFourPlanksOnePerCycle) {
  const TimingCase c = GetParam();
  converter->factorySpeed = c.speed;
  FillInput(4);
  const double start = Now();

  // Runs one second past the fourth plank: 2.6 + 3 * 2.6 + 1 = 11.4 s at speed 1, and 1.55 + 3 *
  // 1.55 + 1 = 7.2 s at speed 2.
  StepTo(start + c.firstOutput + 3 * c.cycle + 1.0);

  ASSERT_EQ(output->arrivals.size(), 4u);
  EXPECT_EQ(Count(*output, plank), 4);
  EXPECT_EQ(input->productCount(), 0);
  EXPECT_EQ(converter->conveyorBusyCount, 0);
  EXPECT_NEAR(output->arrivals[0].time - start, c.firstOutput, kSlack);
  for (std::size_t i = 1; i < output->arrivals.size(); ++i) {
    // Neighbouring arrivals are compared rather than totals, so the slack covers one cycle and
    // small rounding errors don't pile up.
    EXPECT_NEAR(output->arrivals[i].time - output->arrivals[i - 1].time, c.cycle, kSlack) << "output " << i;
  }
}

// At speed 1 the move takes 0.1 s and the conversion 2.0 s, together 2.1 s. Speed 2 halves that to
// 1.05 s but leaves the 0.5 s wait as it is.
INSTANTIATE_TEST_SUITE_P(Speeds, ConverterTimingTest,
                         ::testing::Values(TimingCase{1.0f, 0.5 + 2.1, 2.1 + 0.5},
                                           TimingCase{2.0f, 0.5 + 1.05, 1.05 + 0.5}),
                         [](const auto& info) {
                           // gtest allows no dot in a test name, hence the cast to int. Two speeds
                           // with the same whole part would clash.
                           return "Speed" + std::to_string(static_cast<int>(info.param.speed));
                         });

TEST_F(ConverterTest, AnInputIsConsumedWhenItReachesTheMachineNotBefore) {
  FillInput(2);
  const double start = Now();

  // Halfway through the 0.1 s move: the log has left the pile, which drops from 2 to 1, and the
  // machine counts as busy.
  StepTo(start + 0.5 + 0.05);
  EXPECT_EQ(converter->conveyorBusyCount, 1);
  EXPECT_EQ(input->productCount(), 1);
  EXPECT_TRUE(output->arrivals.empty());

  // At 2.55 s, just before the first plank is due at 2.6 s.
  StepTo(start + 0.5 + 2.1 - 0.05);
  EXPECT_TRUE(output->arrivals.empty());
}

TEST_F(ConverterTest, AFullOutputPileKeepsTheInputAndIdlesUntilAProductIsTaken) {
  // Room for two planks against four logs, so the pile fills up with input left over.
  output->GetNode().GetComponent<isles::ProductNodeSequencer>()->capacity = 2;
  FillInput(4);
  const double start = Now();

  // Four cycles would need about 10.4 s, so after 20 s the two remaining logs can only be
  // explained by the full pile.
  StepTo(start + 20.0);
  EXPECT_EQ(output->productCount(), 2);
  EXPECT_EQ(input->productCount(), 2);
  EXPECT_EQ(converter->conveyorBusyCount, 0);

  // Taking a plank frees one place. The test then owns the product and removes its node.
  ProductItem* taken = output->UseProduct(&plank, nullptr);
  ASSERT_NE(taken, nullptr);
  World().Destroy(taken->GetNode());
  const double freed = Now();
  // Allows up to 0.5 s until the machine looks again, 2.1 s for the conversion and 0.1 s to spare.
  // That is time for one plank, after which the pile is full again.
  StepTo(freed + 0.5 + 2.1 + 0.1);

  EXPECT_EQ(output->arrivals.size(), 3u);
  EXPECT_EQ(output->productCount(), 2);
  EXPECT_EQ(input->productCount(), 1);
}

TEST_F(ConverterTest, AnUnlimitedOutputPileAlwaysHasRoom) {
  // A capacity of -1 stands for no limit and needs its own case: a plain count < capacity test
  // would find no room even in an empty pile.
  output->GetNode().GetComponent<isles::ProductNodeSequencer>()->capacity = -1;
  FillInput(1);

  StepTo(Now() + 3.0);

  EXPECT_EQ(output->arrivals.size(), 1u);
}

TEST_F(ConverterTest, TheInputRestsOnTheConvertPointAndTheOutputOnTheConveyorEnd) {
  FillInput(1);
  ProductItem& log = *input->products.back();
  Vec3 consumedAt(0.0f);
  SceneNode* consumedUnder = nullptr;
  engine::Quat consumedRotation;
  // The log is gone by the time the stepping ends, so its last pose is copied while it is being
  // destroyed. The captured locals outlive the StepTo call in which that happens.
  log.Destroyed.Subscribe([&](ProductItem& item) {
    consumedAt = item.GetNode().GetPosition();
    consumedRotation = item.GetNode().GetRotation();
    consumedUnder = item.GetNode().GetParent();
  });

  StepTo(Now() + 3.0);

  EXPECT_EQ(consumedUnder, machine);
  EXPECT_NEAR(consumedAt.x, 1.0f, 1e-4f);
  // The lowest point of a log is 0.2 below its origin, so resting on y = 2.0 puts the origin at
  // 2.2. Half its height would give 2.25 instead.
  EXPECT_NEAR(consumedAt.y, 2.2f, 1e-4f);
  EXPECT_NEAR(consumedAt.z, 3.0f, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(consumedRotation, engine::Quat(1, 0, 0, 0))), 1.0f, 1e-4f);

  ASSERT_EQ(output->arrivals.size(), 1u);
  const RecordingPile::Arrival& plankArrival = output->arrivals[0];
  EXPECT_EQ(plankArrival.parent, machine);
  // The input pile's node is passed as the interactor, although the plank comes from the machine.
  EXPECT_EQ(plankArrival.interactor, &input->GetNode());
  EXPECT_NEAR(plankArrival.position.x, 5.0f, 1e-4f);
  // The lowest point of a plank is 0.1 below its origin: 0.5 + 0.1 = 0.6.
  EXPECT_NEAR(plankArrival.position.y, 0.6f, 1e-4f);
  EXPECT_NEAR(plankArrival.position.z, 0.0f, 1e-4f);
  // A plank leaves turned by 90 degrees around y, unlike the log, which lies unrotated.
  const engine::Quat quarterTurn = engine::QuatFromEulerDegrees(Vec3(0.0f, 90.0f, 0.0f));
  EXPECT_NEAR(std::abs(glm::dot(plankArrival.rotation, quarterTurn)), 1.0f, 1e-4f);
}

TEST_F(ConverterTest, ASpeedRaisedMidwayShortensTheNextStep) {
  FillInput(1);
  const double start = Now();
  StepTo(start + 0.52);  // the input is moving onto the machine
  converter->factorySpeed = 2.0f;

  StepTo(start + 4.0);

  ASSERT_EQ(output->arrivals.size(), 1u);
  // The move that began at speed 1 keeps its 0.1 s; the conversion after it reads the new speed
  // and takes 2.0 / 2 = 1.0 s. The plank is due at 1.6 s.
  EXPECT_NEAR(output->arrivals[0].time - start, 0.5 + 0.1 + 1.0, kSlack);
}

// Adds the sawmill show to the machine of the base fixture. The log model starts at scale 0 and
// the sparks inactive, so both are out of sight until a conversion begins.
class SawmillTest : public ConverterTest {
 protected:
  SawmillTest() {
    saw = &CreateNode("Saw", machine);
    logModel = &CreateNode("LogModel", machine);
    logModel->SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    logModel->SetLocalScale(Vec3(0.0f));
    sparks = &CreateNode("Sparks", machine);
    sparks->SetActive(false);
    sawmill = &machine->AddComponent<isles::SawmillAnimation>();
    sawmill->saw = saw;
    sawmill->log = logModel;
    sawmill->sparks = sparks;
    sawmill->sawRotateSpeed = Vec3(0.0f, 0.0f, 5.0f);
  }

  SceneNode* saw = nullptr;
  SceneNode* logModel = nullptr;
  SceneNode* sparks = nullptr;
  isles::SawmillAnimation* sawmill = nullptr;
};

TEST_F(SawmillTest, TheSawSpinsAndSparksFlyWhileALogIsCut) {
  FillInput(1);
  const double start = Now();

  // The cut runs from 0.6 s to 2.6 s, so 1.6 s is its middle.
  StepTo(start + 0.5 + 0.1 + 1.0);

  EXPECT_TRUE(sawmill->isActive);
  EXPECT_TRUE(sparks->IsActiveSelf());
  EXPECT_NEAR(logModel->GetLocalScale().x, 1.0f, 1e-4f);
  // The model travels towards negative z during the cut, starting from z = 0.
  EXPECT_LT(logModel->GetLocalPosition().z, -0.1f);
  EXPECT_GT(std::abs(saw->GetLocalEulerAngles().z), 1.0f);
}

TEST_F(SawmillTest, TheShowEndsATenthAfterTheConversionWithTheLogBackInPlace) {
  FillInput(1);
  const double start = Now();

  // The cut ends at 2.6 s. Shortly after, the saw is already off, while the rest of the show has
  // until 2.7 s to finish.
  StepTo(start + 0.5 + 0.1 + 2.0 + 0.02);
  EXPECT_FALSE(sawmill->isActive);  // the converter stops the saw at once

  StepTo(start + 0.5 + 0.1 + 2.0 + 0.1 + 0.02);
  EXPECT_FALSE(sparks->IsActiveSelf());
  EXPECT_NEAR(logModel->GetLocalScale().x, 0.0f, 1e-4f);
  // Height 1 and depth 0 are the values set in the fixture, so the next log starts from the same
  // place.
  EXPECT_NEAR(logModel->GetPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(logModel->GetPosition().z, 0.0f, 1e-4f);

  // A few more frames would turn a saw that was still running; exact equality is fair here because
  // nothing may write the rotation.
  const engine::Quat sawPose = saw->GetLocalRotation();
  StepFrames(3, kStep);
  EXPECT_EQ(saw->GetLocalRotation(), sawPose);
}

TEST_F(SawmillTest, ACraftStartOnAnInactiveMachineShowsNothing) {
  machine->SetActive(false);

  // Called directly with the conversion time as its argument, so the refusal must come from the
  // handler itself and not from an idle converter.
  sawmill->onCraftStart(2.0f);

  EXPECT_FALSE(sawmill->isActive);
}

}  // namespace
