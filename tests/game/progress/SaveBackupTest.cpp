/*
 * Checks that a save backup carries a preference store over unchanged, and that a text which is
 * not a whole backup of this game is refused. Export writes the entries as JSON together with a
 * format, a version and a checksum; Import replaces the target's entries with them or leaves the
 * target as it was and says why. The refusal tests alter an exported text and look at both the
 * message and the target. Where a check beyond the checksum is meant, Seal first makes the
 * checksum match the altered text.
 */
#include "progress/SaveBackup.h"
#include "engine/prefs/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>

namespace Brevane {
namespace {

// One entry of each kind with values that are easy to lose in a text format: the largest coin
// amount, a negative int, a float without an exact decimal form, quotes, a two-byte UTF-8 letter
// and an empty string.
engine::MemoryPrefsStore SampleSave()
{
    engine::MemoryPrefsStore store;
    store.Set("LEVEL1", 42);
    store.Set("COINS1", std::string("18446744073709551615"));
    store.Set("BLOCKS-HEALTH1", -7);
    store.Set("VOLUME1", 0.3f);
    store.Set("LANGUAGE1", std::string("RU \"quoted\" \xd0\x99"));
    store.Set("EMPTY1", std::string());
    return store;
}

TEST(SaveBackup, AnExportImportsIntoAnotherStoreAsTheSameEntriesReplacingWhatWasThere)
{
    const engine::MemoryPrefsStore source = SampleSave();
    engine::MemoryPrefsStore target;
    target.Set("LEVEL1", 3);
    // The backup lacks this key, so the import must remove it; a merge would keep it and fail the
    // comparison.
    target.Set("ONLY_HERE1", 1);
    const SaveBackup::Result result = SaveBackup::Import(target, SaveBackup::Export(source));
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(target.entries(), source.entries());
}

TEST(SaveBackup, EveryOneByteDamageOfAnExportIsRefusedAndLeavesTheStoreUntouched)
{
    const std::string text = SaveBackup::Export(SampleSave());
    engine::MemoryPrefsStore target;
    target.Set("LEVEL1", 3);
    // A copy, so that it keeps the old entries even if an import changes the store.
    const auto before = target.entries();
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string damaged = text;
        // Flipping the lowest bit changes each byte, often into one that still parses: '1' becomes
        // '0', which leaves valid JSON that only the checksum can tell apart. '{' becomes 'z' and
        // breaks the JSON itself.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
        const SaveBackup::Result result = SaveBackup::Import(target, damaged);
        EXPECT_FALSE(result.ok) << "byte " << i << " of " << text;
        EXPECT_EQ(target.entries(), before) << "byte " << i;
    }
}

TEST(SaveBackup, ForeignNewerAndMalformedFilesAreRefusedWithTheirReason)
{
    const nlohmann::json good = nlohmann::json::parse(SaveBackup::Export(SampleSave()));
    // Changes one top-level field and leaves the checksum as it was. A wrong format or version
    // must still be named as the reason, not reported as a checksum mismatch.
    const auto with = [&](const char* key, const nlohmann::json& value) {
        nlohmann::json changed = good;
        changed[key] = value;
        return changed.dump();
    };
    // The version must be a number, so the text "1" counts as none. The last row is one byte over
    // the limit and blank, which would not parse either; expecting "larger" means that the size is
    // judged first.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "damaged"},
        {"[1,2]", "damaged"},
        {"{\"format\":\"other-game\",\"version\":1}", "not a save backup of this game"},
        {with("format", 7), "not a save backup of this game"},
        {with("version", 2), "newer version"},
        {with("version", "1"), "no format version"},
        {with("checksum", "fnv1a64:0000000000000000"), "checksum"},
        {std::string(SaveBackup::MAX_BYTES + 1, ' '), "larger"},
    };
    engine::MemoryPrefsStore target;
    target.Set("LEVEL1", 3);
    for (const auto& c : cases) {
        const SaveBackup::Result result = SaveBackup::Import(target, c.text);
        // The cut keeps the oversized case from flooding the failure output.
        EXPECT_FALSE(result.ok) << c.text.substr(0, 80);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("unchanged"), std::string::npos) << result.message;
        EXPECT_EQ(target.entries().size(), 1u);
    }
}

