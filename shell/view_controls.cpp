#include "shell/view_controls.h"
#include "shell/form_control_ids.h"

namespace dorx {
namespace {

DisplayMode Display(const Controls& c, ControlId line, ControlId colour) {
  if (c.Checked(colour)) return DisplayMode::kColour;
  if (c.Checked(line)) return DisplayMode::kLine;
  return DisplayMode::kNone;
}

ResultLayer Layer(const Controls& c) {
  if (c.Checked(ctl::RadioButtonSIM1)) return ResultLayer::kSIM1;
  if (c.Checked(ctl::RadioButtonSIM2)) return ResultLayer::kSIM2;
  if (c.Checked(ctl::RadioButtonSIM3)) return ResultLayer::kSIM3;
  return ResultLayer::kDORX;
}

TerrainMode Terrain(const Controls& c) {
  if (c.Checked(ctl::RadioButtonMAP1)) return TerrainMode::kMAP1;
  if (c.Checked(ctl::RadioButtonMAP2)) return TerrainMode::kMAP2;
  return TerrainMode::kMAPX;
}

}  // namespace

ViewChoices ViewChoicesFromControls(const Controls& c) {
  ViewChoices v;
  v.result_layer = Layer(c);
  v.terrain = Terrain(c);
  v.sea = c.Checked(ctl::CheckBoxSea);
  v.fine = Display(c, ctl::RadioButtonFineLine, ctl::RadioButtonFineColor);
  v.fine_big = c.Checked(ctl::CheckBoxFineBig);
  v.section = Display(c, ctl::RadioButtonSecLine, ctl::RadioButtonSecColor);
  v.grid = c.Checked(ctl::CheckBoxGrid);
  v.move = c.Checked(ctl::CheckBoxMove);
  return v;
}

}  // namespace dorx
