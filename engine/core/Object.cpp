/*
 * Gives each Object an id on construction and retires it on destruction, so that an old id can be
 * told from a live one. Freed slots are reused with a new generation: once the object with id {5,
 * 1} goes, that id reads as dead and the next object in slot 5 gets {5, 2}.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Assert.h"

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // index 0 stays empty so that a default ObjectId is never alive
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
};

Table& TheTable() {
  // Built no later than the first Object's constructor, so it is destroyed after any static Object
  // that still has to unregister.
  static Table table;
  return table;
}
}  // namespace

Object::Object() : id_(ObjectTable::Register(this)) {}
// Runs after the derived destructors, so the id still counts as alive while they run.
Object::~Object() { ObjectTable::Unregister(id_); }

ObjectId ObjectTable::Register(Object* object) {
  Table& t = TheTable();
  std::uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = object;
  ++t.live;
  return ObjectId{index, t.slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
  Table& t = TheTable();
  ENGINE_ASSERT(IsAlive(id), "object unregistered twice");
  Slot& slot = t.slots[id.index];
  slot.object = nullptr;
  // Generation 0 means "never alive"; skip it when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  t.freeSlots.push_back(id.index);
  --t.live;
}

bool ObjectTable::IsAlive(ObjectId id) {
  const Table& t = TheTable();
  return id.generation != 0 && id.index < t.slots.size() && t.slots[id.index].generation == id.generation &&
         t.slots[id.index].object != nullptr;
}

Object* ObjectTable::Resolve(ObjectId id) { return IsAlive(id) ? TheTable().slots[id.index].object : nullptr; }

std::size_t ObjectTable::LiveCount() { return TheTable().live; }

}  // namespace engine
