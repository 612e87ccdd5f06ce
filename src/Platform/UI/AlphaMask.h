#pragma once
// The alpha channel of a sprite's picture at its natural size (one byte a
// pixel, rows from the bottom up, as texture coordinates count), for taps
// that must hit the drawn pixels and not the rectangle. A PNG is decoded as
// it is; an SVG is rasterised at its natural size by the same rasteriser
// that draws it, so a headless run decides a tap exactly as a window does.
// Loaded through Resources, so each picture is decoded once per run.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Resources/Resources.h"

namespace Platform {

struct AlphaMask {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width x height, row 0 at the bottom

  // The alpha at (x, y) counted from the bottom-left; 0 outside the picture.
  uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

template <>
struct ResourceTraits<AlphaMask> {
  static constexpr std::array<const char*, 2> extensions{".svg", ".png"};
  static std::shared_ptr<AlphaMask> Load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace Platform
