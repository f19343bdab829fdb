/*
 * Turns two stored integers into display choices the rest of the program can rely on. The getters
 * check what the store holds against the lists of choices and fall back to a default, so the
 * steppers can look up the current choice and move on from it. A text size takes one more step
 * than a notation: once stored, it is read back and handed to the engine as a scale factor.
 */
#include "progress/DisplaySettings.h"

#include "engine/Debug.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace Brevane {
namespace {

// Gives -1 for a value not in the list; the steppers add 1 before the modulo, so even that would
// land on index 0.
template <class Choices>
int IndexOf(const Choices& choices, typename Choices::value_type value)
{
    const auto found = std::find(choices.begin(), choices.end(), value);
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

} // namespace

DisplaySettings::Notation DisplaySettings::GetNotation()
{
    const int stored = DataManager::GetInt(KEY_NOTATION, static_cast<int>(Notation::Short));
    const auto known = std::find_if(NOTATIONS.begin(), NOTATIONS.end(),
                                    [stored](Notation n) { return static_cast<int>(n) == stored; });
    // The save keeps the unknown number, so every read comes through here until a setter replaces
    // it.
    if (known == NOTATIONS.end()) {
        engine::Debug::LogWarning("[Settings] unknown number notation " + std::to_string(stored) +
                                  " in the save; using the short one");
        return Notation::Short;
    }
    return *known;
}

void DisplaySettings::SetNotation(Notation notation) { DataManager::SetInt(KEY_NOTATION, static_cast<int>(notation)); }

DisplaySettings::Notation DisplaySettings::NextNotation()
{
    // Steps by position in `NOTATIONS`, not by stored value: Short (0) is followed by ShortToQi
    // (4), and Full, at index 4, wraps through 5 % 5 to Short.
    const std::size_t next = static_cast<std::size_t>(IndexOf(NOTATIONS, GetNotation()) + 1) % NOTATIONS.size();
    SetNotation(NOTATIONS[next]);
    return NOTATIONS[next];
}

const char* DisplaySettings::NotationLabel(Notation notation)
{
    switch (notation) {
    case Notation::Short:
        return "Numbers: short";
    case Notation::Scientific:
        return "Numbers: scientific";
    case Notation::Engineering:
        return "Numbers: engineering";
    case Notation::Full:
        return "Numbers: full digits";
    case Notation::ShortToQi:
        return "Numbers: short to Qi";
    }
    assert(false && "unknown notation");
    return "Numbers: short";
}

int DisplaySettings::GetTextSize()
{
    const int stored = DataManager::GetInt(KEY_TEXT_SIZE, TEXT_SIZES[0]);
    if (IndexOf(TEXT_SIZES, stored) < 0) {
        engine::Debug::LogWarning("[Settings] unknown text size " + std::to_string(stored) + " in the save; using " +
                                  std::to_string(TEXT_SIZES[0]));
        return TEXT_SIZES[0];
    }
    return stored;
}

void DisplaySettings::SetTextSize(int percent)
{
    assert(IndexOf(TEXT_SIZES, percent) >= 0 && "not an offered text size");
    // With assertions compiled out, a size such as 110 is stored as 100.
    DataManager::SetInt(KEY_TEXT_SIZE, IndexOf(TEXT_SIZES, percent) >= 0 ? percent : TEXT_SIZES[0]);
    // Must follow the store write, because it reads the size back from there.
    ApplyTextSize();
}

// The cast keeps the fraction: 125 gives 1.25, where integer division would give 1.
void DisplaySettings::ApplyTextSize() { engine::Text::sizeScale = static_cast<float>(GetTextSize()) / 100.0f; }

int DisplaySettings::NextTextSize()
{
    const std::size_t next = static_cast<std::size_t>(IndexOf(TEXT_SIZES, GetTextSize()) + 1) % TEXT_SIZES.size();
    SetTextSize(TEXT_SIZES[next]);
    return TEXT_SIZES[next];
}

} // namespace Brevane
