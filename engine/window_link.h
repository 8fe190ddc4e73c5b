#pragma once
// The one interface through which the calculation run reaches the window: the
// message dispatcher (status line, message boxes, pending events, forwarding of
// the per-cell codes to the cell painter) and the few picture operations the
// run orders. Every run works headless against it: in the tests, in dorx-batch
// and in the window alike.
#include <string>

#include "files/message_sink.h"

namespace dorx {

// The per-cell codes of ShowMessageCode, 5001 to 5031: a is the column from
// the west edge and b the row from the south edge (for 5031 pixel
// coordinates). The painting codes among them reach the cell painter; the
// negative codes size the map (render/map_geometry.h).
enum CellCode : int {
  kPaintTerrainRun = 5001,       // terrain pass
  kPaintTerrainGeometry = 5003,  // geometry pass
  kPaintResultRun = 5005,        // field-strength or flood pass
  kProgressAnomalyRows = 5007,   // anomaly removal along the rows; nothing painted
  kProgressAnomalyColumns = 5009,  // anomaly removal along the columns; nothing painted
  kPaintTerrain = 5011,          // drawing
  kPaintRamp = 5013,
  kPaintSteppedRamp = 5015,
  kPaintThreshold = 5017,
  kPaintLineOfSight = 5019,
  kPaintPreview = 5031,
  kSizeRunEstimate = -5001,
  kSizeRunReduction = -5003,
  kSizeDrawing = -5011,
  kSizePreview = -5031,
};

inline constexpr int kFirstCellCode = kPaintTerrainRun;
inline constexpr int kLastCellCode = kPaintPreview;

// The layer codes of ResetLayer, one for each form image.
enum LayerCode : int {
  kLayerAll = 3001,
  kLayerCSR = 3003,
  kLayerMAP = 3005,
  kLayerMIX = 3007,
  kLayerSIM = 3011,
  kLayerSIM1 = 3013,
  kLayerSIM2 = 3015,
  kLayerSIM3 = 3017,
  kLayerFIN = 3031,
  kLayerNOT = 3033,
  kLayerSEC = 3035,
};

// The information panel, ImageNOT, keeps this size whatever ResetLayer is given.
inline constexpr int kInfoPanelWidth = 192;
inline constexpr int kInfoPanelHeight = 570;

class WindowLink : public MessageSink {
 public:
  // The cell painter, called directly for the sizing codes (-5001, -5003) and
  // for the final refresh of the terrain stage (5001, 0, 0).
  virtual void PaintCell(int code, int a, int b) = 0;
  virtual void ResetLayer(int code, int width, int height) = 0;
  // Makes ImageCSR and ImageNOT visible.
  virtual void ShowRunImages() = 0;
  virtual void DrawInfoPanel() = 0;
  virtual void FieldsToParameters() = 0;
  virtual void ParametersToFields() = 0;
  // The path becomes the hint of ButtonSIMOpen and the window caption.
  virtual void ShowProjectPath(const std::string& path) = 0;
  // The end of a run: the result view and terrain radio buttons, ComposeMap,
  // ComposedBitmap on ImageCSR with the station marker.
  virtual void ShowFinishedMap() = 0;
};

}  // namespace dorx
