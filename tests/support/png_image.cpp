// Reading a PNG picture: its chunks, the zlib stream of its IDAT chunks, and
// the filters of each row, undone.
#include "support/png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace {

// The four bytes at `at` as one unsigned big-endian number, as PNG stores lengths and sizes. Each
// byte goes through unsigned char first, so a high bit is not sign-extended.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// PNG's Paeth predictor: of left (a), above (b) and upper-left (c), it picks the one closest to a
// + b - c, with ties going to a, then b. For a=10, b=20, c=15: p=15, pa=5, pb=5, pc=0, so the
// result is c.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// Integer luma in thousandths (0.299 R + 0.587 G + 0.114 B). Pure white gives 255000 / 1000 = 255.
int PngImage::brightness(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (299 * rgb[at] + 587 * rgb[at + 1] + 114 * rgb[at + 2]) / 1000;
}

std::uint32_t PngImage::colour(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return static_cast<std::uint32_t>(rgb[at]) << 16 | static_cast<std::uint32_t>(rgb[at + 1]) << 8 | rgb[at + 2];
}

PngImage read_png(const std::string& bytes) {
    PngImage image;
    // The eight-byte PNG signature must open the file.
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        image.error = "not a PNG file";
        return image;
    }
    std::string compressed;
    int depth = 0, colour_type = 0, interlace = 0;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence the 12 bytes
    // added to the length. A chunk running past the end of the bytes stops the walk.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = big_endian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size()) break;
        if (type == "IHDR") {
            // IHDR data begin at at + 8: width, then height, then one byte each of depth, colour
            // type, compression, filter and interlace (at + 16 to at + 20).
            image.width = static_cast<int>(big_endian(bytes, at + 8));
            image.height = static_cast<int>(big_endian(bytes, at + 12));
            depth = static_cast<unsigned char>(bytes[at + 16]);
            colour_type = static_cast<unsigned char>(bytes[at + 17]);
            interlace = static_cast<unsigned char>(bytes[at + 20]);
        } else if (type == "IDAT") {
            // The data of all IDAT chunks, joined in order, form one zlib stream.
            compressed.append(bytes, at + 8, length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // Colour type 2 is RGB and 6 is RGBA; any other type gets 0 channels and is refused.
    const int channels = colour_type == 2 ? 3 : colour_type == 6 ? 4 : 0;
    if (depth != 8 || channels == 0 || interlace != 0 || image.width <= 0 || image.height <= 0) {
        image.error = "a PNG of a kind this reader does not take (depth " + std::to_string(depth) + ", colour type " +
                      std::to_string(colour_type) + ", interlace " + std::to_string(interlace) + ")";
        return image;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
    // Each row is one filter-type byte followed by its stride bytes. A width-4 RGBA picture has a
    // stride of 16, so each row is 17 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf size = static_cast<uLongf>(raw.size());
    // The stream must inflate to exactly the rows' total size; a shorter result is refused as
    // well.
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        size != raw.size()) {
        image.error = "the picture's data do not inflate to its size";
        return image;
    }
    // `previous` starts as zeros, so the first row's bytes above count as 0.
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = line[0];
        for (std::size_t k = 0; k < stride; ++k) {
            // a is the same channel of the pixel to the left in the row being decoded; before the
            // first pixel it is 0.
            const int a = k >= static_cast<std::size_t>(channels) ? row[k - static_cast<std::size_t>(channels)] : 0;
            const int b = previous[k];
            const int c = k >= static_cast<std::size_t>(channels) ? previous[k - static_cast<std::size_t>(channels)] : 0;
            int predicted = 0;
            switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = paeth(a, b, c); break;
                // Filter 0, and any unknown filter value, adds nothing to the stored byte.
                default: break;
            }
            // The sum wraps modulo 256 through the uint8_t cast, as PNG's filters require.
            row[k] = static_cast<std::uint8_t>(line[1 + k] + predicted);
        }
        // Only the first three channels of each pixel are copied, so the alpha of an RGBA picture
        // is dropped.
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < 3; ++k)
                image.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3 +
                          static_cast<std::size_t>(k)] = row[static_cast<std::size_t>(x) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(k)];
        // The decoded row becomes the row above for the next row.
        previous = row;
    }
    return image;
}
