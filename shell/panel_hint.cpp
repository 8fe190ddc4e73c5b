#include "shell/panel_hint.h"

namespace dorx {

std::string PanelHint(FloodMode flood_mode) {
  if (flood_mode == FloodMode::kFlood)
    return "地図と凡例の値は水位 − 地盤高 [m] です（正の値が水深、負の値は水位より高い地盤）。\n"
           "保存する GeoTIFF には水深 [m] と地盤高 [m] があります。";
  return "地図・凡例 [dBu]・カーソル表示の値 S は電界強度 [dBμV/m] ではありません。\n"
         "S は 0 dBi の受信アンテナで受信機の開放端入力電圧 [dBμV] から 30 dB を引いた値です。\n"
         "電界強度 E = S + 受信局の損失 + 20 log10(f / 1 MHz) − 10 log10(4 × 受信インピーダンス Rx_Impedance) + 17.22 [dBμV/m]\n"
         "受信電力 P = S − 10 log10(4 × 受信インピーダンス) − 60 [dBm]\n"
         "保存する GeoTIFF には S、E、P と地盤高 [m] があります。";
}

}  // namespace dorx
