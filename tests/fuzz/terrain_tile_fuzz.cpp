// A terrain tile as the loading pass reads it: the file's lines put into the
// slots, the status text of its header, and every elevation field.
#include "engine/tile_file.h"
#include "fuzz_support.h"

using namespace dorx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInputFile("5339.mem", data, size);
  const TileFile file = ReadTileFile(path);
  fuzz::Require(file.opened);
  TerrainTiles tiles;
  ApplyTileFile(tiles, file, path);
  TileStatusText(tiles, TileCode{});
  for (int32_t row = 0; row < 200; ++row)
    for (int32_t column = 0; column < 200; ++column) TileElevation(tiles, row, column);
  return 0;
}
