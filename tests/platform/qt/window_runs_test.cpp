// The calculation and the drawing through the window, as a user does them
// with the mouse and the dialogs, give the same bytes as dorx-batch on the
// same inputs; the controls on screen follow every command in both modes;
// the map widget shows ImageCSR pixel for pixel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTabWidget>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "shell/form_control_ids.h"
#include "shell/tiny_area.h"
#include "support/test_support.h"
#include "window_driver.h"

namespace dorx {
namespace {

namespace fs = std::filesystem;
using test::WindowBench;

// The eight command buttons that the user can reach.
std::set<std::string> UsableButtons(const WindowBench& b) {
  std::set<std::string> usable;
  for (ControlId id : {ctl::ButtonSIMOpen, ctl::ButtonSIMExec, ctl::ButtonSIMStop, ctl::ButtonMesh, ctl::ButtonIMGOpen,
                       ctl::ButtonIMGExec, ctl::ButtonIMGStop, ctl::ButtonIMGSave})
    if (test::Usable(b.Widget(id))) usable.insert(b.controls().Name(id));
  return usable;
}

using Names = std::set<std::string>;

// The files of the folder whose names end in one of the extensions.
std::vector<std::string> FilesEndingIn(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    for (const std::string& extension : extensions)
      if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Both files hold the same bytes (and exist).
bool SameBytes(const std::string& a, const std::string& b) {
  return fs::exists(a) && fs::exists(b) && test::ReadBytes(a) == test::ReadBytes(b);
}

// The picture's pixels as the Qt image the map widget should show.
QImage PictureAsImage(const FormImage& image) {
  QImage out(image.width(), image.height(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const CanvasColour c = image.picture().Pixel(x, y);
      out.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
    }
  return out;
}

// A program folder for the window and one for dorx-batch, the flat tile
// beside them, and the project in the window's program folder.
class WindowRunsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    fs::create_directories(window_program());
    fs::create_directories(batch_program());
    test::WriteFlatTile(mesh() + "/", test::kTinyTileCode, 1000);
    if (flood()) {
      test::WriteSettings(window_program(), true);
      test::WriteSettings(batch_program(), true);
    }
    test::WriteProject(project(), test::TinyAreaParameters());
    test::BoxAnswerer boxes;  // no datum table: declined
    b.form.StartUp(window_program());
  }
  bool flood() const { return GetParam(); }
  std::string window_program() const { return scratch / "window/"; }
  std::string batch_program() const { return scratch / "batch/"; }
  std::string mesh() const { return scratch / "mesh"; }
  std::string project() const { return scratch / "station.xix"; }
  std::string Extension() const { return flood() ? ".dorw" : ".dorx"; }

  test::ScratchFolder scratch;
  WindowBench b;
};

TEST_P(WindowRunsTest, CalculationAndDrawingGiveTheBytesOfTheCommandLine) {
  const char* mode = flood() ? "flood mode" : "field-strength mode";
  EXPECT_EQ(UsableButtons(b), (Names{"ButtonSIMOpen", "ButtonIMGOpen"})) << mode;

  test::AnswerFile(project());
  b.Click(ctl::ButtonSIMOpen);
  EXPECT_EQ(b.window.windowTitle().toStdString(), project());
  EXPECT_EQ(UsableButtons(b), (Names{"ButtonSIMOpen", "ButtonIMGOpen", "ButtonMesh"})) << mode;
  EXPECT_EQ(test::WidgetsAgainstModel(b), "") << mode;

  test::AnswerFolder(mesh());
  b.Click(ctl::ButtonMesh);
  EXPECT_EQ(b.window.StatusText().toStdString(), mesh() + "/");
  EXPECT_EQ(UsableButtons(b), (Names{"ButtonSIMOpen", "ButtonIMGOpen", "ButtonMesh", "ButtonSIMExec"})) << mode;

  b.Click(flood() ? ctl::CheckBoxWxName : ctl::CheckBoxTxName);  // overwrite: the folder is named after the station
  Names during_run;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (b.form.run_active() && during_run.empty()) during_run = UsableButtons(b);
  });
  watch.start(0);
  b.Click(ctl::ButtonSIMExec);
  watch.stop();
  ASSERT_TRUE(b.form.last_calculation().run.completed) << mode;
  EXPECT_EQ(during_run, (Names{"ButtonSIMStop"})) << mode;
  EXPECT_EQ(UsableButtons(b), (Names{"ButtonSIMOpen", "ButtonIMGOpen", "ButtonMesh", "ButtonSIMExec"})) << mode;
  EXPECT_EQ(test::WidgetsAgainstModel(b), "") << mode;
  EXPECT_TRUE(b.Widget(ctl::ImageCSR)->isVisible());  // the finished map

