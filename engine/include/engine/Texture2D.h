#pragma once

#include "engine/Color.h"

#include <vector>

namespace engine {

/// A picture as a pixel array, row 0 at the bottom. Front ends upload it when they draw it.
class Texture2D {
public:
    Texture2D(int width, int height) : _width(width), _height(height), _pixels(width * height) {}

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] const std::vector<Color32>& pixels() const { return _pixels; }
    [[nodiscard]] std::vector<Color32>& pixels() { return _pixels; }
    [[nodiscard]] Color32 GetPixel(int x, int y) const { return _pixels[y * _width + x]; }
    void SetPixel(int x, int y, Color32 c)
    {
        _pixels[y * _width + x] = c;
        ++_revision;
    }
    /// Replaces every pixel; `pixels` must hold width × height entries.
    void SetPixels(std::vector<Color32> pixels)
    {
        _pixels = std::move(pixels);
        ++_revision;
    }
    /// Grows on every change, so a front end knows when to upload again.
    [[nodiscard]] unsigned revision() const { return _revision; }

private:
    int _width;
    int _height;
    std::vector<Color32> _pixels;
    unsigned _revision = 0;
};

} // namespace engine
