#pragma once
// Engine objects and the object table.
//
// Every SceneNode and Component is an Object with a stable ObjectId: an index into one process-wide table plus
// a generation that changes when the slot is reused. Ownership is elsewhere (the scene owns nodes, nodes own
// components); the table only answers "is this object still alive?" so that Ref<T> can read as null once its
// object is gone. Single-threaded.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  friend bool operator==(ObjectId, ObjectId) = default;
  explicit operator bool() const { return generation != 0; }
  std::uint64_t Packed() const { return (std::uint64_t{generation} << 32) | index; }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId GetObjectId() const { return id_; }
  // Destroy() was called; the object goes away at the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  Object();

 private:
  friend class World;
  friend class SceneNode;
  ObjectId id_;
  bool destroyRequested_ = false;
};

class ObjectTable {
 public:
  static bool IsAlive(ObjectId id);
  static Object* Resolve(ObjectId id);
  static std::size_t LiveCount();

 private:
  friend class Object;
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(engine::ObjectId id) const noexcept { return std::hash<std::uint64_t>{}(id.Packed()); }
};
