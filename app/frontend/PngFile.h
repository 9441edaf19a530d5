#pragma once
// PngFile: writes RGBA pixels (top row first) to a PNG file through stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

namespace isles {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace isles
