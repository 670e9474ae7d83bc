#include "engine/render/ImageData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

ImageData::ImageData(int width, int height) {
    Resize(width, height);
}

ImageData::ImageData(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
}

Rgba8 ImageData::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void ImageData::SetPixel(int x, int y, Rgba8 pixel) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

void ImageData::Fill(Rgba8 pixel) {
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = pixel.r;
        m_pixels[i + 1] = pixel.g;
        m_pixels[i + 2] = pixel.b;
        m_pixels[i + 3] = pixel.a;
    }
}

void ImageData::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        width = 0;
        height = 0;
    }
    m_width = width;
    m_height = height;
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

ImageData ImageData::Crop(const Rect& rect) const {
    const int x0 = std::max(0, static_cast<int>(std::lround(rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(rect.y)));
    const int x1 = std::min(m_width, static_cast<int>(std::lround(rect.x + rect.width)));
    const int y1 = std::min(m_height, static_cast<int>(std::lround(rect.y + rect.height)));
    ImageData result;
    if (x1 <= x0 || y1 <= y0) {
        return result;
    }
    result.Resize(x1 - x0, y1 - y0);
    const size_t rowBytes = static_cast<size_t>(result.m_width) * 4;
    for (int y = y0; y < y1; ++y) {
        std::memcpy(&result.m_pixels[static_cast<size_t>(y - y0) * rowBytes],
                    &m_pixels[(static_cast<size_t>(y) * m_width + x0) * 4], rowBytes);
    }
    return result;
}

std::vector<uint8_t> ImageData::ToRgb24() const {
    std::vector<uint8_t> rgb(static_cast<size_t>(m_width) * m_height * 3);
    for (size_t src = 0, dst = 0; src < m_pixels.size(); src += 4, dst += 3) {
        rgb[dst] = m_pixels[src];
        rgb[dst + 1] = m_pixels[src + 1];
        rgb[dst + 2] = m_pixels[src + 2];
    }
    return rgb;
}

std::vector<uint8_t> ImageData::TakeBytes() {
    std::vector<uint8_t> bytes = std::move(m_pixels);
    m_pixels.clear();
    m_width = 0;
    m_height = 0;
    return bytes;
}

}  // namespace engine
