#pragma once
// Registration of the worker classes (workers, their huts, rescue) and of WorkerType, for scene data.

namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterGameWorkerTypes(engine::TypeRegistry& types);

}  // namespace isles
