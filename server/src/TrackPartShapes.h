#pragma once
// The shapes of the 22 development track parts ("part1" … "part22"), laid with the same
// three primitives and recipes as the client's generator (lines, arcs and spikes, six
// vertices per detail segment, metres, y down), and their gadget placements. The server
// hands them out in its track-part catalogue, for clients that do not generate it.
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// {"verts": [{"x","y"}...], "gadgets": [{"tid","indpos"}...]}, or null for another id.
nlohmann::json developmentPartShape(const std::string& partId);

}  // namespace devserver
