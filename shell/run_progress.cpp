#include "shell/run_progress.h"

#include <algorithm>
#include <cstdint>

#include "engine/window_link.h"

namespace dorx {
namespace {

const char* StageName(int code, FloodMode flood_mode) {
  switch (code) {
    case kPaintTerrainRun: return "terrain";
    case kProgressAnomalyRows: return "anomaly rows";
    case kProgressAnomalyColumns: return "anomaly columns";
    case kPaintTerrainGeometry: return "geometry";
    case kPaintResultRun: return flood_mode == FloodMode::kFlood ? "flood depth" : "field strength";
    case kPaintTerrain: case kPaintRamp: case kPaintSteppedRamp: case kPaintThreshold: case kPaintLineOfSight: return "drawing";
    case kPaintPreview: return "preview";
    default: return nullptr;
  }
}

// Cells done up to and including `index` of `total`, as a whole percentage.
int64_t Percent(int64_t index, int64_t total) {
  if (total <= 0) return 0;
  return std::clamp<int64_t>((index + 1) * 100 / total, 0, 100);
}

}  // namespace

std::string ProgressText(const CellProgress& progress, const ProjectParameters& p, FloodMode flood_mode) {
  const char* stage = StageName(progress.code, flood_mode);
  if (!stage) return "";
  const int64_t rows = static_cast<int64_t>(p.Range_South) + p.Range_North;
  const int64_t columns = static_cast<int64_t>(p.Range_West) + p.Range_East;
  // The preview reports pixels, not cells: it has no percentage.
  if (progress.code == kPaintPreview) return stage;
  const int64_t percent = progress.code == kProgressAnomalyColumns ? Percent(progress.a, columns) : Percent(progress.b, rows);
  return std::string(stage) + " " + std::to_string(percent) + "%";
}

}  // namespace dorx
