#include "files/project_parameters.h"

namespace dorx {

ProjectParameters StartUpParameters(FloodMode flood_mode) {
  ProjectParameters p;
  p.WaterLevel = flood_mode == FloodMode::kFlood ? 10.0 : 0.0;
  return p;
}

}  // namespace dorx