TEST(SaveBackup, AnEntryThatIsNotASavedValueIsRefusedEvenUnderAMatchingChecksum)
{
    // In order: an int one past the 32-bit maximum, two kinds at once, a number beyond the range
    // of a float, an unknown kind, a number marked as a text, and a bare value without its kind.
    for (const char* entry :
         {R"({"i":2147483648})", R"({"i":1,"s":"x"})", R"({"f":1e300})", R"({"b":true})", R"({"s":5})", R"(7)"}) {
        // With the checksum recomputed, as a forger would.
        engine::MemoryPrefsStore one;
        // A real export supplies valid surroundings, and then only this entry is swapped for the
        // bad one.
        one.Set("K", std::string("placeholder"));
        nlohmann::json backup = nlohmann::json::parse(SaveBackup::Export(one));
        backup["entries"]["K"] = nlohmann::json::parse(entry);
        engine::MemoryPrefsStore probe;
        const SaveBackup::Result result = SaveBackup::Import(probe, SaveBackup::Seal(backup.dump()));
        EXPECT_FALSE(result.ok) << entry;
        EXPECT_NE(result.message.find("not a saved value"), std::string::npos) << entry << ": " << result.message;
        EXPECT_TRUE(probe.entries().empty());
    }
}

// Every front end hands the file's bytes to the same reading: an editor's byte order mark is
// no damage, a NUL is (whatever parses before it), and so is an entry without a key.
TEST(SaveBackup, AByteOrderMarkIsSkippedWhileANulOrAnEmptyKeyRefusesTheText)
{
    const engine::MemoryPrefsStore source = SampleSave();
    const std::string text = SaveBackup::Export(source);
    nlohmann::json emptyKey = nlohmann::json::parse(text);
    // The value itself is valid, so the empty key is the only thing wrong, and sealing rules out
    // the checksum as the reason.
    emptyKey["entries"][""] = {{"i", 1}};
    using namespace std::string_literals;
    // The s suffix keeps the NUL and what follows it. As a plain literal the text would end at the
    // NUL and nothing would be appended, leaving a valid backup.
    const struct {
        const char* what;
        std::string text;
        bool imported;
    } cases[] = {
        {"a byte order mark", "\xEF\xBB\xBF" + text, true},
        {"a NUL and junk after the backup", text + "\0{\"junk\":1}"s, false},
        {"a NUL alone at the end", text + "\0"s, false},
        {"an empty key", SaveBackup::Seal(emptyKey.dump()), false},
        {"a byte order mark that is not first", " \xEF\xBB\xBF" + text, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MemoryPrefsStore target;
        target.Set("LEVEL1", 3);
        const auto before = target.entries();
        const SaveBackup::Result result = SaveBackup::Import(target, c.text);
        EXPECT_EQ(result.ok, c.imported) << result.message;
        EXPECT_EQ(result.outcome,
                  c.imported ? SaveBackup::Result::Outcome::Done : SaveBackup::Result::Outcome::Refused);
        EXPECT_EQ(target.entries(), c.imported ? source.entries() : before);
    }
}

// A store that keeps every entry in memory but cannot write them yet (a full disk).
class UnwritableStore final : public engine::PrefsStore {
public:
    [[nodiscard]] const engine::PrefsValue* Get(const std::string& key) const override { return _memory.Get(key); }
    void Set(const std::string& key, engine::PrefsValue value) override { _memory.Set(key, std::move(value)); }
    void Delete(const std::string& key) override { _memory.Delete(key); }
    void DeleteAll() override { _memory.DeleteAll(); }
    void Commit() override {}
    // Stays true even after Commit, which is how this store shows that its entries are not written
    // yet.
    [[nodiscard]] bool hasUnsavedChanges() const override { return true; }
    [[nodiscard]] const std::map<std::string, engine::PrefsValue>& entries() const override
    {
        return _memory.entries();
    }

private:
    engine::MemoryPrefsStore _memory;
};

TEST(SaveBackup, AnImportTheStoreCannotWriteYetIsImportedNotRefused)
{
    const engine::MemoryPrefsStore source = SampleSave();
    UnwritableStore target;
    target.Set("LEVEL1", 3);
    const SaveBackup::Result result = SaveBackup::Import(target, SaveBackup::Export(source));
    // Unsaved still counts as ok: the entries were replaced in memory and only the writing is
    // pending.
    EXPECT_EQ(result.outcome, SaveBackup::Result::Outcome::Unsaved);
    EXPECT_TRUE(result.ok) << "play goes on with the backup";
    EXPECT_NE(result.message.find("written as soon as it can be"), std::string::npos) << result.message;
    EXPECT_EQ(target.entries(), source.entries());

    // The same backup gives Done on an ordinary store, so Unsaved comes from the target and not
    // from the text.
    engine::MemoryPrefsStore writable;
    EXPECT_EQ(SaveBackup::Import(writable, SaveBackup::Export(source)).outcome, SaveBackup::Result::Outcome::Done);
}

} // namespace
} // namespace Brevane
