#pragma once
// The window model on a headless desktop with a project over the tiny flat
// area: the commands as a user reaches them through the controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless_desktop.h"
#include "shell/simengine.h"
#include "support/test_support.h"
#include "tiny_area.h"

namespace dorx::test {

// The program folder and the terrain folder side by side in one scratch
// folder, so that anything written beside the program folder shows.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(program());
    WriteFlatTile(mesh() + "/", kTinyTileCode, 1000);
    form.StartUp(program());
  }

  std::string program() const { return outer / "program/"; }
  std::string mesh() const { return outer / "mesh"; }  // as the folder dialog gives it
  Controls& c() { return form.controls(); }
  Context& ctx() { return form.context(); }

  std::string Project(const ProjectParameters& p) { return WriteProject(program() + "station.xix", p); }
  bool Open(const std::string& project) {
    desktop.chosen_files.push_back(project);
    return c().Click(ctl::ButtonSIMOpen);
  }
  bool ChooseMesh(const std::string& folder) {
    desktop.chosen_folders.push_back(folder);
    return c().Click(ctl::ButtonMesh);
  }
  // Open, terrain folder and Start with the overwrite box checked: the
  // result is <program>/station/station.dorx.
  const CalculationStart& Run(const ProjectParameters& p) {
    EXPECT_TRUE(Open(Project(p)));
    EXPECT_TRUE(ChooseMesh(mesh()));
    c().SetChecked(ctl::CheckBoxTxName, true);
    EXPECT_TRUE(c().Click(ctl::ButtonSIMExec));
    return form.last_calculation();
  }
  std::string ResultPath() const { return program() + "station/station.dorx"; }
  bool OpenDrawing(const std::string& result) {
    desktop.chosen_files.push_back(result);
    return c().Click(ctl::ButtonIMGOpen);
  }

  ScratchFolder outer;
  HeadlessDesktop desktop;
  TsimForm form{desktop};
};

}  // namespace dorx::test
