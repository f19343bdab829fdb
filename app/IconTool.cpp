// Paints the installed game's icon with the engine's painter and writes it as a PNG:
//   ringburst_icon SIZE FILE
// Run at build time (under node) for the web app manifest's icons: the first ring's twelve blocks
// around a ball, on the field's colours.
#include "engine/render/TexturePainter.h"
#include "scene/Palette.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int BLOCKS = 12;

// CRC-32, lowest bit first, as PNG uses it. The result is not yet inverted: Chunk does the final
// XOR.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu)
{
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - 1 is all ones and 0 - 0 is zero, so the polynomial is mixed in only when the bit
            // shifted out was 1.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc;
}

// PNG and the zlib checksum store numbers highest byte first: 300 becomes 00 00 01 2C.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data, hence the joined copy. `type` must have four characters. Empty
// data is fine: IEND takes 12 bytes with a length of 0.
void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data)
{
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian(png, Crc(typed.data(), typed.size()) ^ 0xffffffffu);
}

// An RGBA PNG, top row first, its pixels in stored (uncompressed) deflate blocks: the site
// serves it as it is, and the icons are small.
std::vector<std::uint8_t> EncodePng(const engine::Texture2D& texture)
{
    const int width = texture.width();
    const int height = texture.height();
    std::vector<std::uint8_t> raw;
    // Texture row 0 is the bottom one, so the rows are taken in reverse.
    for (int y = height - 1; y >= 0; --y) {
        // Each PNG row starts with its filter type; 0 means the bytes are stored unfiltered.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const engine::Color32 c = texture.GetPixel(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    // The zlib header: deflate with a 32 KiB window. The two bytes read as one number, 30721, must
    // divide by 31, so neither can change alone.
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    // A stored block gives its length in 16 bits, so this is the longest one. A 192-pixel icon has
    // 192 x 769 = 147648 raw bytes, which makes blocks of 65535, 65535 and 16578.
    constexpr std::size_t BLOCK = 65535;
    for (std::size_t at = 0; at < raw.size(); at += BLOCK) {
        const std::size_t size = std::min(BLOCK, raw.size() - at);
        // The lowest bit marks the last block; the zero bits above it say that the block is
        // stored.
        zlib.push_back(at + size == raw.size() ? 1 : 0);
        // Unlike the PNG fields, the length goes low byte first, followed by its complement as a
        // check.
        zlib.insert(zlib.end(), {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                 static_cast<std::uint8_t>(~size), static_cast<std::uint8_t>(~size >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    // Adler-32 of the raw rows, not of the block headers added around them. Taking the remainder
    // at each byte keeps both sums far from overflow.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(zlib, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

// Every measure is a fraction of the width, so the drawing scales with the icon; the texture is
// expected to be square.
void PaintIcon(engine::Texture2D& texture)
{
    using Brevane::Palette;
    const auto size = static_cast<float>(texture.width());
    const engine::Vector2 centre{size / 2, size / 2};
    engine::TexturePainter painter(texture);
    // Full bleed: the launcher cuts its own shape.
    painter.Clear(Palette::BACKGROUND);
    painter.FillCircle(centre, size * 0.42f, Palette::ARENA_FLOOR);
    painter.FillRing(centre, size * 0.42f, size * 0.40f, Palette::ARENA_LINE);
    const float ring = size * 0.29f;
    const float half = size * 0.055f;
    for (int i = 0; i < BLOCKS; ++i) {
        // Steps of 30 degrees from the right-hand side: block 3 sits at the top.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / BLOCKS;
        const engine::Vector2 at{centre.x + ring * std::cos(angle), centre.y + ring * std::sin(angle)};
        std::array<engine::Vector2, 4> corners;
        for (int k = 0; k < 4; ++k) {
            // The corners lie 45, 135, 225 and 315 degrees from the block's own direction, at half
            // x sqrt(2), which makes a square of side 2 x half with one side facing the ball.
            const float turn = angle + std::numbers::pi_v<float> * (0.25f + 0.5f * static_cast<float>(k));
            corners[static_cast<std::size_t>(k)] = {at.x + half * std::numbers::sqrt2_v<float> * std::cos(turn),
                                                    at.y + half * std::numbers::sqrt2_v<float> * std::sin(turn)};
        }
        painter.FillPolygon(corners, engine::Color{0.12f, 0.14f, 0.18f, 1});
    }
    painter.FillCircle(centre, size * 0.09f, Palette::BALL);
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count gives 0, as does text that is not a number, so the range check below
    // catches both.
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "usage: ringburst_icon SIZE FILE (SIZE from 16 to 4096 pixels)\n");
        return 2;
    }
    engine::Texture2D texture(size, size);
    PaintIcon(texture);
    const std::vector<std::uint8_t> png = EncodePng(texture);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open leaves the stream in error through the write, so this one test covers it too.
    if (!out) {
        std::fprintf(stderr, "ringburst_icon: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
