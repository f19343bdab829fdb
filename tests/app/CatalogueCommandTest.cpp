/*
 * Runs the catalogue command into a string stream and checks the table it prints, its exit status
 * and its side effects. The fixture fixes the locale, runs the command for one shape level and
 * hands back the lines, which the tests compare whole where alignment matters and cell by cell
 * where only the content does. The last test swaps the global preferences store for a counting
 * one, to show that printing the table leaves the player's data alone.
 */
#include "CatalogueCommand.h"

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "progress/Utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// getline drops the line ends and adds no empty line after a final one, so the line counts checked
// below are exact.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Splits a table line into its cells (columns are at least two spaces apart).
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
        // A gap needs two spaces, so a name such as "Value of blocks" stays one cell. On the last
        // cell no gap is found and the rest of the line is taken.
        const std::size_t gap = line.find("  ", at);
        cells.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
        // Spaces at the end of a line give npos here, which ends the loop without adding an empty
        // cell.
        at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
    }
    return cells;
}

class CatalogueCommandTest : public ::testing::Test {
protected:
    // The locale is global state that affects number formats, so it is set for each test before
    // texts such as "$5.0K" are compared.
    CatalogueCommandTest() { Brevane::Utils::SetLocale("en_US"); }
    ~CatalogueCommandTest() override { Brevane::Utils::SetLocale(""); }

    std::vector<std::string> Run(int shape)
    {
        std::ostringstream out;
        EXPECT_EQ(RunCatalogue(out, shape), 0);
        return Lines(out.str());
    }
};

TEST_F(CatalogueCommandTest, PrintsAHeaderAndOneAlignedLinePerRow)
{
    const std::vector<std::string> lines = Run(1);
    // One header, thirteen rows and two more whose prices are shown as a dash.
    ASSERT_EQ(lines.size(), 1u + 13 + 2);
    EXPECT_EQ(lines[0], "key             name                     max  value@1  shown@1  price@1  value@2   "
                        "shown@2  price@2   value@max  shown@max  price@max");
    // Compared as a whole line, so column widths count too. The price is 10 times the level
    // squared: 10, then 40, then 10 * 500 * 500 = 2500000.
    EXPECT_EQ(lines[1], "blocks-health   Value of blocks          500        1       $1       10        2        "
                        "$2       40         500       $500    2500000");
    // The interval shrinks by 5% a level, from 2 to 1.9 and so on, while the price grows as 30
    // times the level squared: 30 * 82 * 82 = 201720.
    EXPECT_EQ(lines[4], "balls-spawn     Spawn interval of balls   82        2   2.000s       30      1.9    "
                        "1.900s      120  0.03137918     0.031s     201720");
    EXPECT_EQ(lines[14], "area-size       Size of area              30        1       1x        -        2        "
                         "2x        -          30        30x          -");
    for (const std::string& line : lines) {
        // Key, name and max, then value, shown and price at three levels: 3 + 3 * 3 = 12.
        EXPECT_EQ(Cells(line).size(), 12u) << line;
    }
}

TEST_F(CatalogueCommandTest, ShowsValuesAndPricesAtTheChosenShape)
{
    const std::vector<std::string> lines = Run(2);
    ASSERT_EQ(lines.size(), 16u);
    // Shape 2 multiplies both value and price by 10: level 2 goes from 2 to 20 and its price from
    // 40 to 400.
    EXPECT_THAT(Cells(lines[1]), ElementsAre("blocks-health", "Value of blocks", "500", "10", "$10", "100", "20", "$20",
                                             "400", "5000", "$5.0K", "25000000"));
    // Not multiplied: the value stays, the price takes the multiplier.
    EXPECT_THAT(Cells(lines[3]), ElementsAre("balls-speed", "Speed of balls", "101", "500", "500m/s", "500", "525",
                                             "525m/s", "2000", "3000", "3000m/s", "5100500"));
    EXPECT_THAT(Cells(lines[15]), ElementsAre("blocks-shape", "Shape of blocks (x10 $)", "6", "1", "1x", "-", "2", "2x",
                                              "-", "6", "6x", "-"));
}

TEST_F(CatalogueCommandTest, RefusesLevelsOutsideTheRows)
{
    // The shape row ends at level 6, so 0 and 7 are the nearest values on either side of the valid
    // range.
    for (const int shape : {0, 7}) {
        SCOPED_TRACE(shape);
        std::ostringstream out;
        EXPECT_EQ(RunCatalogue(out, shape), 1);
        EXPECT_TRUE(out.str().empty());
    }
}

// A store that counts what is read from and written to it.
class WatchedStore final : public engine::PrefsStore {
public:
    // The counter is shared because the store itself is moved into PlayerPrefs, while the test
    // still has to read the count.
    explicit WatchedStore(std::shared_ptr<int> uses) : _uses(std::move(uses)) {}
    [[nodiscard]] const engine::PrefsValue* Get(const std::string&) const override
    {
        ++*_uses;
        return nullptr;
    }
    void Set(const std::string&, engine::PrefsValue) override { ++*_uses; }
    void Delete(const std::string&) override { ++*_uses; }
    void DeleteAll() override { ++*_uses; }
    void Commit() override {}
    [[nodiscard]] const std::map<std::string, engine::PrefsValue>& entries() const override { return _entries; }

private:
    std::shared_ptr<int> _uses;
    std::map<std::string, engine::PrefsValue> _entries;
};

TEST_F(CatalogueCommandTest, NeverReadsOrWritesThePlayersStore)
{
    const auto uses = std::make_shared<int>(0);
    engine::PlayerPrefs::Use(std::make_unique<WatchedStore>(uses));
    // Without this, an engine left by an earlier test would make the check at the end meaningless.
    ASSERT_FALSE(engine::Engine::HasCurrent());

    std::ostringstream out;
    EXPECT_EQ(RunCatalogue(out, 6), 0);
    EXPECT_EQ(*uses, 0);
    EXPECT_THAT(out.str(), HasSubstr("rocket-nb"));
    EXPECT_FALSE(engine::Engine::HasCurrent()) << "the engine it made for itself is gone";
}

} // namespace
