#pragma once
// The game's sounds, synthesised: short effects and a few seconds of music
// each, written under the file names the game loads (MP3 data when LAME is
// available, otherwise WAV data; SDL_mixer tells them apart by content).

#include <filesystem>
#include <string>
#include <vector>

constexpr int kSampleRate = 22050;  // Hz, mono

// Every sound file name, in the order of the sound table.
const std::vector<std::string>& soundFileNames();
// The samples (-1 .. 1) of one sound by its file name; empty for an unknown name.
std::vector<float> synthesise(const std::string& fileName);
void writeSounds(const std::filesystem::path& dir, std::vector<std::string>& errors);
