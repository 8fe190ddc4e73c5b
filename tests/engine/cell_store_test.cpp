// Record numbers and the one access operation of the cell store.
#include "engine/cell_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/test_support.h"

namespace dorx {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// Builds an area from its four extents (north, south, east, west) and the coarse settings; by
// default the block size is 1 and reduction is off.
ProjectParameters Area(int32_t n, int32_t s, int32_t e, int32_t w, int8_t coarse = 1, int8_t reduction = 0) {
  ProjectParameters p;
  p.Range_North = n;
  p.Range_South = s;
  p.Range_East = e;
  p.Range_West = w;
  p.Coarse = coarse;
  p.Flag_Reduction = reduction;
  return p;
}

// Records whose slot 0 names them, as a file's bytes.
std::string RecordsFile(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    CellRecord r;
    r.Clear();
    // Record i carries the value 100 + i in slot 0, so a read shows which record reached the
    // buffer.
    r.slot[0] = 100 + i;
    // Each record is written as its raw slot bytes, sizeof r of them; the expected offsets below
    // count 160 bytes per record.
    bytes.append(reinterpret_cast<const char*>(r.slot.data()), sizeof r);
  }
  return bytes;
}

// Rows are counted from the south edge and are West + East cells wide. For example, cell (0, 0) in
// a 10/10/10/10 area is (0 + 10) * 20 + (0 + 10) = 210.
TEST(RecordNumber, FollowsRowsFromTheSouthAndColumnsFromTheWest) {
  struct Row {
    ProjectParameters p;
    int32_t a, b;
    int32_t expected;
    const char* source;
  };
  // With reduction on, the cell offsets from the west and south edges are divided by Coarse. For
  // example, (-7, -10) at Coarse 3 gives 0 * (20 / 3) + 3 / 3 = 1.
  const Row rows[] = {
      {Area(10, 10, 10, 10), -10, -10, 0, "south-west cell is record 0"},
      {Area(10, 10, 10, 10), 0, 0, 210, "station cell: 20 x 10 + 10"},
      {Area(10, 10, 10, 10), 9, 9, 399, "north-east cell: the last of 400"},
      {Area(10, 10, 10, 10, 3, 1), -10, -10, 0, "Coarse 3 reduced: W+0, S+0"},
      {Area(10, 10, 10, 10, 3, 1), -8, -8, 0, "Coarse 3 reduced: W+2, S+2 share record 0"},
      {Area(10, 10, 10, 10, 3, 1), -7, -10, 1, "Coarse 3 reduced: W+3 starts block 1"},
      {Area(10, 10, 10, 10, 3, 1), -10, -7, 6, "Coarse 3 reduced: next block row, 20/3 = 6 per row"},
      {Area(10, 10, 10, 10, 3, 1), 9, -10, 6, "partial last block W+19: 19/3 = 6, same as next row's first"},
      {Area(10, 10, 10, 10, 3, 0), 0, 0, 210, "Coarse without reduction changes nothing"},
      {Area(10, 10, 10, 10, 0, 1), 0, 0, 210, "Coarse 0 counts as 1"},
  };
  // Each row's source text is printed with any failure, so the failing case can be told apart.
  for (const Row& r : rows) EXPECT_EQ(RecordNumber(r.p, r.a, r.b), r.expected) << r.source;
}

TEST(RecordNumber, NeverOverflowsOn32Bits) {
  const ProjectParameters huge = Area(2000000000, 2000000000, 2000000000, 2000000000);
  // The width here would be 4e9, far above 32 bits; the test expects the result to stop at
  // INT32_MAX rather than wrap.
  EXPECT_EQ(RecordNumber(huge, 0, 0), INT32_MAX);
  EXPECT_EQ(RecordNumber(huge, -2000000000, -2000000000), 0);
  // The largest area a run allows: 3000 x 3000 cells.
  const ProjectParameters largest = Area(1500, 1500, 1500, 1500);
  // The north-east cell of a 3000 x 3000 area is 2999 * 3000 + 2999.
  EXPECT_EQ(RecordNumber(largest, 1499, 1499), 8999999);
  // The expected offset is computed in 64 bits: the header plus the record number times 160 bytes.
  EXPECT_EQ(RecordOffset(READ_A_RESULT, 8999999), 488 + int64_t{8999999} * 160);
}

