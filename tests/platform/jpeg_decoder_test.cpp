// Decoding JPEG data with libjpeg: the sample picture comes out as drawn, and
// damaged data of every kind fails cleanly inside this process instead of
// ending it.
#include "platform/jpeg_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lib/sample_pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Sample() {
  const auto file = SampleJpegFile();
  return Bytes(file.begin(), file.end());
}

struct Colour {
  int red;
  int green;
  int blue;
};

Colour ColourAt(const platform::Bitmap& bitmap, int x, int y) {
  const std::uint32_t pixel = bitmap.Pixel(x, y);
  return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)};
}

std::string Name(Colour c) {
  return "rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
}

std::set<std::uint32_t> ColoursUsed(const platform::Bitmap& bitmap) {
  return std::set<std::uint32_t>(bitmap.pixels.begin(), bitmap.pixels.end());
}

bool AllOpaque(const platform::Bitmap& bitmap) {
  for (const std::uint32_t pixel : bitmap.pixels) {
    if (pixel >> 24 != 0xFF) return false;
  }
  return true;
}

// Offset of the first byte after the SOS segment: the entropy-coded data.
std::size_t ScanDataOffset(const Bytes& file) {
  std::size_t at = 2;
  while (at + 4 <= file.size()) {
    const std::size_t length = file[at + 2] << 8 | file[at + 3];
    if (file[at + 1] == 0xDA) return at + 2 + length;
    at += 2 + length;
  }
  return file.size();
}

std::size_t SofOffset(const Bytes& file) {
  for (std::size_t at = 0; at + 1 < file.size(); ++at) {
    if (file[at] == 0xFF && file[at + 1] == 0xC0) return at;
  }
  return file.size();
}

bool IsPaleGrey(Colour c) {
  return c.red >= 190 && c.red <= 225 && std::abs(c.red - c.green) <= 8 && std::abs(c.red - c.blue) <= 8;
}
bool IsParrotGreen(Colour c) { return c.green > c.red + 40 && c.green > c.blue + 80; }
bool IsPink(Colour c) { return c.red > 225 && c.red > c.green + 50 && c.blue > c.green; }

TEST(JpegDecoder, ReadsTheSampleHeader) {
  const auto header = platform::ReadJpegHeader(SampleJpegFile());
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, 100);
  EXPECT_EQ(header->height, 100);
  EXPECT_EQ(header->components, 3);
}

TEST(JpegDecoder, DecodesTheSampleIn24BitColour) {
  for (int depth : {32, 24, 16}) {
    SCOPED_TRACE(depth);
    const platform::Bitmap image = platform::DecodeJpeg(SampleJpegFile(), depth);
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 100);
    ASSERT_EQ(image.pixels.size(), 100u * 100u);
    EXPECT_TRUE(AllOpaque(image));
    EXPECT_GT(ColoursUsed(image).size(), 236u) << "not quantised";
    for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}}) {
      EXPECT_TRUE(IsPaleGrey(ColourAt(image, x, y))) << x << "," << y << " " << Name(ColourAt(image, x, y));
    }
    EXPECT_TRUE(IsParrotGreen(ColourAt(image, 50, 62))) << "breast " << Name(ColourAt(image, 50, 62));
    EXPECT_TRUE(IsParrotGreen(ColourAt(image, 66, 60))) << "wing " << Name(ColourAt(image, 66, 60));
    EXPECT_TRUE(IsPink(ColourAt(image, 36, 38))) << "face " << Name(ColourAt(image, 36, 38));
  }
}

TEST(JpegDecoder, QuantisesToAt236ColoursOnAnEightBitDisplay) {
  const platform::Bitmap full = platform::DecodeJpeg(SampleJpegFile(), 32);
  for (int depth : {8, 4, 1}) {
    SCOPED_TRACE(depth);
    const platform::Bitmap image = platform::DecodeJpeg(SampleJpegFile(), depth);
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 100);
    EXPECT_TRUE(AllOpaque(image));
    const std::size_t colours = ColoursUsed(image).size();
    EXPECT_LE(colours, 236u);
    EXPECT_GT(colours, 16u) << "a palette fitted to the picture, not a handful of greys";
    EXPECT_NE(image.pixels, full.pixels);
    EXPECT_TRUE(IsPaleGrey(ColourAt(image, 0, 0))) << Name(ColourAt(image, 0, 0));
    EXPECT_TRUE(IsParrotGreen(ColourAt(image, 66, 60))) << Name(ColourAt(image, 66, 60));
  }
}

// Every kind of damage below must come back as a failure or a picture of the
// promised size, never a crash, an exit or a hang. Cut-short data and data
// whose damage libjpeg notices (it warns or fails) must fail outright.
struct Damage {
  std::string name;
  std::function<Bytes()> make;
  bool must_fail;
};

