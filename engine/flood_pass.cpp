#include "engine/elevation.h"
#include "engine/passes.h"

namespace dorx {
namespace {

// The four scans start at the flood point and run outward, so the map fills
// from the centre; each visit writes the same value.
void RowScan(Context& ctx, WindowLink& link, int32_t b) {
  const ProjectParameters& p = ctx.params;
  for (int32_t a = 0; a < p.Range_East && !ctx.StopRequested; ++a) FloodCell(ctx, link, a, b);
  for (int32_t a = 0; a >= -p.Range_West && !ctx.StopRequested; --a) FloodCell(ctx, link, a, b);
}

void ColumnScan(Context& ctx, WindowLink& link, int32_t a) {
  const ProjectParameters& p = ctx.params;
  for (int32_t b = 0; b < p.Range_North && !ctx.StopRequested; ++b) FloodCell(ctx, link, a, b);
  for (int32_t b = 0; b >= -p.Range_South && !ctx.StopRequested; --b) FloodCell(ctx, link, a, b);
}

}  // namespace

void FloodCell(Context& ctx, WindowLink& link, int32_t a, int32_t b) {
  ctx.CellAccess(READ_B, a, b);
  double* slot = ctx.store.CurrentRecord.slot.data();
  const double elevation_m = ElevationMetres(slot[kElevation_dm]);
  if (elevation_m > -10) slot[kFloodDepth] = ctx.params.WaterLevel - elevation_m;
  ctx.CellAccess(WRITE_A_RESULT, a, b);
  link.ShowMessageCode(kPaintResultRun, a + ctx.params.Range_West, b + ctx.params.Range_South);
}

void FloodPass(Context& ctx, WindowLink& link) {
  ctx.CellAccess(RESET_CACHE, 0, 0);
  const ProjectParameters& p = ctx.params;
  for (int32_t b = 0; b < p.Range_North && !ctx.StopRequested; ++b) RowScan(ctx, link, b);
  for (int32_t b = 0; b >= -p.Range_South && !ctx.StopRequested; --b) RowScan(ctx, link, b);
  for (int32_t a = 0; a < p.Range_East && !ctx.StopRequested; ++a) ColumnScan(ctx, link, a);
  for (int32_t a = 0; a >= -p.Range_West && !ctx.StopRequested; --a) ColumnScan(ctx, link, a);
}

}  // namespace dorx
