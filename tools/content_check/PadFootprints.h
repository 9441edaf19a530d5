#pragma once
// PadFootprints: a site's pay-in point pays whoever stands in its trigger volume, and the player finds that volume
// by what is drawn on the ground there: the sign's flat disc or panel (a world-space canvas lying flat) or a
// flat outline (a thin box or cylinder). Where the two part, the player stands on the drawing and nothing
// happens, or pays from beside it. This finds, for every pay-in point with a trigger box, the largest flat
// drawing among its children and reports it when one of its edges on the ground lies more than
// kToleranceMetres from the trigger's. The tree is detached; nothing runs.
#include <string>
#include <vector>

namespace engine {
class SceneNode;
}

namespace tools {

inline constexpr float kPadToleranceMetres = 0.15f;

// One line per pad that parts from its trigger:
// "<file>: pay-in pad '<path>' drawn over x [a, b] z [c, d] but its trigger covers x [..] z [..]".
std::vector<std::string> MismatchedPadFootprints(const std::string& file, const engine::SceneNode& root);

}  // namespace tools