std::vector<Damage> Damages() {
  const Bytes sample = Sample();
  const std::size_t scan = ScanDataOffset(sample);
  const std::size_t sof = SofOffset(sample);
  auto truncated = [sample](std::size_t n) {
    return [sample, n] { return Bytes(sample.begin(), sample.begin() + n); };
  };
  auto patched = [sample](std::size_t at, std::uint8_t value) {
    return [sample, at, value] {
      Bytes b = sample;
      b[at] = value;
      return b;
    };
  };
  auto flipped = [sample](std::size_t at) {
    return [sample, at] {
      Bytes b = sample;
      b[at] ^= 0xFF;
      return b;
    };
  };
  std::vector<Damage> d = {
      {"empty", [] { return Bytes(); }, true},
      {"one byte", truncated(1), true},
      {"only SOI", truncated(2), true},
      {"cut inside JFIF", truncated(12), true},
      {"cut inside the tables", truncated(200), true},
      {"cut at the scan data", truncated(scan), true},
      {"cut one row in", truncated(scan + 300), true},
      {"cut in the middle", truncated(sample.size() / 2), true},
      {"cut before EOI", truncated(sample.size() - 2), true},
      {"SOI destroyed", patched(1, 0x00), true},
      {"SOF marker destroyed", patched(sof + 1, 0x00), true},
      {"height zero",
       [sample, sof] {
         Bytes b = sample;
         b[sof + 5] = 0;
         b[sof + 6] = 0;
         return b;
       },
       true},
      {"width 60000 x height 60000",
       [sample, sof] {
         Bytes b = sample;
         b[sof + 5] = 0xEA;
         b[sof + 6] = 0x60;
         b[sof + 7] = 0xEA;
         b[sof + 8] = 0x60;
         return b;
       },
       true},
      {"12-bit samples", patched(sof + 4, 12), true},
      {"component count 9", patched(sof + 9, 9), true},
      {"sampling 4 x 4", patched(sof + 11, 0x44), false},
      {"quantisation table flipped", flipped(30), false},
      {"Huffman table flipped", flipped(scan - 100), false},
      {"scan data flipped early", flipped(scan + 5), false},
      {"scan data flipped late", flipped(sample.size() - 40), false},
      {"restart marker destroyed",
       [sample, scan] {
         Bytes b = sample;
         for (std::size_t i = scan; i + 1 < b.size(); ++i) {
           if (b[i] == 0xFF && b[i + 1] == 0xD3) {
             b[i + 1] = 0x00;
             break;
           }
         }
         return b;
       },
       true},
      {"all 0xFF", [] { return Bytes(4000, 0xFF); }, true},
      {"SOI then zeros",
       [] {
         Bytes b(4000, 0);
         b[0] = 0xFF;
         b[1] = 0xD8;
         return b;
       },
       true},
  };
  std::mt19937 random(4);
  for (int i = 0; i < 4; ++i) {
    Bytes garbage(1000 + 1500 * i);
    for (auto& byte : garbage) byte = static_cast<std::uint8_t>(random());
    d.push_back({"random garbage " + std::to_string(i), [garbage] { return garbage; }, true});
    Bytes noisy = sample;
    for (int k = 0; k < 20; ++k) noisy[scan + random() % (noisy.size() - scan)] = static_cast<std::uint8_t>(random());
    d.push_back({"scan data scrambled " + std::to_string(i), [noisy] { return noisy; }, false});
  }
  return d;
}

TEST(JpegDecoder, DamagedDataFailsInsideTheProcess) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    const Bytes bytes = damage.make();
    const auto header = platform::ReadJpegHeader(bytes);
    for (int depth : {32, 8}) {
      const platform::Bitmap image = platform::DecodeJpeg(bytes, depth);
      if (damage.must_fail) {
        EXPECT_TRUE(image.Empty()) << "depth " << depth;
      }
      if (!image.Empty()) {
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(image.width, header->width);
        EXPECT_EQ(image.height, header->height);
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
      }
    }
  }
}

// Every byte of the sample in turn, set to 0x00, 0xFF or its own complement:
// each copy fails or decodes, in colour and quantised, to the size its
// headers give.
TEST(JpegDecoder, NoSingleDamagedByteEscapesTheErrorHandling) {
  const Bytes sample = Sample();
  int decoded = 0, failed = 0;
  for (std::size_t at = 0; at < sample.size(); ++at) {
    for (int kind = 0; kind < 3; ++kind) {
      Bytes b = sample;
      b[at] = kind == 0 ? 0x00 : kind == 1 ? 0xFF : static_cast<std::uint8_t>(~b[at]);
      const auto header = platform::ReadJpegHeader(b);
      for (int depth : {32, 8}) {
        const platform::Bitmap image = platform::DecodeJpeg(b, depth);
        if (image.Empty()) {
          ++failed;
          continue;
        }
        ++decoded;
        ASSERT_TRUE(header.has_value()) << "byte " << at << ", depth " << depth;
        ASSERT_EQ(image.width, header->width) << "byte " << at << ", depth " << depth;
        ASSERT_EQ(image.height, header->height) << "byte " << at << ", depth " << depth;
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height)
            << "byte " << at << ", depth " << depth;
      }
    }
  }
  // Damage in the headers and at restart markers is caught; a changed bit
  // of picture data mostly only changes colours.
  EXPECT_GT(failed, 0);
  EXPECT_GT(decoded, 0);
}

}  // namespace
