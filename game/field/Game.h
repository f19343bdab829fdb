#pragma once

#include "services/BVBehaviour.h"

#include <cstdint>

namespace Brevane {

/// The game controller: runs the levels of play on the field root.
class Game : public BVBehaviour {
public:
    /// Stored as a 32-bit int; 0 (no member) until the controller starts.
    enum class Status : std::int32_t { Waiting = 1, Playing = 2, Winning = 3 };

    [[nodiscard]] Status status() const { return _status; }

private:
    Status _status = static_cast<Status>(0);
};

} // namespace Brevane
