/*
 * Checks what PlayerPrefs keeps in memory, what reaches its SQLite file and when. Tests write
 * through the static PlayerPrefs calls, then reopen the file and read the values back, or look at
 * it through a second connection, which sees only committed rows and so tells a pending change
 * from a stored one. The current store is shared by the whole process, so the fixture opens one on
 * a new file before a test and lets go of it afterwards.
 */
#include "RawDatabase.h"
#include "TempFolder.h"

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

class PlayerPrefsOnFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::OpenFile(file)); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // Closes the store the way the app does on quit and opens the file again.
    void Reopen()
    {
        PlayerPrefs::Save();
        PlayerPrefs::Use(nullptr);
        ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    }
    // The row of `key` as the file holds it now, "type:value"; empty when absent.
    std::string RowInFile(const std::string& key)
    {
        // Opens a new connection each time, so nothing pending in the store shows here. The key
        // goes into the SQL text as it is, so it must hold no single quote.
        RawDatabase raw(file);
        return raw.Query("SELECT type || ':' || value FROM prefs WHERE key = '" + key + "'");
    }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
};

// Lets floats be compared by bit pattern, since == would reject a correct NaN and take 0.0 for
// -0.0, whose bits are 0 and 0x80000000.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST_F(PlayerPrefsOnFile, ValuesOfEveryTypeAndAwkwardKeysSurviveReopening)
{
    struct IntCase {
        std::string key;
        int value;
    };
    struct FloatCase {
        std::string key;
        float value;
    };
    struct TextCase {
        std::string key;
        std::string value;
    };
    // The explicit length 7 keeps the zero byte and what follows it in the last key; without it
    // the string would end after 3 characters. The key with a quote would end an SQL literal early
    // if it were pasted into a statement.
    const std::vector<IntCase> ints = {
        {"LEVEL1", 7},
        {"zero", 0},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"", -1},
        {"'; DROP TABLE prefs; --", 42},
        {std::string("nul\0key", 7), 5},
    };
    const std::vector<FloatCase> floats = {
        {"ratio", 0.1f},
        {"negative zero", -0.0f},
        {"huge", std::numeric_limits<float>::max()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"infinite", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
    };
    // COINS1 holds 2^64 - 1, beyond SQLite's signed 64-bit integers, so it must stay text to come
    // back digit for digit.
    const std::vector<TextCase> texts = {
        {"COINS1", "18446744073709551615"},
        {"empty", ""},
        {"unicode \xd0\x9a\xd0\xbb\xd1\x8e\xd1\x87", "\xe2\x82\xac 12 \xf0\x9f\x92\x8e"},
        {"quotes", "it's \"quoted\" ?1 %s"},
        {"embedded nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
    };
    for (const auto& c : ints) {
        PlayerPrefs::SetInt(c.key, c.value);
    }
    for (const auto& c : floats) {
        PlayerPrefs::SetFloat(c.key, c.value);
    }
    for (const auto& c : texts) {
        PlayerPrefs::SetString(c.key, c.value);
    }
    Reopen();

    for (const auto& c : ints) {
        // No case stores 99, so a lost key cannot pass by way of the default; the same goes for
        // 99.0 and "default" below.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 99), c.value) << c.key;
    }
    for (const auto& c : floats) {
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat(c.key, 99.0f)), Bits(c.value)) << c.key;
    }
    for (const auto& c : texts) {
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "default"), c.value) << c.key;
    }
    EXPECT_EQ(PlayerPrefs::store().entries().size(), ints.size() + floats.size() + texts.size());
}

TEST_F(PlayerPrefsOnFile, ReadingAKeyAsAnotherTypeGivesTheDefaultBeforeAndAfterReopening)
{
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.0f);
    PlayerPrefs::SetString("text", "7");
    // The Reopen at the end of the first pass makes the second one read what was loaded from the
    // file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "reopened");
        EXPECT_EQ(PlayerPrefs::GetFloat("int", 1.5f), 1.5f);
        EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("text", 3), 3);
        EXPECT_EQ(PlayerPrefs::GetFloat("text", 0.5f), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 11), 11);
        EXPECT_EQ(PlayerPrefs::GetInt("int"), 5);
        EXPECT_EQ(PlayerPrefs::GetFloat("float"), 2.0f);
        EXPECT_EQ(PlayerPrefs::GetString("text"), "7");
        Reopen();
    }
}

