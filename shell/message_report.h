#pragma once
// What the message dispatcher shows for a code: the status line text and the
// message box, built from the context as it stands. The side effects (the
// answer to the datum question, the end of the program, clearing MessageText,
// painting) belong to the dispatcher of the window.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/context.h"
#include "engine/window_link.h"
#include "files/message_sink.h"

namespace dorx {

struct MessageReport {
  std::optional<std::string> status;  // CP932; nothing leaves the status line as it is
  std::optional<std::string> box;     // CP932; nothing shows no box
  bool question = false;              // the box asks Yes or No
};

// The report of any code, report codes and per-cell progress codes alike.
// For the progress codes the status line is written once per row (or column):
// at the cell whose column (row) index equals Coarse.
MessageReport ReportForCode(const Context& ctx, int code, int a, int b);

// The status line of a per-cell progress code, nothing at all other cells:
// what ReportForCode gives for these codes, without building a report for
// each of the millions of cells. ProgressText is the same for any cell.
std::optional<std::string> ProgressText(const Context& ctx, int code, int a, int b);
inline std::optional<std::string> ProgressStatus(const Context& ctx, int code, int a, int b) {
  // Every progress text is written at a cell with a column or row index of
  // Coarse (compared in 64 bits: the magnitude of the lowest int exists);
  // this test, inline, spares the other cells the rest.
  const auto at_coarse = [&](int value) { return std::llabs(static_cast<long long>(value)) == ctx.params.Coarse; };
  if (!at_coarse(a) && !at_coarse(b)) return std::nullopt;
  return ProgressText(ctx, code, a, b);
}

// The second box after the datum question was answered No.
std::string DatumDeclinedText();

// The codes the dispatcher forwards to the cell painter (inline: asked for
// every cell).
inline bool IsPaintingCode(int code) {
  switch (code) {
    case kPaintTerrainRun: case kPaintTerrainGeometry: case kPaintResultRun: case kPaintTerrain: case kPaintRamp:
    case kPaintSteppedRamp: case kPaintThreshold: case kPaintLineOfSight: case kPaintPreview:
      return true;
    default:
      return false;
  }
}

}  // namespace dorx
