// A PNG picture read into its pixels, for tests that look at what a browser
// drew: 8-bit RGB or RGBA, not interlaced (what Chromium writes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row after row
    std::string error;              // why the file could not be read; empty when it was

    /// The pixel's brightness, 0 (black) to 255 (white).
    int brightness(int x, int y) const;
    /// True when the pixel is dark (brightness below 110).
    bool dark(int x, int y) const { return brightness(x, y) < 110; }
    /// The pixel's colour as 0xRRGGBB.
    std::uint32_t colour(int x, int y) const;
};

/// Reads the PNG file's bytes.
PngImage read_png(const std::string& bytes);
