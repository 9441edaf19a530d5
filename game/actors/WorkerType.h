#pragma once
// WorkerType: the kind of work of a WorkerManager's building, and the kind of building a rescued character
// joins. The values are stored in scene data as names; the numbers are kept stable all the same.
namespace isles {

enum class WorkerType : int {
  Woodcutter = 0,
  PlankFactory = 1,
  Banker = 2,
  StoneMiner = 3,
  Warehouse = 4,
  BrickFactory = 5,
};

}  // namespace isles
