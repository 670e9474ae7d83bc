#pragma once
// Gzip: the gzip form (RFC 1952) of a body, for an upload sent with "Content-Encoding: gzip". The
// exporter calls it on its worker thread; it keeps no state.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// nullopt only when zlib itself fails (out of memory).
std::optional<std::string> Gzip(std::string_view data);
// The bytes a gzip stream unpacks to; nullopt when `data` is not one whole gzip stream or would
// unpack past `maxBytes`.
std::optional<std::string> Gunzip(std::string_view data, size_t maxBytes);

}  // namespace engine
