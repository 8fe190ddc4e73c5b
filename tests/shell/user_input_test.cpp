// What reaches the logic from the window's user (UserInput): between the
// cells of a run only the Stop buttons act, other commands take no input
// while they run, a close request during a run stops it and ends the program
// with the result file whole, and the pictures tell the window only what a
// run or a mouse move changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "engine/cell_record.h"
#include "files/result_header.h"
#include "platform/controls.h"
#include "render/map_geometry.h"

namespace dorx {
namespace {

namespace fs = std::filesystem;
using test::CommandsTest;

// Opens the tiny area's project, chooses the terrain folder and checks the
// overwrite box, so that Start writes <program>/station/station.dorx.
class UserInputTest : public CommandsTest {
 protected:
  void Prepare() {
    ASSERT_TRUE(Open(Project(test::TinyAreaParameters())));
    ASSERT_TRUE(ChooseMesh(mesh()));
    c().SetChecked(ctl::CheckBoxTxName, true);
  }
  // The records behind the header of the result file.
  size_t Records() const {
    const size_t bytes = test::ReadBytes(ResultPath()).size();
    EXPECT_EQ((bytes - kResultHeaderBytes) % kRecordBytes, 0u);
    return (bytes - kResultHeaderBytes) / kRecordBytes;
  }
};

TEST_F(UserInputTest, BetweenTheCellsOfARunOnlyTheStopButtonActs) {
  Prepare();
  std::vector<ControlId> reached;
  bool edit_taken = true;
  int32_t scrolled = -1;
  bool tried = false;
  desktop.on_pending_events = [&] {
    if (tried || !form.run_active()) return;
    tried = true;
    for (ControlId control : {ctl::ButtonSIMOpen, ctl::ButtonIMGOpen, ctl::simButtonPageControl,
                              ctl::simButtonSection, ctl::CheckBoxAnomaly, ctl::ImageCSR, ctl::ButtonSIMStop})
      if (form.UserClick(control)) reached.push_back(control);
    edit_taken = form.UserEdit(ctl::EditTxName, "other");
    form.UserScroll(ctl::simScrollBox, 40, 8);
    form.UserWheel(120);
    scrolled = c().State(ctl::simScrollBox).scroll_vertical;
  };
  ASSERT_TRUE(form.UserClick(ctl::ButtonSIMExec));
  desktop.on_pending_events = nullptr;
  ASSERT_TRUE(tried);
  EXPECT_EQ(reached, std::vector<ControlId>{ctl::ButtonSIMStop});
  EXPECT_FALSE(edit_taken);
  EXPECT_EQ(c().Text(ctl::EditTxName), "station");
  EXPECT_EQ(scrolled, 24);  // 40, then one wheel step up
  EXPECT_TRUE(c().Visible(ctl::simPageControl));
  EXPECT_TRUE(form.last_calculation().run.completed);
  EXPECT_LT(Records(), 200u * 200u);  // stopped on the way
  EXPECT_FALSE(form.command_running());
  EXPECT_FALSE(form.ending());
}

TEST_F(UserInputTest, OnlyRunsLetTheUserInputThroughTheirEventProcessing) {
  ASSERT_TRUE(Run(test::TinyAreaParameters()).run.completed);
  EXPECT_GT(desktop.pending_input_calls, 0);
  struct Row {
    const char* command;
    ControlId button;
    bool input;  // between the cells of a run
  };
  desktop.chosen_files.push_back(ResultPath());
  const Row rows[] = {
      {"drawing Open (preview)", ctl::ButtonIMGOpen, false},
      {"drawing Start (a run)", ctl::ButtonIMGExec, true},
      {"Save", ctl::ButtonIMGSave, false},
  };
  form.SetEventInterval({});
  for (const Row& row : rows) {
    const long long all_before = desktop.pending_event_calls;
    const long long input_before = desktop.pending_input_calls;
    ASSERT_TRUE(form.UserClick(row.button)) << row.command;
    EXPECT_GT(desktop.pending_event_calls, all_before) << row.command;
    EXPECT_EQ(desktop.pending_input_calls > input_before, row.input) << row.command;
  }
}

TEST_F(UserInputTest, ClosingDuringARunStopsItAndEndsTheProgramWithTheResultWhole) {
  Prepare();
  form.SetEventInterval({});  // the window takes its events at every cell
  bool closed_now = true;
  desktop.on_pending_events = [&] {
    // Halfway through the field-strength pass.
    if (form.last_progress().code == 5005 && form.last_progress().b >= 100 && !ctx().StopRequested)
      closed_now = form.UserClose();
  };
  ASSERT_TRUE(form.UserClick(ctl::ButtonSIMExec));
  desktop.on_pending_events = nullptr;
  EXPECT_FALSE(closed_now);  // the window waited for the run
  EXPECT_EQ(desktop.end_status, 0);
  EXPECT_TRUE(form.ending());
  EXPECT_TRUE(form.last_calculation().run.completed);
  EXPECT_FALSE(fs::exists(program() + "station/Dorx.$=$"));
  EXPECT_FALSE(fs::exists(program() + "station/Dorx.$$$"));
  const size_t records = Records();
  EXPECT_GT(records, 0u);
  EXPECT_LT(records, 200u * 200u);
  EXPECT_FALSE(form.UserClick(ctl::ButtonSIMOpen));  // nothing more reaches the logic

  // What the run wrote opens for drawing as any result does.
  HeadlessDesktop other_desktop;
  TsimForm other{other_desktop};
  other.StartUp(program());
  other_desktop.chosen_files.push_back(ResultPath());
  ASSERT_TRUE(other.controls().Click(ctl::ButtonIMGOpen));
  EXPECT_TRUE(other.drawing_opened());
}

TEST_F(UserInputTest, ClosingWhileNothingRunsClosesAtOnce) {
  EXPECT_TRUE(form.UserClose());
  EXPECT_FALSE(desktop.end_status.has_value());  // the window closes itself
}

TEST_F(UserInputTest, APresetTerrainFolderLetsTheFirstOpenEnableStart) {
  form.PresetMeshFolder(mesh());
  EXPECT_EQ(ctx().MeshFolder, mesh() + "/");
  EXPECT_EQ(desktop.status_text, mesh() + "/");
  EXPECT_EQ(c().Hint(ctl::ButtonMesh), mesh() + "/");
  EXPECT_FALSE(c().Enabled(ctl::ButtonSIMExec));  // nothing opened yet
  ASSERT_TRUE(Open(Project(test::TinyAreaParameters())));
  EXPECT_TRUE(c().Enabled(ctl::ButtonSIMExec));
}

// The rectangles the window is told of for one picture.
struct PictureChanges {
  int pixels = 0;
  int pictures = 0;
  PixelRect united;
};

void Watch(Controls& controls, ControlId image, std::vector<int>& ids, PictureChanges& changes) {
  ids.push_back(controls.AddObserver([image, &changes](const ControlChange& change) {
    if (change.id != image) return;
    if (change.property == ControlProperty::kPixels) ++changes.pixels;
    if (change.property == ControlProperty::kPicture) ++changes.pictures;
    if (change.property == ControlProperty::kPixels) changes.united.Unite(change.rect);
  }));
}

TEST_F(UserInputTest, TheViewChangesOnlyAtTheRefreshCellsOfARunAndWithinTheMapOnAMouseMove) {
  Prepare();
  std::vector<int> ids;
  PictureChanges view, terrain;
  Watch(c(), ctl::ImageCSR, ids, view);
  Watch(c(), ctl::ImageMAP, ids, terrain);
  ASSERT_TRUE(form.UserClick(ctl::ButtonSIMExec));
  ASSERT_TRUE(form.last_calculation().run.completed);
  // Every cell of the terrain pass fills its block of the hidden terrain layer;
  // the view changes only where the map is refreshed (a few dozen times).
  EXPECT_GE(terrain.pixels, 200 * 200);
  EXPECT_GT(view.pixels, 0);
  EXPECT_LT(view.pixels, 100);

  ASSERT_TRUE(OpenDrawing(ResultPath()));
  ASSERT_TRUE(form.UserClick(ctl::ButtonIMGExec));
  // A click on the map and one on the chart reach their handlers.
  c().SetChecked(ctl::RadioButtonFineLine, true);
  form.UserMouseMove(ctl::ImageCSR, 30, 20);
  ASSERT_TRUE(form.UserClick(ctl::ImageCSR));
  EXPECT_EQ(form.render().cursor.click_x, 30);
  EXPECT_TRUE(c().Visible(ctl::ImageFIN));
  ASSERT_TRUE(form.UserClick(ctl::ImageFIN));
  EXPECT_TRUE(c().Visible(ctl::ImageCSR));
  const MapGeometry& g = ctx().geometry;
  view = {};
  form.UserMouseMove(ctl::ImageCSR, 40, 30);
  EXPECT_EQ(view.pictures, 0);
  EXPECT_GT(view.pixels, 0);
  EXPECT_TRUE(view.united.left >= 0 && view.united.top >= 0);
  EXPECT_LE(view.united.right, MapWidthPixels(g));
  EXPECT_LE(view.united.bottom, MapHeightPixels(g));
  EXPECT_LT(MapWidthPixels(g), 3030);
  for (int id : ids) c().RemoveObserver(id);
}

}  // namespace
}  // namespace dorx
