#pragma once
// A picture resource: its file and natural size in pixels. The size is read
// from the file header (SVG width/height or viewBox, PNG IHDR); drawing is
// the renderer's business, so nothing is decoded here.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Resources/Resources.h"

namespace Platform {

class Sprite {
 public:
  std::string name;            // resource name ("Sprites/Icons/coin")
  std::filesystem::path path;  // the file it came from
  float width = 0;             // natural size in pixels
  float height = 0;
  // Native size on a canvas is width x height x 100 / pixelsPerUnit.
  float pixelsPerUnit = 100;

  // Natural size of an SVG document from its root element; false (with
  // `why`) when it has none.
  static bool ReadSvgSize(std::string_view document, float& width, float& height, std::string& why);
  // Size from the first bytes of a PNG file.
  static bool ReadPngSize(std::string_view bytes, float& width, float& height, std::string& why);
};

template <>
struct ResourceTraits<Sprite> {
  static constexpr std::array<const char*, 2> extensions{".svg", ".png"};
  static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace Platform
