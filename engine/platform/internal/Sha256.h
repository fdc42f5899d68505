#pragma once
// SHA-256 for deriving identifiers; not meant for large data or anything secret.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest Hash(std::string_view data);
    // The digest as 64 lower-case hexadecimal characters.
    static std::string HexDigest(std::string_view data);
};

}  // namespace engine
