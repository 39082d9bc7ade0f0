/*
 * Joins the JSON fragments in each language folder into one lang.json per language. Problems are
 * appended to errors and the merge carries on, so an output file can exist although entries were
 * rejected. Callers have to look at errors to know whether the result is complete.
 */
#include "Loca.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

void mergeLoca(const fs::path& src, const fs::path& out, std::vector<std::string>& errors)
{
    if (!fs::is_directory(src)) {
        errors.push_back(src.string() + ": no localisation folder");
        return;
    }
    std::vector<fs::path> languages;
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_directory()) languages.push_back(e.path());
    // Directory iteration has no guaranteed order. Sorting folders and fragments keeps the output
    // and the messages the same on every machine.
    std::sort(languages.begin(), languages.end());
    for (const fs::path& lang : languages) {
        std::vector<fs::path> fragments;
        for (const auto& e : fs::directory_iterator(lang))
            if (e.is_regular_file() && e.path().extension() == ".json") fragments.push_back(e.path());
        std::sort(fragments.begin(), fragments.end());
        nlohmann::ordered_json merged = nlohmann::ordered_json::object();
        std::map<std::string, std::string> origin;  // key -> fragment that defined it
        for (const fs::path& file : fragments) {
            std::ifstream in(file);
            // With exceptions turned off, broken JSON comes back as a discarded value, so one bad
            // fragment does not stop the others.
            nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                errors.push_back(file.string() + ": not a JSON object");
                continue;
            }
            for (auto& [key, value] : doc.items()) {
                if (!value.is_string()) {
                    errors.push_back(file.string() + ": the value of '" + key + "' is not a text");
                    continue;
                }
                // emplace leaves an existing entry alone, so the first fragment in sorted order
                // wins: for a key in both a.json and b.json, the text from a.json stays and b.json
                // is reported.
                auto [it, fresh] = origin.emplace(key, file.filename().string());
                if (!fresh) {
                    errors.push_back(file.string() + ": key '" + key + "' is already defined in " + it->second);
                    continue;
                }
                merged[key] = value;
            }
        }
        fs::path target = out / lang.filename();
        fs::create_directories(target);
        std::ofstream(target / "lang.json") << merged.dump(1) << "\n";
    }
}
