// SetControlState: the groups each state switches, by mode.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "shell/control_state.h"
#include "shell/form_controls.h"
#include "shell/form_control_ids.h"

namespace dorx {
namespace {

constexpr FloodMode kFieldStrength = FloodMode::kFieldStrength;
constexpr FloodMode kFlood = FloodMode::kFlood;

// Each test starts with the form's controls declared by DeclareFormControls; the tests that loop
// call SetUp again before each row, so every row declares the controls once more before its own
// calls.
class ControlStateTest : public ::testing::Test {
 protected:
  void SetUp() override { DeclareFormControls(c); }
  Controls c;
};

TEST_F(ControlStateTest, LockedLeavesOnlyTheTwoOpenButtons) {
  // State 0 locks the form: every run, mesh and save button is disabled and only the two open
  // buttons stay enabled.
  SetControlState(c, kFieldStrength, 0);
  for (ControlId button : {ctl::ButtonSIMExec, ctl::ButtonSIMStop, ctl::ButtonMesh, ctl::ButtonIMGExec, ctl::ButtonIMGStop,
                             ctl::ButtonIMGSave})
    EXPECT_FALSE(c.Enabled(button)) << button;
  EXPECT_TRUE(c.Enabled(ctl::ButtonSIMOpen));
  EXPECT_TRUE(c.Enabled(ctl::ButtonIMGOpen));
  // The lock covers every kind of input (edits, labels, check boxes and radio buttons), not only
  // the edits.
  for (ControlId input : {ctl::EditMpNSN, ctl::LabelMpNS_, ctl::EditAnomaly, ctl::EditTxName, ctl::EditTxAtDeg,
                            ctl::CheckBoxAntenna, ctl::CheckBoxAnomaly, ctl::EditRxMin, ctl::RadioButtonDORX, ctl::CheckBoxSea})
    EXPECT_FALSE(c.Enabled(input)) << input;
  // Enabling and visibility are set apart: locked in field-strength mode, the coarse-grid edit and
  // the station group stay shown and the water group stays hidden.
  EXPECT_TRUE(c.Visible(ctl::EditMpCoa));
  EXPECT_TRUE(c.Visible(ctl::GroupBoxTx));
  EXPECT_FALSE(c.Visible(ctl::GroupBoxWater));
}

TEST_F(ControlStateTest, FloodModeHidesTheCoarseGridControlsForGood) {
  SetControlState(c, kFlood, 0);
  for (ControlId name : {ctl::EditMpCoa, ctl::EditMpCps, ctl::CheckBoxCoa, ctl::LabelMpCoa, ctl::LabelMpCps})
    EXPECT_FALSE(c.Visible(name)) << name;
  // States 1 and 3 come after the flood-mode state 0, and the coarse-grid edit is still hidden
  // after them, so no later state brings it back.
  SetControlState(c, kFlood, 1);
  SetControlState(c, kFlood, 3);
  EXPECT_FALSE(c.Visible(ctl::EditMpCoa));
  EXPECT_FALSE(c.Visible(ctl::GroupBoxTx));
  EXPECT_FALSE(c.Visible(ctl::GroupBoxRx));
  EXPECT_TRUE(c.Visible(ctl::GroupBoxWater));
  EXPECT_TRUE(c.Enabled(ctl::EditWxName));
  // Flood mode relabels the receiver range as a water level in metres; captions are compared
  // exactly, padding spaces included.
  EXPECT_EQ(c.Caption(ctl::LabelRxMin), "水位　下限 [m]");
  EXPECT_EQ(c.Caption(ctl::LabelRxStep), "　　　　間隔 [m]");
}

TEST_F(ControlStateTest, FieldStrengthModeKeepsTheFormCaptions) {
  SetControlState(c, kFieldStrength, 0);
  EXPECT_EQ(c.Caption(ctl::LabelRxMin), "電界 下限 [dBu]");
  EXPECT_EQ(c.Caption(ctl::LabelRxStep), " 　　　 間隔 [dBu]");
}

TEST_F(ControlStateTest, CalculationInputsFollowTheAnomalyBox) {
  SetControlState(c, kFieldStrength, 0);
  // State 1 enables the calculation inputs, but the anomaly edit stays off while its check box is
  // clear.
  SetControlState(c, kFieldStrength, 1);
  EXPECT_FALSE(c.Enabled(ctl::EditAnomaly));  // the box is clear
  EXPECT_TRUE(c.Enabled(ctl::CheckBoxAnomaly));
  EXPECT_TRUE(c.Enabled(ctl::LabelMpNS_));    // the separators come back with their rows
  EXPECT_TRUE(c.Enabled(ctl::LabelMpEW_));
  EXPECT_TRUE(c.Enabled(ctl::EditTxAtDeg));   // with the station group, whatever the pattern
  // State 1 leaves the buttons and the receiver range as state 0 left them, disabled.
  EXPECT_FALSE(c.Enabled(ctl::ButtonSIMExec));  // buttons untouched
  EXPECT_FALSE(c.Enabled(ctl::EditRxMin));

  // With the box checked, the same two states now enable the anomaly edit and its label, so state
  // 1 reads the check box each time it runs.
  c.SetChecked(ctl::CheckBoxAnomaly, true);
  SetControlState(c, kFieldStrength, 0);
  SetControlState(c, kFieldStrength, 1);
  EXPECT_TRUE(c.Enabled(ctl::EditAnomaly));
  EXPECT_TRUE(c.Enabled(ctl::LabelAnomaly));
}

TEST_F(ControlStateTest, OneGroupPerState) {
  struct Row {
    int state;
    ControlId control;
    bool enabled;
  };
  const Row rows[] = {
      {3, ctl::RadioButtonSecColor, true}, {3, ctl::EditGridNum, true},   {3, ctl::CheckBoxMove, true},
      {7, ctl::ButtonSIMOpen, false},      {7, ctl::ButtonIMGOpen, false}, {11, ctl::EditTxAtDeg, false},
      {11, ctl::LabelTxAtName, false},     {13, ctl::LabelTxAtDeg, true},  {15, ctl::EditAnomaly, false},
      {17, ctl::EditAnomaly, true},        {17, ctl::LabelAnomaly, true},
  };
  for (const Row& row : rows) {
    SetUp();
    // The rows that expect true (states 3, 13 and 17) start from state 0, where their controls are
    // off, so the enable must come from the state under test; the rows that expect false start
    // from state 1, which turns the calculation inputs on.
    SetControlState(c, kFieldStrength, row.state == 3 || row.state == 13 || row.state == 17 ? 0 : 1);
    SetControlState(c, kFieldStrength, row.state);
    EXPECT_EQ(c.Enabled(row.control), row.enabled) << "state " << row.state << " " << row.control;
  }
}

TEST_F(ControlStateTest, DefaultChoicesSetBoxesAndRadioButtons) {
  // The opposite choices are made first so that every default state 5 sets can be seen; selecting
  // a default radio button clears the one checked before it in its group.
  c.SetChecked(ctl::CheckBoxGrid, true);
  c.SetChecked(ctl::RadioButtonSIM2, true);
  c.SetChecked(ctl::RadioButtonSecLine, true);
  SetControlState(c, kFieldStrength, 5);
  EXPECT_FALSE(c.Checked(ctl::CheckBoxGrid));
  EXPECT_TRUE(c.Checked(ctl::CheckBoxFineBig));
  EXPECT_TRUE(c.Checked(ctl::CheckBoxSea));
  EXPECT_TRUE(c.Checked(ctl::RadioButtonDORX));
  EXPECT_FALSE(c.Checked(ctl::RadioButtonSIM2));
  EXPECT_TRUE(c.Checked(ctl::RadioButtonSecNon));
  EXPECT_FALSE(c.Checked(ctl::RadioButtonSecLine));
}

TEST_F(ControlStateTest, UndefinedStatesOnlyShowTheGroupBoxesOfTheMode) {
  // None of these states switches a group of its own, yet in flood mode each one still sets the
  // mode's group-box visibility and enables the water name edit.
  for (int state : {2, 4, -1, 99}) {
    SetUp();
    // Read before the call so that any change the state makes to the button would show as a
    // difference.
    const auto before = c.State(ctl::ButtonSIMExec).enabled;
    SetControlState(c, kFlood, state);
    EXPECT_FALSE(c.Visible(ctl::GroupBoxTx)) << state;
    EXPECT_TRUE(c.Visible(ctl::GroupBoxWater)) << state;
    EXPECT_EQ(c.Enabled(ctl::ButtonSIMExec), before) << state;
    EXPECT_TRUE(c.Enabled(ctl::EditWxName)) << state;
  }
}

}  // namespace
}  // namespace dorx
