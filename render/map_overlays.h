#pragma once
// The two overlays drawn over a map: the station marker (a blue cross) and the
// distance grid (silver lines through the station with numbered ends).
#include "engine/context.h"
#include "render/pictures.h"

namespace dorx {

// The image an overlay is drawn on: the view or the export surface.
enum class OverlayTarget { kImageCSR, kImageMIX };

void DrawStationMarker(const MapGeometry& g, Pictures& pictures, OverlayTarget target);

// GridCount intervals reach the farthest edge. A GridCount of 0 or below, or
// one that makes the spacing 0 or negative, draws only the lines numbered 0.
void DrawGrid(const Context& ctx, Pictures& pictures, OverlayTarget target);

}  // namespace dorx
