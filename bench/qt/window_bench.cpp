// The default project's calculation (640 x 640 cells over the demo terrain,
// no datum table, as the demo runs it) three ways, wall time, and the drawing
// of its result through the window and on the headless desktop:
//   - through the window: the Qt window on the offscreen platform, the Start
//     button clicked with the mouse; the run repaints the map as it grows and
//     takes the window's events every 40 ms;
//   - on the headless desktop, as dorx-batch drives the same model;
//   - dorx-batch calc as a process, start-up included.
// Run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving
// so that a changing load on the machine falls on all three alike.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/default_project_setup.h"
#include "platform/headless_desktop.h"
#include "shell/form_control_ids.h"
#include "tests/platform/qt/window_driver.h"

namespace dorx::bench {
namespace {

DefaultProject& Project() {
  static DefaultProject project;
  return project;
}

std::string ProgramFolder() { return Project().Folder() + "program/"; }
std::string MeshFolder() { return Project().Folder() + "mesh/"; }

void BM_DefaultRunThroughTheWindow(benchmark::State& state) {
  test::WindowBench b;
  {
    test::BoxAnswerer boxes;  // no published datum parameters: declined
    b.form.StartUp(ProgramFolder());
  }
  b.form.PresetMeshFolder(MeshFolder());
  test::AnswerFile(ProgramFolder() + "Dorx.xix");
  b.Click(ctl::ButtonSIMOpen);
  b.Click(ctl::CheckBoxTxName);
  for (auto _ : state) {
    b.Click(ctl::ButtonSIMExec);
    if (!b.form.last_calculation().run.completed) state.SkipWithError("the run did not complete");
  }
}
BENCHMARK(BM_DefaultRunThroughTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// How long the run goes on after the Stop click has reached it, by the pass
// it was clicked in (halfway through the pass). The window takes the click
// within the event interval (40 ms) of its pressing.
void BM_StopThroughTheWindow(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  const bool anomaly = code == 5007 || code == 5009;
  test::WindowBench b;
  {
    test::BoxAnswerer boxes;
    b.form.StartUp(ProgramFolder());
  }
  b.form.PresetMeshFolder(MeshFolder());
  test::AnswerFile(ProgramFolder() + "Dorx.xix");
  b.Click(ctl::ButtonSIMOpen);
  b.Click(ctl::CheckBoxTxName);
  if (anomaly) b.Click(ctl::CheckBoxAnomaly);
  const int half = 320;  // of 640 rows from the south (columns from the west for 5009)
  for (auto _ : state) {
    std::chrono::steady_clock::time_point clicked;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const CellProgress& p = b.form.last_progress();
      if (!b.form.run_in_progress() || p.code != code || (code == 5009 ? p.a : p.b) < half) return;
      timer.stop();
      clicked = std::chrono::steady_clock::now();
      b.Click(ctl::ButtonSIMStop);
    });
    timer.start(0);
    b.Click(ctl::ButtonSIMExec);
    const auto ended = std::chrono::steady_clock::now();
    if (clicked == std::chrono::steady_clock::time_point{}) {
      state.SkipWithError("the pass ended before the click");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(ended - clicked).count());
  }
  state.SetLabel(code == 5001 ? "terrain" : code == 5007 ? "anomaly rows" : code == 5009 ? "anomaly columns"
                 : code == 5003 ? "geometry" : "field strength");
}
BENCHMARK(BM_StopThroughTheWindow)
    ->Arg(5001)->Arg(5007)->Arg(5009)->Arg(5003)->Arg(5005)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The model on the headless desktop, as dorx-batch drives it, started in the
// program folder with the default project open and its output folder fixed.
struct HeadlessDefaultProject {
  HeadlessDesktop desktop;
  TsimForm form{desktop};
  bool opened = false;

  HeadlessDefaultProject() {
    desktop.default_answer = false;
    form.StartUp(ProgramFolder());
    form.PresetMeshFolder(MeshFolder());
    desktop.chosen_files.push_back(ProgramFolder() + "Dorx.xix");
    opened = form.controls().Click(ctl::ButtonSIMOpen) && form.controls().Click(ctl::CheckBoxTxName);
  }
  bool Run() { return form.controls().Click(ctl::ButtonSIMExec) && form.last_calculation().run.completed; }
};

void BM_DefaultRunOnTheHeadlessDesktop(benchmark::State& state) {
  HeadlessDefaultProject h;
  if (!h.opened) state.SkipWithError("Open failed");
  for (auto _ : state) {
    if (!h.Run()) state.SkipWithError("the run did not complete");
  }
}
BENCHMARK(BM_DefaultRunOnTheHeadlessDesktop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The default project's result file, computed once on the headless desktop.
const std::string& DefaultResult() {
  static const std::string path = [] {
    HeadlessDefaultProject h;
    return h.opened && h.Run() ? h.form.last_calculation().run.result_path : std::string();
  }();
  return path;
}

// The drawing of that result (a map of about 1,000 x 800 pixels, five layers
// painted per cell) at magnification 100, Open and Start, through the window
// and on the headless desktop: what the window's binding adds to a drawing.
void BM_DrawingThroughTheWindow(benchmark::State& state) {
  if (DefaultResult().empty()) return state.SkipWithError("the default run did not complete");
  test::WindowBench b;
  {
    test::BoxAnswerer boxes;
    b.form.StartUp(ProgramFolder());
  }
  b.form.controls().SetText(ctl::EditAmpG, "100");
  for (auto _ : state) {
    test::AnswerFile(DefaultResult());
    b.Click(ctl::ButtonIMGOpen);
    b.Click(ctl::ButtonIMGExec);
    if (!b.form.drawing_validated()) state.SkipWithError("the drawing did not run");
  }
}
BENCHMARK(BM_DrawingThroughTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DrawingOnTheHeadlessDesktop(benchmark::State& state) {
  if (DefaultResult().empty()) return state.SkipWithError("the default run did not complete");
  HeadlessDesktop desktop;
  desktop.default_answer = false;
  TsimForm form(desktop);
  form.StartUp(ProgramFolder());
  Controls& c = form.controls();
  c.SetText(ctl::EditAmpG, "100");
  for (auto _ : state) {
    desktop.chosen_files.push_back(DefaultResult());
    if (!c.Click(ctl::ButtonIMGOpen) || !c.Click(ctl::ButtonIMGExec) || !form.drawing_validated())
      state.SkipWithError("the drawing did not run");
  }
}
BENCHMARK(BM_DrawingOnTheHeadlessDesktop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DorxBatchCalc(benchmark::State& state) {
  const std::string program = Project().Folder() + "batch/";
  std::filesystem::create_directories(program);
  for (auto _ : state) {
    const test::BatchRun run = test::RunBatch(
        {"calc", ProgramFolder() + "Dorx.xix", "--mesh", MeshFolder(), "--program-folder", program, "--overwrite"},
        Project().Folder());
    if (run.status != 0) state.SkipWithError("dorx-batch calc failed");
  }
}
BENCHMARK(BM_DorxBatchCalc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace dorx::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
