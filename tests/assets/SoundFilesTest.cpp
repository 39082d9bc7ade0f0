/*
 * Reads the listed sound files from the sfx folder and judges them by their leading bytes, not by
 * their extension. A WAVE file under an .mp3 name therefore passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssetFiles.h"

using namespace assetfiles;

// SDL_mixer recognises a file by its first bytes: an MP3 frame sync, an ID3 tag or a RIFF/WAVE header.
TEST(SoundFilesTest, EverySoundFileExistsWithDecodableContent) {
  const char* names[] = {
      "theme3.mp3",           "racing.mp3",  "theme2.mp3",      "finish.mp3",  "finish_short.mp3", "buttontap.mp3",
      "success.mp3",          "coins.mp3",   "successrock.mp3", "garage.mp3",  "clap_pos.mp3",     "clap_neg.mp3",
      "explosion_wistle.mp3", "good.mp3",    "rpm1.mp3",        "rpm2.mp3",    "clock.mp3",        "star_01.mp3",
      "star_02.mp3",          "star_03.mp3", "star_04.mp3",     "star_05.mp3", "star_06.mp3",      "star_07.mp3",
      "star_08.mp3",          "star_09.mp3"};
  // Fails the build when a name is added or dropped without changing the count.
  static_assert(sizeof(names) / sizeof(names[0]) == 26);
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::string bytes = readText(outDir() / "sfx" / name);
    // Stops here on a missing or tiny file, because the byte reads and the compare at offset 8
    // below need that much content.
    ASSERT_GT(bytes.size(), 100u);
    unsigned char b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    // The mask keeps three sync bits and the two layer bits; 0xE2 means sync set and Layer III.
    // For example 0xFB & 0xE6 = 0xE2.
    bool mp3 = (b0 == 0xFF && (b1 & 0xE6) == 0xE2) || bytes.compare(0, 3, "ID3") == 0;
    bool wav = bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
    EXPECT_TRUE(mp3 || wav);
  }
}
