// A result file opened for drawing (header check and preview) and drawn at
// the smallest and the largest magnification the drawing fields accept. The
// dispatcher presses Stop after a few thousand cells, as a user may, so that
// one input costs milliseconds; the layers are still composed and marked.
#include "engine/context.h"
#include "fuzz_support.h"
#include "render/cell_painter.h"
#include "render/drawing_run.h"
#include "render/layers.h"
#include "render/render_state.h"

using namespace dorx;

namespace {

constexpr int64_t kCellsBeforeStop = 2000;

class StoppingPainter : public MessageSink {
 public:
  StoppingPainter(Context& ctx, RenderState& rs) : ctx_(ctx), rs_(rs) {}
  void SetMessageText(std::string_view cp932) override { ctx_.SetMessageText(cp932); }
  void ShowMessageCode(int code, int a, int b) override {
    if (code < 5000) return;
    if (++cells_ >= kCellsBeforeStop) ctx_.StopRequested = true;
    PaintCell(ctx_, rs_, code, a, b);
  }

 private:
  Context& ctx_;
  RenderState& rs_;
  int64_t cells_ = 0;
};

void OpenAndDraw(const std::string& path, double magnification) {
  Context ctx;
  ctx.ResultFilePath = path;
  ctx.ProgramFolder = fuzz::ScratchPath("");
  ctx.drawing.DrawMagnification = magnification;
  RenderState rs;
  ResetLayer(rs.pictures, kLayerAll, 0, 0);
  StoppingPainter sink(ctx, rs);
  if (OpenResultForDrawing(ctx, rs, sink) != 0) return;
  ctx.StopRequested = false;
  StoppingPainter drawing_sink(ctx, rs);
  DrawResult(ctx, rs, drawing_sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInputFile("result.dorx", data, size);
  OpenAndDraw(path, 20);
  OpenAndDraw(path, 200);
  return 0;
}
