/*
 * Fits the view into an output area, centred and with its proportions kept; an output without area
 * gives an empty rectangle at scale 0.
 */
#include <algorithm>
#include <cmath>

#include "vidrane/video.h"

ViewPlacement Video::placement(int output_width, int output_height) {
  if (output_width <= 0 || output_height <= 0) return ViewPlacement{0, 0, 0, 0, 0.0};
  const int whole = std::min(output_width / width, output_height / height);
  int w = 0, h = 0;
  double scale = 0.0;
  if (whole >= 1) {
    // Whole multiples keep every view pixel the same size.
    scale = whole;
    w = width * whole;
    h = height * whole;
  } else {
    scale = std::min(static_cast<double>(output_width) / width, static_cast<double>(output_height) / height);
    w = std::min(output_width, static_cast<int>(std::lround(width * scale)));
    h = std::min(output_height, static_cast<int>(std::lround(height * scale)));
  }
  // An odd remainder leaves its extra pixel right or below: 5 spare columns give x = 2.
  return ViewPlacement{(output_width - w) / 2, (output_height - h) / 2, w, h, scale};
}
