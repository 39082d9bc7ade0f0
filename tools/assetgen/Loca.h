#pragma once
// Merges the localisation fragments src/<lang>/<area>.json (flat {key: text})
// into out/<lang>/lang.json. A key defined in two fragments is an error.

#include <filesystem>
#include <string>
#include <vector>

void mergeLoca(const std::filesystem::path& src, const std::filesystem::path& out, std::vector<std::string>& errors);
