#pragma once
// Looking up the shifts of a loaded datum table, as the terrain pass does for
// every cell: the codes the table holds, their neighbours and the ends.
#include "files/datum_table.h"

namespace dorx::fuzz {

inline void LookUpAround(const DatumShiftTable& table) {
  constexpr int32_t kMostLookups = 64;
  for (int32_t p = 0; p < table.count() && p < kMostLookups; ++p) {
    const int32_t code = table.At(p).code;
    table.Lookup(code);
    if (code > INT32_MIN) table.Lookup(code - 1);
    if (code < INT32_MAX) table.Lookup(code + 1);
  }
  for (int32_t key : {INT32_MIN, -1, 0, 1, 53394611, DatumShiftTable::kEndCode, INT32_MAX}) table.Lookup(key);
}

}  // namespace dorx::fuzz