  const test::BatchRun calc = test::RunBatch({"calc", project(), "--mesh", mesh(), "--program-folder", batch_program(),
                                              "--overwrite"},
                                             scratch.path());
  ASSERT_EQ(calc.status, 0) << calc.err;
  const std::string result = "station/station" + Extension();
  for (const std::string& file : {std::string("station/station.xix"), result})
    EXPECT_TRUE(SameBytes(window_program() + file, batch_program() + file)) << mode << " " << file;

  // The drawing, of the window's result and of dorx-batch's.
  test::AnswerFile(window_program() + result);
  b.Click(ctl::ButtonIMGOpen);
  ASSERT_TRUE(b.form.drawing_opened()) << mode;
  EXPECT_EQ(UsableButtons(b), (Names{"ButtonSIMOpen", "ButtonIMGOpen", "ButtonIMGExec"})) << mode;
  EXPECT_EQ(test::WidgetsAgainstModel(b), "") << mode;
  b.As<QTabWidget>(ctl::simPageControl)->setCurrentIndex(1);  // the tab " 描画 "
  b.Type(ctl::EditAmpG, "150");
  b.Click(ctl::RadioButtonMAP1);
  b.Click(ctl::RadioButtonFineColor);
  b.Click(ctl::ButtonIMGExec);
  ASSERT_TRUE(b.form.drawing_validated()) << mode;
  EXPECT_EQ(UsableButtons(b), (Names{"ButtonSIMOpen", "ButtonIMGOpen", "ButtonIMGExec", "ButtonIMGSave"})) << mode;
  EXPECT_EQ(test::WidgetsAgainstModel(b), "") << mode;

  // The map widget shows ImageCSR pixel for pixel.
  const FormImage& csr = b.form.render().pictures.ImageCSR;
  EXPECT_EQ(b.Widget(ctl::ImageCSR)->grab().toImage().convertToFormat(QImage::Format_RGB32), PictureAsImage(csr));

  const std::vector<std::pair<int, int>> clicks = {{60, 40}, {120, 90}};
  for (const auto& [x, y] : clicks) {
    b.ClickOn(ctl::ImageCSR, x, y);
    EXPECT_EQ(b.form.render().cursor.click_x, x);
    ASSERT_TRUE(b.Widget(ctl::ImageFIN)->isVisible());  // the line-of-sight chart in place of the map
    EXPECT_TRUE(b.Widget(ctl::ImageCSR)->isHidden());
    b.ClickOn(ctl::ImageFIN, 5, 5);  // back to the map
  }
  EXPECT_NE(b.window.StatusText().indexOf("[局名: station]"), -1) << b.window.StatusText().toStdString();
  EXPECT_EQ(b.Widget(ctl::ImageCSR)->grab().toImage().convertToFormat(QImage::Format_RGB32), PictureAsImage(csr));
  b.Click(ctl::ButtonIMGSave);
  EXPECT_EQ(test::WidgetsAgainstModel(b), "") << mode;

  const test::BatchRun draw = test::RunBatch({"draw", batch_program() + result, "--program-folder", batch_program(),
                                              "--magnification", "150", "--terrain", "1", "--fine", "color", "--click",
                                              "60,40", "--click", "120,90"},
                                             scratch.path());
  ASSERT_EQ(draw.status, 0) << draw.err;

  const std::vector<std::string> saved = FilesEndingIn(window_program() + "station", {".png", ".kml"});
  EXPECT_EQ(saved, FilesEndingIn(batch_program() + "station", {".png", ".kml"})) << mode;
  EXPECT_GE(saved.size(), 5u) << mode;
  for (const std::string& name : saved)
    EXPECT_TRUE(SameBytes(window_program() + "station/" + name, batch_program() + "station/" + name)) << mode << " " << name;
}

INSTANTIATE_TEST_SUITE_P(BothModes, WindowRunsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Flood" : "FieldStrength";
                         });

}  // namespace
}  // namespace dorx