TEST_F(PlayerPrefsOnFile, AKeyChangesTypeWhenSetAsAnotherType)
{
    PlayerPrefs::SetString("COINS1", "10");
    // Puts the text row in the file first, so the int has to replace a stored row and not just a
    // pending one.
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("COINS1", 10);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("COINS1"), 10);
    EXPECT_EQ(PlayerPrefs::GetString("COINS1", "none"), "none");
}

TEST_F(PlayerPrefsOnFile, DeletesAndDeleteAllSurviveReopening)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "3");
    // The deletes below must remove rows the file already has, not just cancel pending writes.
    PlayerPrefs::Save();

    PlayerPrefs::DeleteKey("b");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // Writes after a delete-all in the same frame are kept; everything before it is gone.
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("after", 2);
    Reopen();
    EXPECT_EQ(PlayerPrefs::store().entries().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_TRUE(PlayerPrefs::store().entries().empty());
}

TEST_F(PlayerPrefsOnFile, WritesReachTheFileWithTheFramesCommitAndNotBefore)
{
    Engine engine;
    PlayerPrefs::SetInt("LEVEL1", 3);
    PlayerPrefs::SetString("COINS1", "250");
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL1"), 3);
    EXPECT_EQ(RowInFile("LEVEL1"), "");

    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(RowInFile("LEVEL1"), "int:3");
    EXPECT_EQ(RowInFile("COINS1"), "text:250");

    PlayerPrefs::DeleteKey("LEVEL1");
    // The delete is pending too: the row stays until the next frame commits.
    EXPECT_EQ(RowInFile("LEVEL1"), "int:3");
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(RowInFile("LEVEL1"), "");
}

TEST_F(PlayerPrefsOnFile, ACommitWithNothingChangedWritesNothing)
{
    PlayerPrefs::SetInt("LEVEL1", 3);
    PlayerPrefs::DeleteKey("absent");
    // Gets LEVEL1 = 3 into the file, so setting 3 again below changes nothing.
    PlayerPrefs::CommitFrame();
    // data_version moves when another connection commits to the file.
    RawDatabase raw(file);
    // Two readings can be compared only on the same connection, so raw stays open to the end.
    const std::string version = raw.Query("PRAGMA data_version");

    PlayerPrefs::CommitFrame();
    PlayerPrefs::SetInt("LEVEL1", 3);
    PlayerPrefs::DeleteKey("absent");
    PlayerPrefs::CommitFrame();
    EXPECT_EQ(raw.Query("PRAGMA data_version"), version);

    // Shows that the check above is able to fail: a real change, 3 to 4, has to move the version.
    PlayerPrefs::SetInt("LEVEL1", 4);
    PlayerPrefs::CommitFrame();
    EXPECT_NE(raw.Query("PRAGMA data_version"), version);
}

TEST_F(PlayerPrefsOnFile, OpeningAnotherFileCommitsTheCurrentOne)
{
    PlayerPrefs::SetInt("LEVEL1", 9);
    const std::filesystem::path other = folder / "other.db";
    // No Save comes first, so the switch itself has to commit the 9 to the old file, which
    // RowInFile still reads.
    ASSERT_TRUE(PlayerPrefs::OpenFile(other));
    EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL1"));
    EXPECT_EQ(RowInFile("LEVEL1"), "int:9");
}

TEST(PlayerPrefsOpenFile, AnEmptyPathKeepsTheCurrentStore)
{
    // Starts from the store that Use(nullptr) leaves, which must still take and return values.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("kept", 1);
    EXPECT_FALSE(PlayerPrefs::OpenFile({}));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    PlayerPrefs::Use(nullptr);
}

} // namespace
