#pragma once

#include <iosfwd>

/// Prints the upgrade and reset rows as a plain aligned table with a header line: key, name,
/// max level, and at levels 1, 2 and max the value, the displayed value and the price ("-" for
/// resets), with the block shape at level `shape` (its multiplier is in the values and prices).
///
/// Installs an in-memory preference store first, so a player's save is never read or written;
/// that store stays installed. Creates an engine when none is current. Returns 0, or 1 when a
/// shape level is out of its row's range (then nothing is printed and no store is replaced).
int RunCatalogue(std::ostream& out, int shape);
