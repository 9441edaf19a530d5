/*
 * Binds the data test classes to the names that JSON content uses for them, and implements the
 * probe that logs its own hooks. RegisterDataTestTypes describes the enum, records, asset class
 * and components to the registry it is given, and hands over to Sample::Register for the one class
 * with a private field. The probe's hooks append to one static list, so the order of calls across
 * different nodes can be compared.
 */
#include "tests/engine/data/DataTestTypes.h"

#include "engine/core/SceneNode.h"

namespace datatest {

// A static member, because &Sample::hidden_ can be named only inside the class. The order of the
// fields shows in messages: the unknown-field test expects the list to begin with flag, count.
void Sample::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Sample>("Sample")
      .Field("flag", &Sample::flag)
      .Field("count", &Sample::count)
      .Field("speed", &Sample::speed)
      .Field("label", &Sample::label)
      .Field("mood", &Sample::mood)
      .Field("v2", &Sample::v2)
      .Field("v3", &Sample::v3)
      .Field("v4", &Sample::v4)
      .Field("turn", &Sample::turn)
      .Field("exact", &Sample::exact)
      .Field("color", &Sample::color)
      .Field("curve", &Sample::curve)
      .Field("target", &Sample::target)
      .Field("helper", &Sample::helper)
      .Field("crate", &Sample::crate)
      .Field("prefab", &Sample::prefab)
      .Field("helperPrefab", &Sample::helperPrefab)
      .Field("counts", &Sample::counts)
      .Field("points", &Sample::points)
      .Field("nodes", &Sample::nodes)
      .Field("names", &Sample::names)
      .Field("stops", &Sample::stops)
      .Field("stop", &Sample::stop)
      .Field("hidden_", &Sample::hidden_, engine::Access::NonPublic);
}

// The list is built on first use and lives until the program ends, so its entries outlast the
// nodes they name.
std::vector<std::string>& HookProbe::Events() {
  static std::vector<std::string> events;
  return events;
}

// Reading through `other` here shows whether fields and roots were ready before the first hook
// ran.
void HookProbe::Awake() {
  Events().push_back("Awake " + GetNode().GetName());
  if (other) {
    countSeenAtAwake = other->count;
    otherInWorldAtAwake = other->GetNode().IsInWorld();
  }
}

void HookProbe::Start() { Events().push_back("Start " + GetNode().GetName()); }

void RegisterDataTestTypes(engine::TypeRegistry& types) {
  types.EnumType<Mood>("Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Value("Sleepy", Mood::Sleepy);
  types.RecordType<Stop>("Stop")
      .Field("label", &Stop::label)
      .Field("wait", &Stop::wait)
      .Field("at", &Stop::at)
      .Field("marker", &Stop::marker);
  types.AssetClass<Crate>("Crate")
      .Field("weight", &Crate::weight)
      .Field("title", &Crate::title)
      .Field("twin", &Crate::twin)
      .Field("look", &Crate::look);
  types.ComponentClass<Helper>("Helper").Field("value", &Helper::value);
  // Base<Helper> lets a Special fill a Ref<Helper> field and take the inherited `value` from JSON,
  // though it registers no field of its own.
  types.ComponentClass<Special>("Special").Base<Helper>();
  // Its pure virtual method means that no object can be made, so a scene naming it has to be
  // refused.
  types.ComponentClass<Abstract>("Abstract");
  Sample::Register(types);
  types.ComponentClass<HookProbe>("HookProbe").Field("other", &HookProbe::other);
  types.RecordType<SaveData>("SaveData").Field("productItems", &SaveData::productItems);
  // The order of registration is the order of members in written JSON: productDefinition, then
  // amount.
  types.RecordType<RequirementItem>("RequirementItem")
      .Field("productDefinition", &RequirementItem::productDefinition)
      .Field("amount", &RequirementItem::amount);
  types.RecordType<Look>("Look")
      .Field("color", &Look::color)
      .Field("curve", &Look::curve)
      .Field("mood", &Look::mood)
      .Field("turn", &Look::turn)
      .Field("stops", &Look::stops);
  types.RecordType<RequirementsSaveData>("RequirementsSaveData").Field("items", &RequirementsSaveData::items);
}

}  // namespace datatest
