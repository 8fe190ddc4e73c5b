// The controls model: events as the desktop delivers them, radio groups by
// group box, reachability through containers, observers and what they are
// told, image controls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"

namespace dorx {
namespace {

// A small window of its own: two group boxes of two radio buttons each, a
// check box, an edit, a button and an image.
constexpr ControlId Box1{0}, Box2{1}, A1{2}, A2{3}, B1{4}, B2{5}, Check{6}, Edit{7}, Button{8}, Picture{9};

// The parent column decides both radio grouping and reachability: A1 and A2 share Box1, B1 and B2
// share Box2, Check and Picture sit in Box1 and Button in Box2, while kWindow places a control at
// the top of the window.
constexpr ControlDeclaration kTable[] = {
    {Box1, "Box1", ControlKind::kGroup, kWindow, "", {}},
    {Box2, "Box2", ControlKind::kGroup, kWindow, "", {}},
    {A1, "A1", ControlKind::kRadioButton, Box1, "", {}},
    {A2, "A2", ControlKind::kRadioButton, Box1, "", {}},
    {B1, "B1", ControlKind::kRadioButton, Box2, "", {}},
    {B2, "B2", ControlKind::kRadioButton, Box2, "", {}},
    {Check, "Check", ControlKind::kCheckBox, Box1, "", {}},
    {Edit, "Edit", ControlKind::kEdit, kWindow, "", {}},
    {Button, "Button", ControlKind::kButton, Box2, "", {}},
    {Picture, "Picture", ControlKind::kImage, Box1, "", {}},
};

// The controls with handlers that log their runs.
class ControlsTest : public ::testing::Test {
 protected:
  // Every clickable control logs "click" and its name, and the edit logs its changes, so the order
  // in runs shows which handlers ran and when.
  void SetUp() override {
    for (const ControlDeclaration& d : kTable) c.Declare(d);
    // The id is captured by value, so each handler logs its own control and not the last one in
    // the loop.
    for (ControlId id : {A1, A2, B1, B2, Check, Button, Picture})
      c.OnClick(id, [this, id] { runs.push_back("click " + c.Name(id)); });
    c.OnChange(Edit, [this] { runs.push_back("change Edit"); });
  }
  // Its place above c is what makes that hold: members are destroyed in reverse order, so c goes
  // first.
  FormImage image;  // outlives the model that it is attached to
  Controls c;
  std::vector<std::string> runs;
};

TEST_F(ControlsTest, CheckingARadioButtonClearsOnlyItsOwnGroupBoxAndRunsOnlyItsHandler) {
  // Checking A2 clears A1, but only A2's handler runs; the cleared button's handler does not.
  c.SetChecked(A1, true);
  c.SetChecked(B1, true);
  c.SetChecked(A2, true);
  EXPECT_FALSE(c.Checked(A1));
  EXPECT_TRUE(c.Checked(A2));
  EXPECT_TRUE(c.Checked(B1));  // another group box keeps its choice
  EXPECT_EQ(runs, (std::vector<std::string>{"click A1", "click B1", "click A2"}));
}

TEST_F(ControlsTest, ClearingARadioButtonRunsNothing) {
  c.SetChecked(A1, true);
  runs.clear();
  c.SetChecked(A1, false);
  EXPECT_FALSE(c.Checked(A1));
  EXPECT_TRUE(runs.empty());
}

TEST_F(ControlsTest, CheckBoxRunsItsHandlerOnEveryChangeAndNeverOnTheSameState) {
  // Two runs in all: the first call finds the box already clear and the repeated true finds no
  // change.
  c.SetChecked(Check, false);  // already clear
  c.SetChecked(Check, true);
  c.SetChecked(Check, true);
  c.SetChecked(Check, false);
  EXPECT_EQ(runs, (std::vector<std::string>{"click Check", "click Check"}));
}

TEST_F(ControlsTest, EditRunsItsChangeHandlerOnlyForADifferentText) {
  // The first call logs a change, so the edit's starting text differs from "0.00"; the repeat logs
  // nothing.
  c.SetText(Edit, "0.00");
  c.SetText(Edit, "0.00");
  c.SetText(Edit, "1.00");
  EXPECT_EQ(runs, (std::vector<std::string>{"change Edit", "change Edit"}));
}

TEST_F(ControlsTest, UserClicksReachOnlyUsableControls) {
  struct Row {
    const char* why;
    std::optional<ControlId> hidden_or_disabled;
    bool disable;  // disable instead of hiding
    bool reaches_button;
  };
  // Each row hides or disables either the button itself or a group box; Click returns whether the
  // click reached the button, and the handler runs exactly when it did.
  const Row rows[] = {
      {"all shown and enabled", std::nullopt, false, true},
      {"the button disabled", Button, true, false},
      {"the button hidden", Button, false, false},
      {"its group box hidden (flood mode hides the station group)", Box2, false, false},
      {"its group box disabled", Box2, true, false},
      {"another group box hidden", Box1, false, true},
  };
  for (const Row& row : rows) {
    // SetUp runs again so each row declares the controls and binds the handlers once more before
    // its change.
    SetUp();
    if (row.hidden_or_disabled) {
      if (row.disable) c.SetEnabled(*row.hidden_or_disabled, false);
      else c.SetVisible(*row.hidden_or_disabled, false);
    }
    runs.clear();
    EXPECT_EQ(c.Click(Button), row.reaches_button) << row.why;
    EXPECT_EQ(runs.size(), row.reaches_button ? 1u : 0u) << row.why;
  }
}

TEST_F(ControlsTest, ClickTogglesACheckBoxAndChecksARadioButtonOnce) {
  // Two clicks toggle the box back to clear, running its handler each time; the second click on A1
  // changes nothing, so it is not logged.
  c.Click(Check);
  c.Click(Check);
  c.Click(A1);
  c.Click(A1);  // the checked button of a group: nothing changes
  EXPECT_FALSE(c.Checked(Check));
  EXPECT_TRUE(c.Checked(A1));
  EXPECT_EQ(runs, (std::vector<std::string>{"click Check", "click Check", "click A1"}));
}

TEST_F(ControlsTest, ObserversSeeEachChangeBeforeTheHandlerRuns) {
  std::vector<std::string> seen;
  // AddObserver returns the id that RemoveObserver later takes; the observer logs into runs too,
  // so its order against the handlers can be checked.
  const int id = c.AddObserver([&](const ControlChange& change) {
    seen.push_back(change.state.name + (change.property == ControlProperty::kChecked ? " checked" : " other"));
    runs.push_back("observe " + change.state.name);
  });
  c.SetChecked(A1, true);
  c.SetChecked(A2, true);
  c.SetEnabled(Edit, true);  // unchanged: nothing to see
  c.SetScroll(Edit, 16, 0);
  c.RemoveObserver(id);
  c.SetCaption(Edit, "x");
  // Checking A2 first reports A1 being cleared, still as a kChecked change, and then A2; the
  // unchanged SetEnabled reports nothing, the scroll arrives as another property, and the caption
  // set after removal is not seen.
  EXPECT_EQ(seen, (std::vector<std::string>{"A1 checked", "A1 checked", "A2 checked", "Edit other"}));
  EXPECT_EQ(runs, (std::vector<std::string>{"observe A1", "click A1", "observe A1", "observe A2", "click A2",
                                            "observe Edit"}));
}

TEST_F(ControlsTest, AHandlerThatClearsItsOwnBoxRunsOnceMoreAndEnds) {
  // As the antenna box does when its dialog is cancelled.
  int runs_of_handler = 0;
  // This replaces Check's handler. The click checks the box and runs it; clearing the box is a
  // change, so it runs a second time; that run's clear finds no change, and the chain ends.
  c.OnClick(Check, [&] {
    ++runs_of_handler;
    c.SetChecked(Check, false);
  });
  c.Click(Check);
  EXPECT_FALSE(c.Checked(Check));
  EXPECT_EQ(runs_of_handler, 2);
}

TEST_F(ControlsTest, AChangeCarriesTheStateAfterIt) {
  std::vector<std::string> seen;
  c.AddObserver([&](const ControlChange& change) {
    // change.state already holds the new text and scroll values when the observer runs.
    if (change.property == ControlProperty::kText) seen.push_back(change.state.text);
    if (change.property == ControlProperty::kScroll)
      seen.push_back(std::to_string(change.state.scroll_vertical) + "," +
                     std::to_string(change.state.scroll_horizontal));
  });
  c.SetText(Edit, "12.5");
  c.SetScroll(Edit, 16, 32);
  EXPECT_EQ(seen, (std::vector<std::string>{"12.5", "16,32"}));
}

TEST_F(ControlsTest, ObserversMayRemoveThemselvesAndAddOthersWhileTheyAreTold) {
  std::vector<std::string> seen;
  int first = 0;
  // first is declared before the lambda, which captures it by reference, so the lambda reads the
  // id assigned after AddObserver returns.
  first = c.AddObserver([&](const ControlChange&) {
    seen.push_back("first");
    c.RemoveObserver(first);
    c.AddObserver([&](const ControlChange&) { seen.push_back("added"); });
  });
  c.AddObserver([&](const ControlChange&) { seen.push_back("second"); });
  // The first change reaches first, second and then the newly added observer. By the second change
  // first has removed itself and added no other, so only second and added are told.
  c.SetEnabled(Edit, false);
  c.SetEnabled(Edit, true);
  // The one added during the first change is told of that change too.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "added", "second", "added"}));
}

TEST_F(ControlsTest, AnImageControlShowsItsPictureAndTellsWhichPixelsChanged) {
  // The picture is 100 by 50 pixels; this size bounds the clipping below.
  image.Clear(100, 50);
  std::vector<std::pair<ControlProperty, PixelRect>> seen;
  c.AddObserver([&](const ControlChange& change) { seen.emplace_back(change.property, change.rect); });
  c.AttachImage(Picture, image);
  EXPECT_EQ(c.State(Picture).image, &image);
  // The control reports the image's own visible flag, still off here, and SetVisible on the
  // control writes through to the image.
  EXPECT_FALSE(c.Visible(Picture));  // the picture's own visibility
  image.SetVisible(true);
  EXPECT_TRUE(c.Visible(Picture));
  c.SetVisible(Picture, false);
  EXPECT_FALSE(image.visible());
  c.SetVisible(Picture, true);

  seen.clear();
  // Rectangles come back as the block's corners: {10, 5, 20, 8} stays as given, while {90, 40,
  // 200, 70} is cut to the 100 by 50 picture, giving {90, 40, 100, 50}.
  image.FillBlock(10, 5, 20, 8, kBlack);
  image.FillBlock(90, 40, 200, 70, kBlack);  // clipped to the picture
  image.canvas().Line(0, 0, 4, 0);
  // The line is reported as {0, 0, 6, 2}; Clear reports a kPicture change covering the new size,
  // {0, 0, 30, 20}.
  image.Clear(30, 20);
  using P = ControlProperty;
  EXPECT_EQ(seen, (std::vector<std::pair<P, PixelRect>>{{P::kPixels, {10, 5, 20, 8}},
                                                        {P::kPixels, {90, 40, 100, 50}},
                                                        {P::kPixels, {0, 0, 6, 2}},
                                                        {P::kPicture, {0, 0, 30, 20}}}));
  EXPECT_TRUE(c.Click(Picture));
  EXPECT_EQ(runs.back(), "click Picture");
  c.SetVisible(Picture, false);
  EXPECT_FALSE(c.Click(Picture));  // a hidden picture takes no click
}

TEST_F(ControlsTest, AnObserverThatIgnoresPixelChangesStillSeesTheOthers) {
  image.Clear(100, 50);
  c.AttachImage(Picture, image);
  std::vector<ControlProperty> ignoring;
  std::vector<ControlProperty> wanting;
  // An observer added with kIgnored gets the picture change from Clear but no pixel changes.
  c.AddObserver([&](const ControlChange& change) { ignoring.push_back(change.property); },
                Controls::PixelChanges::kIgnored);
  const int id = c.AddObserver([&](const ControlChange& change) { wanting.push_back(change.property); });
  image.FillBlock(10, 5, 20, 8, kBlack);
  image.Clear(30, 20);
  using P = ControlProperty;
  EXPECT_EQ(ignoring, std::vector<P>{P::kPicture});
  EXPECT_EQ(wanting, (std::vector<P>{P::kPixels, P::kPicture}));
  // With the last observer that wants them gone, pixel changes reach nobody,
  // and the others still arrive.
  c.RemoveObserver(id);
  c.RemoveObserver(id);  // a second removal changes nothing
  ignoring.clear();
  // No observer wants pixel changes any longer, so the fill reaches no one, while the visibility
  // change still reaches the ignoring observer as kVisible.
  image.FillBlock(0, 0, 5, 5, kBlack);
  image.SetVisible(true);
  EXPECT_EQ(ignoring, std::vector<P>{P::kVisible});
  EXPECT_EQ(wanting, (std::vector<P>{P::kPixels, P::kPicture}));
}

TEST_F(ControlsTest, AnObserverOfShownImagesSeesPixelChangesOnlyWhileTheImageIsShown) {
  image.Clear(100, 50);
  c.AttachImage(Picture, image);
  std::vector<std::pair<ControlProperty, PixelRect>> seen;
  // An observer added with kOfShownImages gets pixel changes only while the image is visible.
  c.AddObserver([&](const ControlChange& change) { seen.emplace_back(change.property, change.rect); },
                Controls::PixelChanges::kOfShownImages);
  using P = ControlProperty;
  image.FillBlock(10, 5, 20, 8, kBlack);  // hidden: drawn on, not told
  image.canvas().Line(0, 0, 4, 0);
  EXPECT_TRUE(seen.empty());
  image.SetVisible(true);
  image.FillBlock(1, 2, 3, 4, kBlack);
  // The visibility change carries an empty rect; only the fill made after it is reported.
  EXPECT_EQ(seen, (std::vector<std::pair<P, PixelRect>>{{P::kVisible, {}}, {P::kPixels, {1, 2, 3, 4}}}));
  // An observer of every image's pixels makes the hidden ones told again, to it alone.
  std::vector<ControlProperty> every;
  // Once this observer wants every image's pixels, the hidden image's fill reaches it, while the
  // shown-only observer still gets just the kVisible change.
  c.AddObserver([&](const ControlChange& change) { every.push_back(change.property); });
  seen.clear();
  c.SetVisible(Picture, false);
  image.FillBlock(1, 2, 3, 4, kBlack);
  EXPECT_EQ(seen, (std::vector<std::pair<P, PixelRect>>{{P::kVisible, {}}}));
  EXPECT_EQ(every, (std::vector<P>{P::kVisible, P::kPixels}));
}

TEST(ControlsUndeclared, IsAProgrammingFault) {
  Controls c;
  // Using an id that was never declared throws std::out_of_range, for a set as for a click, while
  // Find of an unknown name returns kWindow instead of throwing.
  EXPECT_THROW(c.SetText(ControlId{3}, "x"), std::out_of_range);
  EXPECT_THROW(c.Click(ControlId{0}), std::out_of_range);
  EXPECT_EQ(c.Find("EditNobody"), kWindow);
}

}  // namespace
}  // namespace dorx
