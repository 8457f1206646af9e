// The rules the game's state and pictures obey between any two events.
#pragma once

#include "main_window/frmKlurva.h"

#include <optional>
#include <string>

namespace monkey {

// The first rule broken, described; nothing when all hold.
std::optional<std::string> brokenInvariant(const frmKlurva &form);

} // namespace monkey
