/*
 * Describes the fuzz namespace's enum, records, asset class and component classes to the type
 * registry it is given. Each Field call ties a name to a member pointer, so the registry can reach
 * that member by name.
 */
#include "tools/fuzz/FuzzTypes.h"

namespace fuzz {

void RegisterFuzzTypes(engine::TypeRegistry& types) {
  // Names are paired with enumerators by hand, so a new enumerator has no registered name until it
  // gets its own Value call.
  types.EnumType<Kind>("Kind").Value("A", Kind::A).Value("B", Kind::B).Value("C", Kind::C);
  types.RecordType<Entry>("Entry")
      .Field("name", &Entry::name)
      .Field("amount", &Entry::amount)
      .Field("at", &Entry::at)
      .Field("node", &Entry::node)
      .Field("weights", &Entry::weights);
  types.AssetClass<Thing>("Thing")
      .Field("weight", &Thing::weight)
      .Field("other", &Thing::other)
      .Field("look", &Thing::look);
  types.ComponentClass<Part>("Part").Field("value", &Part::value);
  // The string and the member pointer are independent: renaming the C++ member leaves the
  // registered name as it was, while editing the string changes it.
  types.ComponentClass<Everything>("Everything")
      .Field("b", &Everything::b)
      .Field("i", &Everything::i)
      .Field("f", &Everything::f)
      .Field("s", &Everything::s)
      .Field("kind", &Everything::kind)
      .Field("v2", &Everything::v2)
      .Field("v3", &Everything::v3)
      .Field("v4", &Everything::v4)
      .Field("q", &Everything::q)
      .Field("color", &Everything::color)
      .Field("curve", &Everything::curve)
      .Field("node", &Everything::node)
      .Field("part", &Everything::part)
      .Field("thing", &Everything::thing)
      .Field("prefab", &Everything::prefab)
      .Field("partPrefab", &Everything::partPrefab)
      .Field("entries", &Everything::entries)
      .Field("grid", &Everything::grid)
      .Field("entry", &Everything::entry);
  types.RecordType<SaveData>("SaveData").Field("productItems", &SaveData::productItems);
  // Several field names here also appear in Everything; each is bound to this record's own member.
  types.RecordType<Requirements>("Requirements")
      .Field("items", &Requirements::items)
      .Field("thing", &Requirements::thing)
      .Field("color", &Requirements::color)
      .Field("curve", &Requirements::curve)
      .Field("q", &Requirements::q)
      .Field("kind", &Requirements::kind)
      .Field("done", &Requirements::done);
}

}  // namespace fuzz
