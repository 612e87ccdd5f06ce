/*
 * Computes where the picture lies in the drawable area and converts points between window,
 * picture, reference and drawable space; the reference conversions go through Canvas.
 */
#include "Platform/Backend/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Canvas.h"
#include "Platform/UI/Screen.h"

namespace Platform {

ScreenFit ScreenFit::For(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  ScreenFit fit;
  fit.drawableWidth = std::max(1, drawableWidth);
  fit.drawableHeight = std::max(1, drawableHeight);
  fit.windowWidth = windowWidth > 0 ? windowWidth : fit.drawableWidth;
  fit.windowHeight = windowHeight > 0 ? windowHeight : fit.drawableHeight;
  // The smaller ratio lets both sides fit. With a 1080x1920 reference in a 1920x1080 area it is
  // 0.5625, so the picture is 608x1080 (607.5 rounds up) at x 656, y 0.
  const double scale = std::min(fit.drawableWidth / static_cast<double>(Canvas::kReferenceWidth),
                                fit.drawableHeight / static_cast<double>(Canvas::kReferenceHeight));
  // Rounding must not push the picture past the area or down to zero pixels, hence the clamp.
  fit.width = std::clamp(static_cast<int>(std::lround(Canvas::kReferenceWidth * scale)), 1, fit.drawableWidth);
  fit.height = std::clamp(static_cast<int>(std::lround(Canvas::kReferenceHeight * scale)), 1, fit.drawableHeight);
  fit.x = (fit.drawableWidth - fit.width) / 2;
  fit.y = (fit.drawableHeight - fit.height) / 2;
  return fit;
}

Vector2 ScreenFit::WindowToScreen(Vector2 window) const {
  // For and the field defaults keep the window sizes at 1 or more, which this division relies on.
  const float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
  const float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
  return {window.x * sx - static_cast<float>(x), window.y * sy - static_cast<float>(y)};
}

Vector2 ScreenFit::WindowToReference(Vector2 window) const { return Canvas::ScreenToReference(WindowToScreen(window)); }

Vector2 ScreenFit::ReferenceToDrawable(Vector2 reference) const {
  Vector2 p = Canvas::ReferenceToScreen(reference);
  return {p.x + static_cast<float>(x), p.y + static_cast<float>(y)};
}

void ScreenFit::ApplyToScreen() const {
  if (Screen::width() != width || Screen::height() != height) Screen::SetSize(width, height);
}

}  // namespace Platform
