#pragma once
// A refused request: answered with an error record {"msg", "service", "type", "code"}
// and the HTTP status. Thrown from inside an operation; the transaction is rolled back,
// so nothing of the operation stays applied.
#include <stdexcept>
#include <string>

namespace devserver {

struct ApiError : std::runtime_error {
    int status;        // HTTP status of the reply
    std::string type;  // short machine-readable kind, e.g. "badrequest"
    int code;          // numeric code for the record

    ApiError(int status_, std::string type_, const std::string& msg, int code_ = 0)
        : std::runtime_error(msg), status(status_), type(std::move(type_)), code(code_ ? code_ : status_) {}
};

inline ApiError badRequest(const std::string& msg) { return ApiError(400, "badrequest", msg); }
inline ApiError notFound(const std::string& msg) { return ApiError(404, "notfound", msg); }
inline ApiError unauthorized(const std::string& msg) { return ApiError(401, "unauthorized", msg); }
inline ApiError forbidden(const std::string& msg) { return ApiError(403, "forbidden", msg); }

}  // namespace devserver
