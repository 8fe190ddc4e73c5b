// The short progress text of the command line: stage and percentage.
#include <gtest/gtest.h>

#include "shell/run_progress.h"

namespace dorx {
namespace {

TEST(ProgressText, StageAndShareOfRowsOrColumns) {
  ProjectParameters area;  // 100 rows north and south, 60 columns east and west
  area.Range_North = area.Range_South = 100;
  area.Range_East = area.Range_West = 60;
  ProjectParameters empty;  // no rows at all: no division by zero
  empty.Range_North = empty.Range_South = empty.Range_East = empty.Range_West = 0;
  struct Row {
    CellProgress progress;
    int flood_mode;
    const ProjectParameters* p;
    const char* text;
    const char* why;
  };
  const Row rows[] = {
      {{0, 0, 0}, 0, &area, "", "nothing reported yet"},
      {{113, 0, 0}, 0, &area, "", "a report code is no stage"},
      {{5001, 7, 99}, 0, &area, "terrain 50%", "row 99 of 200 done"},
      {{5007, 0, 0}, 0, &area, "anomaly rows 0%", "the first row"},
      {{5009, 119, 3}, 0, &area, "anomaly columns 100%", "the column pass counts columns"},
      {{5003, 0, 199}, 0, &area, "geometry 100%", "the last row"},
      {{5005, 0, 19}, 0, &area, "field strength 10%", "field strength"},
      {{5005, 0, 19}, 1, &area, "flood depth 10%", "the same pass in flood mode"},
      {{5013, 0, 39}, 0, &area, "drawing 20%", "a drawing code"},
      {{5031, 400, 3}, 0, &area, "preview", "the preview counts pixels: no share"},
      {{5001, 0, 5000}, 0, &area, "terrain 100%", "beyond the last row"},
      {{5001, 0, -50}, 0, &area, "terrain 0%", "before the first row"},
      {{5001, 0, 10}, 0, &empty, "terrain 0%", "an area without rows"},
  };
  for (const Row& row : rows) {
    const FloodMode mode = row.flood_mode ? FloodMode::kFlood : FloodMode::kFieldStrength;
    EXPECT_EQ(ProgressText(row.progress, *row.p, mode), row.text) << row.why;
  }
}

TEST(ProgressLine, ElapsedTimeAndTheEstimateOfTheTimeLeft) {
  ProjectParameters area;  // 200 rows, 120 columns
  area.Range_North = area.Range_South = 100;
  area.Range_East = area.Range_West = 60;
  struct Row {
    CellProgress progress;
    double run_s, pass_s;
    const char* line;
    const char* why;
  };
  const Row rows[] = {
      {{5005, 119, 49}, 75.4, 30, "field strength 25%  1:15  about 1:30 left", "a quarter in 30 s: 90 s to go"},
      {{5005, 0, 0}, 3, 3, "field strength 0%  0:03", "under 1 % of the cells: no estimate yet"},
      {{5001, 119, 199}, 3725, 0.2, "terrain 100%  1:02:05", "too early in the pass for an estimate"},
      {{5009, 59, 199}, 10, 10, "anomaly columns 50%  0:10  about 0:10 left", "the column pass counts columns"},
      {{5031, 5, 5}, 1, 1, "preview  0:01", "the preview has no share"},
      {{0, 0, 0}, 1, 1, "", "nothing reported yet"},
  };
  for (const Row& r : rows) EXPECT_EQ(ProgressLine(r.progress, area, FloodMode::kFieldStrength, r.run_s, r.pass_s), r.line) << r.why;
  EXPECT_DOUBLE_EQ(ProgressShare({5005, 119, 199}, area), 1.0);
  EXPECT_DOUBLE_EQ(ProgressShare({5005, 0, 500}, area), 1.0) << "beyond the last row";
  EXPECT_DOUBLE_EQ(ProgressShare({5005, 0, -5}, area), 0.0) << "before the first row";
  EXPECT_EQ(ClockText(-1), "0:00");
  EXPECT_EQ(ClockText(1e300), "0:00") << "no overflow";
}

}  // namespace
}  // namespace dorx
