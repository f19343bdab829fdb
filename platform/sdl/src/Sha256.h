#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The SHA-256 digest, for identifiers that must not reveal what they were made from.
class Sha256 {
public:
    /// The digest of `data` as 64 lower-case hexadecimal digits.
    [[nodiscard]] static std::string Hex(std::string_view data);
};

} // namespace platform
