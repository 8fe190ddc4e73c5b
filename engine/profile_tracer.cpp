#include "engine/profile_tracer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorx {
namespace {

// Records which cells a walk would read, without reading.
struct DrySampler {
  const ProjectParameters& params;
  bool accessed = false;
  int32_t cache = kCacheReset;
  bool operator()(int32_t column, int32_t row, SampleValues&) {
    accessed = true;
    cache = RecordNumber(params, column, row);
    return false;
  }
};

// The sample cache before profile k: from the latest earlier profile that
// accesses a sample, else the cache the row started with.
int32_t SampleCacheBefore(std::span<const CellRecord> cells, size_t k, const FieldSetup& setup,
                          const ProjectParameters& params, int32_t row_start_cache) {
  for (size_t i = k; i-- > 0;) {
    DrySampler dry{params};
    PathProfile path;
    ResetProfile(path, cells[i], setup);
    WalkProfile(path, cells[i], setup, dry);
    if (dry.accessed) return dry.cache;
  }
  return row_start_cache;
}

// Where to cut the row into `parts` parts that walk about as far: a walk
// takes ten steps per cell along its main direction. cut[i] is the first
// cell of part i; cut[parts] is the number of cells.
std::vector<size_t> BalancedCuts(std::span<const CellRecord> cells, const FieldSetup& setup, size_t parts) {
  std::vector<double> cost(cells.size());
  double total = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const ProfileOffsets o = OffsetsOf(cells[i], setup);
    cost[i] = std::max(std::fabs(o.t), std::fabs(o.u)) + 1;
    if (!std::isfinite(cost[i])) cost[i] = 1;
    total += cost[i];
  }
  std::vector<size_t> cuts{0};
  double running = 0;
  for (size_t i = 0; i < cells.size() && cuts.size() < parts; ++i) {
    running += cost[i];
    if (running >= total * static_cast<double>(cuts.size()) / static_cast<double>(parts) && i + 1 > cuts.back())
      cuts.push_back(i + 1);
  }
  if (cuts.back() == cells.size()) cuts.pop_back();
  cuts.push_back(cells.size());
  return cuts;
}

void TraceRange(std::span<const CellRecord> cells, size_t begin, size_t end, const FieldSetup& setup,
                MappedSampler sampler, std::vector<TracedProfile>& results) {
  for (size_t i = begin; i < end; ++i) {
    results[i].result = TraceProfile(cells[i], setup, sampler);
    results[i].sample_cache_after = sampler.cache;
  }
}

}  // namespace

bool StoreHoldsArea(const StoreFile& file, const ProjectParameters& p) {
  if (!file.IsReadable()) return false;
  if (int64_t{p.Range_West} + p.Range_East <= 0 || int64_t{p.Range_South} + p.Range_North <= 0) return true;
  if (p.Range_West < 0 || p.Range_South < 0 || p.Range_East < 1 || p.Range_North < 1) return false;
  const int64_t last = RecordNumber(p, p.Range_East - 1, p.Range_North - 1);
  return last >= 0 && last < INT32_MAX && (last + 1) * kRecordBytes64 <= file.size();
}

std::vector<SampleValues> SampleValuesOf(const StoreFile& file) {
  std::vector<SampleValues> values(file.IsReadable() ? static_cast<size_t>(file.size() / kRecordBytes64) : 0);
  CellRecord straddling;
  int64_t offset = 0;
  for (SampleValues& v : values) {
    const uint8_t* record = file.View(offset, sizeof(CellRecord));
    if (record == nullptr) {  // a record across two windows
      file.ReadAt(offset, straddling.slot.data(), sizeof(CellRecord));
      record = reinterpret_cast<const uint8_t*>(straddling.slot.data());
    }
    std::memcpy(&v.elevation, record + kElevation * sizeof(double), sizeof(double));
    std::memcpy(&v.distance_m, record + kDistance * sizeof(double), sizeof(double));
    offset += kRecordBytes64;
  }
  return values;
}

MappedSampler::MappedSampler(std::span<const SampleValues> v, const ProjectParameters& p, int32_t c)
    : values(v), params(p), cache(c), plain_numbers(p.Flag_Reduction == 0),
      columns(int64_t{p.Range_West} + p.Range_East), south(p.Range_South), west(p.Range_West) {}

void TraceProfilesInOrder(std::span<const CellRecord> cells, const FieldSetup& setup,
                          const ProjectParameters& params, std::span<const SampleValues> values,
                          int32_t sample_cache, WorkerPool& pool, std::vector<TracedProfile>& results) {
  results.resize(cells.size());
  const size_t threads = static_cast<size_t>(pool.threads());
  if (threads < 2 || cells.size() < 2) {
    TraceRange(cells, 0, cells.size(), setup, MappedSampler{values, params, sample_cache}, results);
    return;
  }
  const std::vector<size_t> cuts = BalancedCuts(cells, setup, std::min(threads, cells.size()));
  pool.Run(static_cast<int>(cuts.size() - 1), [&](int part) {
    const size_t begin = cuts[static_cast<size_t>(part)], end = cuts[static_cast<size_t>(part) + 1];
    const int32_t cache = part == 0 ? sample_cache : SampleCacheBefore(cells, begin, setup, params, sample_cache);
    TraceRange(cells, begin, end, setup, MappedSampler{values, params, cache}, results);
  });
}

}  // namespace dorx
