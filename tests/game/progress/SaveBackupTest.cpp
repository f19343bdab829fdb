/*
 * Round-trips a filled preferences store through SaveBackup::Export and SaveBackup::Import, then
 * gives Import texts it has to refuse. The refusal tests check the target's entries as well as the
 * returned Result, because an import either replaces the whole store or leaves it as it was.
 * SaveBackup::Seal gives an edited backup a matching checksum, which lets the last test reach the
 * check of single entries.
 */
#include "progress/SaveBackup.h"
#include "engine/prefs/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace Brevane {
namespace {

// Mixes ints, a float, text and empty text, so a round trip that loses a type fails as well as one
// that loses a value. The coin amount is the largest unsigned 64-bit number, kept as text because
// an int cannot hold it.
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
    // The backup has no such key, so the final comparison fails if Import merges instead of
    // replacing.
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
    const auto before = target.entries();
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string damaged = text;
        // Flipping the lowest bit changes every byte, so no pass feeds in the intact text. A digit
        // 2 inside a value becomes 3, which still parses, so a parse error alone cannot catch all
        // damage.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
        const SaveBackup::Result result = SaveBackup::Import(target, damaged);
        EXPECT_FALSE(result.ok) << "byte " << i << " of " << text;
        EXPECT_EQ(target.entries(), before) << "byte " << i;
    }
}

TEST(SaveBackup, ForeignNewerAndMalformedFilesAreRefusedWithTheirReason)
{
    const nlohmann::json good = nlohmann::json::parse(SaveBackup::Export(SampleSave()));
    // Edits one top-level key in a fresh copy and leaves the checksum as exported. The format and
    // version cases still expect their own reasons, so those must win over any checksum mismatch.
    const auto with = [&](const char* key, const nlohmann::json& value) {
        nlohmann::json changed = good;
        changed[key] = value;
        return changed.dump();
    };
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
        EXPECT_FALSE(result.ok) << c.text.substr(0, 80);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("unchanged"), std::string::npos) << result.message;
        EXPECT_EQ(target.entries().size(), 1u);
    }
}

TEST(SaveBackup, AnEntryThatIsNotASavedValueIsRefusedEvenUnderAMatchingChecksum)
{
    // 2147483648 is one above the largest int and 1e300 is beyond a float. The others carry two
    // type tags, an unknown tag, a number where text belongs, and no object at all.
    for (const char* entry :
         {R"({"i":2147483648})", R"({"i":1,"s":"x"})", R"({"f":1e300})", R"({"b":true})", R"({"s":5})", R"(7)"}) {
        // With the checksum recomputed, as a forger would.
        engine::MemoryPrefsStore one;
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

} // namespace
} // namespace Brevane
