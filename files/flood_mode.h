#pragma once
// What a run computes, as the settings file chooses it: the field strength
// (Dorx, ".dorx" results) or the flood depth (Dorw, ".dorw").
namespace dorx {

enum class FloodMode { kFieldStrength, kFlood };

}  // namespace dorx