TEST(RecordOffset, PutsResultRecordsBehindTheHeader) {
  // Without a header the offset is 210 * 160. Result types, both read and write, add the 488-byte
  // header. The sample type adds no header.
  EXPECT_EQ(RecordOffset(READ_B, 210), 33600);
  EXPECT_EQ(RecordOffset(READ_A_RESULT, 210), 34088);
  EXPECT_EQ(RecordOffset(WRITE_A_RESULT, 210), 34088);
  EXPECT_EQ(RecordOffset(READ_B_RESULT, 1), 648);
  EXPECT_EQ(RecordOffset(WRITE_B_RESULT, 1), 648);
  EXPECT_EQ(RecordOffset(READ_B_SAMPLE, 1), 160);
}

class CellAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixture file b holds four records, 100 to 103 in slot 0; p_ maps a = -2..1 to records 0..3.
    WriteBytes(dir_ / "b", RecordsFile(4));
    ASSERT_TRUE(store_.StoreFileB.Open(dir_ / "b", StoreMode::kRead));
  }
  // One row of four cells: a = -2..1, b = 0.
  ProjectParameters p_ = Area(1, 0, 2, 2);
  ScratchFolder dir_;
  CellStore store_;
};

TEST_F(CellAccessTest, TheSecondReadOfARecordIsSkipped) {
  // a = -1 is record 1, so value 101 arrives. A return of 1 means the transfer was done.
  EXPECT_EQ(CellAccess(store_, p_, READ_B, -1, 0), 1);
  EXPECT_EQ(store_.CurrentRecord.slot[0], 101);
  store_.CurrentRecord.slot[0] = 7;
  // The same type and record again returns -1, and the read is skipped.
  EXPECT_EQ(CellAccess(store_, p_, READ_B, -1, 0), -1);
  EXPECT_EQ(store_.CurrentRecord.slot[0], 7) << "a skipped read leaves the buffer";
  // A different record of the same type reads again.
  EXPECT_EQ(CellAccess(store_, p_, READ_B, 0, 0), 1);
  EXPECT_EQ(store_.CurrentRecord.slot[0], 102);
}

TEST_F(CellAccessTest, EachTypeHasItsOwnCacheEntryAndAResetClearsThemAll) {
  EXPECT_EQ(CellAccess(store_, p_, READ_B, 0, 0), 1);
  // The cache is kept per access type, so READ_B_SAMPLE still reads record 2, into its own
  // SampleRecord buffer.
  EXPECT_EQ(CellAccess(store_, p_, READ_B_SAMPLE, 0, 0), 1) << "sampling does not see the type-13 entry";
  EXPECT_EQ(store_.SampleRecord.slot[0], 102);
  EXPECT_EQ(CellAccess(store_, p_, READ_B, 0, 0), -1);
  EXPECT_EQ(CellAccess(store_, p_, READ_B_SAMPLE, 0, 0), -1);
  // A reset returns 0 whatever coordinates it is given.
  EXPECT_EQ(CellAccess(store_, p_, RESET_CACHE, 5, 5), 0);
  EXPECT_EQ(CellAccess(store_, p_, READ_B, 0, 0), 1);
  EXPECT_EQ(CellAccess(store_, p_, READ_B_SAMPLE, 0, 0), 1);
}

TEST_F(CellAccessTest, AReadPastTheEndCountsAsDoneAndKeepsTheBuffer) {
  ProjectParameters wide = Area(1, 0, 10, 2);  // records up to 11, the file holds 4
  store_.CurrentRecord.slot[0] = 55;
  // Cell (5, 0) in this 12-wide area is record 7, beyond the four stored records. The access still
  // returns 1 and leaves the buffer as it was.
  EXPECT_EQ(CellAccess(store_, wide, READ_B, 5, 0), 1);
  EXPECT_EQ(store_.CurrentRecord.slot[0], 55);
  EXPECT_EQ(CellAccess(store_, wide, READ_B, 5, 0), -1) << "the cache was updated";
}

