#pragma once
// What the server answers to one request: an HTTP status and a JSON text.
#include <string>

namespace devserver {

struct Reply {
    int status = 200;
    std::string body;  // JSON text
};

}  // namespace devserver
