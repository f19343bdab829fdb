/*
 * Builds the shop's figures as rows of text cells, then prints them in aligned columns. The rows
 * are read through the live shop tables, so the shape level is first really raised, in a throwaway
 * preference store, and the figures follow from it. Hence the order in RunCatalogue: engine, range
 * check, store, shape, rows, print.
 */
#include "CatalogueCommand.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "progress/DataManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Brevane::DataManager;
using Brevane::ShopDB;
using Brevane::ShopResetDB;

using Row = std::vector<std::string>;

constexpr const char* NO_PRICE = "-";
// Columns 0 and 1 (key, name) are text, aligned left; the others are numbers, aligned right.
constexpr std::size_t TEXT_COLUMNS = 2;

// The shortest decimal that reads back as `value`, never in exponent form.
std::string Plain(float value)
{
    // Room for any float in fixed form, which takes fewer than 50 characters. to_chars writes no
    // terminating zero, so the string is cut at `end`.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return error == std::errc{} ? std::string(text, end) : std::string("?");
}

// Width on screen: UTF-8 continuation bytes take no column of their own.
std::size_t Width(const std::string& text)
{
    // For example "é" is the bytes C3 A9: A9 & C0 is 80, so only C3 counts and the width is 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Twelve cells: three fixed ones, then value, shown and price for each of three levels. UpgradeRow
// and ResetRow must push their cells in this same order and number.
Row Header()
{
    Row header{"key", "name", "max"};
    for (const char* level : {"1", "2", "max"}) {
        for (const char* column : {"value@", "shown@", "price@"}) {
            header.push_back(std::string(column) + level);
        }
    }
    return header;
}

Row UpgradeRow(const ShopDB& row)
{
    Row cells{row.key, row.name, std::to_string(row.maxLevel)};
    for (int level : {1, 2, row.maxLevel}) {
        const float value = row.GetValueByLevel(level, true);
        cells.push_back(Plain(value));
        cells.push_back(row.Display(value));
        cells.push_back(std::to_string(row.GetCoinsByLevel(level)));
    }
    return cells;
}

Row ResetRow(const ShopResetDB& row)
{
    Row cells{row.key, row.name, std::to_string(row.maxLevel)};
    for (int level : {1, 2, row.maxLevel}) {
        const float value = row.GetValueByLevel(level);
        cells.push_back(Plain(value));
        cells.push_back(row.Display(value));
        cells.push_back(NO_PRICE);
    }
    return cells;
}

// `rows` must not be empty, and no row may be longer than the first: the first row sets how many
// widths there are, and the others index into them.
void Print(std::ostream& out, const std::vector<Row>& rows)
{
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], Width(row[i]));
        }
    }
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string padding(widths[i] - Width(row[i]), ' ');
            if (i > 0) {
                line += "  ";
            }
            line += i < TEXT_COLUMNS ? row[i] + padding : padding + row[i];
        }
        // On a line of spaces alone, find_last_not_of gives npos and npos + 1 wraps to 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

// Raises `row` from level 1 to `level` (at most its max level), one level at a time as the
// shop does.
void RaiseTo(const ShopResetDB& row, int level)
{
    // Level 3 takes two raises, level 1 none. The count is right only if the row stands at level 1
    // on entry.
    for (int reached = 1; reached < level; ++reached) {
        row.InscreaseLevel();
    }
}

} // namespace

int RunCatalogue(std::ostream& out, int shape)
{
    std::optional<engine::Engine> ownEngine;
    if (!engine::Engine::HasCurrent()) {
        ownEngine.emplace();
    }
    const ShopResetDB& shapeRow = DataManager::irBlocksShape();
    const ShopResetDB& areaRow = DataManager::irAreaSize();
    if (shape < 1 || shape > shapeRow.maxLevel) {
        engine::Debug::LogError("[Catalogue] the block shape goes from 1 to " + std::to_string(shapeRow.maxLevel));
        return 1;
    }
    // Must come before the raise, which would otherwise change the levels in the store in use
    // until now. A new empty store also gives RaiseTo its starting level.
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    RaiseTo(shapeRow, shape);

    std::vector<Row> rows{Header()};
    for (const ShopDB* row : DataManager::ShopRows()) {
        rows.push_back(UpgradeRow(*row));
    }
    rows.push_back(ResetRow(areaRow));
    rows.push_back(ResetRow(shapeRow));
    Print(out, rows);
    return 0;
}