TEST_F(CellAccessTest, APartialRecordAtTheEndOverwritesOnlyItsBytes) {
  store_.StoreFileB.Close();
  std::string bytes = RecordsFile(2);
  // That is 168 bytes: a full record 0, then only the 8 bytes of slot 0 of record 1.
  bytes.resize(160 + 8);  // record 1 holds only slot 0
  WriteBytes(dir_ / "short", bytes);
  ASSERT_TRUE(store_.StoreFileB.Open(dir_ / "short", StoreMode::kRead));
  store_.CurrentRecord.Clear();
  store_.CurrentRecord.slot[1] = 42;
  // The short read fills slot 0 only, so slot 1 keeps 42.
  EXPECT_EQ(CellAccess(store_, p_, READ_B, -1, 0), 1);
  EXPECT_EQ(store_.CurrentRecord.slot[0], 101);
  EXPECT_EQ(store_.CurrentRecord.slot[1], 42);
}

TEST_F(CellAccessTest, UnknownTypesDoNothingAndReturnTheirCode) {
  // Codes outside the known set are returned as they are and leave the buffer alone.
  for (int type : {1, 12, 21, 39, 50, 52, 127, 128, 1000, -3}) {
    store_.CurrentRecord.slot[0] = 9;
    EXPECT_EQ(CellAccess(store_, p_, type, 0, 0), type);
    EXPECT_EQ(store_.CurrentRecord.slot[0], 9);
  }
  EXPECT_EQ(CellAccess(store_, p_, READ_B, 0, 0), 1) << "nothing was cached by them";
}

TEST(CellAccess, ASecondWriteOfTheSameRecordIsSkippedEvenWhenTheBufferChanged) {
  ScratchFolder dir;
  CellStore store;
  // In this 2-wide area, cell (0, 0) is record (0 + 1) * 2 + 1 = 3, at byte 3 * 160 = 480.
  const ProjectParameters p = Area(1, 1, 1, 1);  // 2 x 2 cells
  ASSERT_TRUE(store.StoreFileA.Open(dir / "a", StoreMode::kWrite));
  store.CurrentRecord.Clear();
  store.CurrentRecord.slot[0] = 1;
  EXPECT_EQ(CellAccess(store, p, WRITE_A, 0, 0), 1);
  store.CurrentRecord.slot[0] = 2;
  // The skip depends only on the type and the record number, not on the buffer's content.
  EXPECT_EQ(CellAccess(store, p, WRITE_A, 0, 0), -1);
  // Cell (-1, -1) is record 0, placed behind the 488-byte header.
  EXPECT_EQ(CellAccess(store, p, WRITE_A_RESULT, -1, -1), 1);
  store.StoreFileA.Close();
  const std::string bytes = ReadBytes(dir / "a");
  // Record 3 (cell 0, 0) at 480; record 0 behind the 488-byte header at 488.
  ASSERT_EQ(bytes.size(), 488u + 160);
  double at_480 = 0, at_488 = 0;
  std::memcpy(&at_480, bytes.data() + 480, 8);
  std::memcpy(&at_488, bytes.data() + 488, 8);
  EXPECT_EQ(at_480, 1.0) << "the skipped write left the first value";
  EXPECT_EQ(at_488, 2.0) << "the result write took the buffer as it was then";
}

TEST(CellAccess, TransfersOnClosedSlotsMoveNothing) {
  CellStore store;
  const ProjectParameters p = Area(1, 1, 1, 1);
  store.CurrentRecord.slot[0] = 3;
  // Neither file is open, so each transfer reports 1 and moves no data.
  EXPECT_EQ(CellAccess(store, p, READ_A, 0, 0), 1);
  EXPECT_EQ(CellAccess(store, p, WRITE_B, 0, 0), 1);
  EXPECT_EQ(store.CurrentRecord.slot[0], 3);
}

}  // namespace
}  // namespace dorx
