#pragma once
// The field-strength pass: the path profile and field strength of every cell
// (or of every Coarse-th row and column), written to the result file.
#include "engine/context.h"
#include "engine/window_link.h"

namespace dorx {

// The pass as a run does it: with ctx.WorkerThreads threads (all hardware
// threads when 0), or plainly in the reference build.
void FieldStrengthPass(Context& ctx, WindowLink& link);

// The profiles of a row are traced on `threads` threads (1 or more) from a
// compact copy of the geometry file's elevations and distances, when that
// file holds the whole area; the records, the order of writes, the progress
// reports and the cell store's state are those of the plain pass, for every
// number of threads.
void FieldStrengthPass(Context& ctx, WindowLink& link, int threads);

// Every profile traced through the cell store's own sample access, one after
// the other.
void PlainFieldStrengthPass(Context& ctx, WindowLink& link);

}  // namespace dorx
