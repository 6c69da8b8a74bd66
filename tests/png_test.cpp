/*
 * Writes the screen to PNG files and checks the result as decoded pixels, as raw bytes and as
 * error messages. The round trip uses a real folder and libpng as an independent reader, while the
 * durability tests use an in-memory file system that records its barriers and can be told to fail.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/shot_file.h"
#include "files/file_system.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "tests/blank_graphics.h"
#include "tests/fakes/memory_file_system.h"
#include "tests/support.h"
#include "tests/hooks/platform_hooks.h"

namespace {

// Reads a PNG back as 8-bit RGB; false when libpng cannot read it.
bool ReadRgb(const std::string& path, png_uint_32& width, png_uint_32& height, std::vector<png_byte>& rgb) {
  png_image image;
  // libpng's simplified interface requires the structure zeroed and the version set before the
  // first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Asks libpng to convert to 8-bit RGB whatever the file holds. It has to precede PNG_IMAGE_SIZE,
  // which computes the buffer size from the format.
  image.format = PNG_FORMAT_RGB;
  width = image.width;
  height = image.height;
  rgb.assign(PNG_IMAGE_SIZE(image), 0);
  const bool ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace

TEST(ScreenPng, RoundTripShowsTheDisplayedColours) {
  StartBlankGraphics();
  SetBkColor(6);
  // Sixteen strips of 40 pixels cover x = 0 to 639, one per palette index, so a wrong palette
  // entry shows up in the comparison below.
  for (int i = 0; i < 16; ++i) {
    SetFillStyle(SolidFill, i);
    Bar(i * 40, 0, i * 40 + 39, 479);
  }
  SetColor(15);
  SetFillStyle(SolidFill, 0);
  FillEllipse(320, 240, 9, 9);

  ScratchDir dir;
  RealFileSystem files;
  std::string error;
  ASSERT_TRUE(WriteShotWhole(files, dir / "shot.png", error)) << error;
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgb;
  ASSERT_TRUE(ReadRgb(dir / "shot.png", width, height, rgb));
  ASSERT_EQ(width, static_cast<png_uint_32>(ScreenWidth));
  ASSERT_EQ(height, static_cast<png_uint_32>(ScreenHeight));
  int mismatches = 0;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::uint32_t expected = DisplayColour(GetPixel(x, y));
      const png_byte* p = &rgb[(static_cast<std::size_t>(y) * ScreenWidth + x) * 3];
      // Packs the three bytes as 0xRRGGBB, the form DisplayColour returns, and counts differences
      // so that a bad image gives one failure, not thousands.
      mismatches += ((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]) != expected;
    }
  EXPECT_EQ(mismatches, 0);
  // Index 0 shows the background colour; the strip of index 6 looks the same.
  EXPECT_EQ(rgb[0], 0xAA);
  EXPECT_EQ(rgb[1], 0x55);
  EXPECT_EQ(rgb[2], 0x00);
}

TEST(ScreenPng, UnwritablePathFailsWithMessageAndLeavesNothing) {
  StartBlankGraphics();
  ScratchDir dir;
  RealFileSystem files;
  std::string error;
  EXPECT_FALSE(WriteShotWhole(files, dir / "missing/shot.png", error));
  EXPECT_NE(error.find("missing/shot.png"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  // The failed write must not leave a partial or temporary file behind either.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A shot is a save point of its own: written whole under its name and made durable at once,
// in the bytes the encoder gives.
TEST(ScreenPng, AShotIsOneBarrierOfItsOwnHoldingTheEncodedBytes) {
  StartBlankGraphics();
  SetFillStyle(SolidFill, 4);
  Bar(100, 100, 300, 200);
  std::string png;
  std::string error;
  ASSERT_TRUE(EncodeScreenPng(png, error)) << error;
  EXPECT_GT(png.size(), 100u);

  MemoryFileSystem memory;
  ASSERT_TRUE(WriteShotWhole(memory, "shot.png", error)) << error;
  // One inner list means one barrier, and its single name means that nothing else was synced along
  // with the shot.
  EXPECT_EQ(memory.barriers, (std::vector<std::vector<std::string>>{{"shot.png"}}));
  EXPECT_TRUE(memory.durable["shot.png"] == png);

  ScratchDir dir;
  RealFileSystem files(Durability::SyncedAtBarrier);
  ASSERT_TRUE(WriteShotWhole(files, dir / "shot.png", error)) << error;
  EXPECT_TRUE(ReadWholeFile(dir / "shot.png") == png);
}

TEST(ScreenPng, AShotWhoseSyncFailsSaysSoAndTheNameKeepsWhatItHad) {
  StartBlankGraphics();
  MemoryFileSystem memory;
  memory.files["shot.png"] = memory.durable["shot.png"] = "old";
  // Makes the first barrier fail with EIO. By then the new bytes have been handed over, yet the
  // name must still show "old", so a shot may not replace its target before the sync succeeds.
  memory.FailAt(MemoryFileSystem::Operation::Barrier, 1, EIO);
  std::string error;
  EXPECT_FALSE(WriteShotWhole(memory, "shot.png", error));
  EXPECT_EQ(error, "cannot sync shot.png: Input/output error");
  EXPECT_EQ(memory.files["shot.png"], "old");
}
