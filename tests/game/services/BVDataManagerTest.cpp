/*
 * Pins down what BVDataManager keeps in PlayerPrefs: the stored key names, the value types and
 * what an absent entry reads as. The component is only a view on that shared store, so tests write
 * through one side and read through the other, and a second component sees what the first one
 * left. Sound settings are also shared with Brevane::DataManager, which has to agree on key and
 * default. Changing a key or a default that is checked here changes how existing players' saved
 * data is read.
 */
#include "ServicesFixture.h"
#include "progress/DataManager.h"

#include <functional>
#include <string>

using namespace services_test;
using engine::PlayerPrefs;

namespace {

class DataStoreTest : public ServicesTest {
protected:
    // Each call adds another "Data" root with a new component over the same PlayerPrefs, so
    // calling it twice imitates a later start of the app.
    BVDataManager* CreateStore() { return engine.scene().CreateRoot("Data")->AddComponent<BVDataManager>(); }
};

TEST_F(DataStoreTest, AbsentEntriesReadAsTheirDefaults)
{
    const BVDataManager* data = CreateStore();
    EXPECT_TRUE(data->GetVibration());
    EXPECT_TRUE(data->GetSoundEffect());
    EXPECT_FALSE(data->GetSoundMusic()) << "off, as the game's progress store reads the same entry";
    EXPECT_EQ(data->GetLanguage(), "EN");
    EXPECT_FALSE(data->HasLanguage());
    EXPECT_TRUE(data->GetGdprAds());
    EXPECT_TRUE(data->GetGdprAnalytics());
    EXPECT_FALSE(data->GetGdprValidate());
    EXPECT_EQ(data->GetRewardedsNb(), 0);
    EXPECT_EQ(data->GetAdvertisingId(), "");
}

// One write through the data manager and the raw entry it should leave behind. Flags are stored as
// the integers 0 and 1.
struct Write {
    const char* name;
    std::function<void(const BVDataManager&)> write;
    const char* storedKey;
    engine::PrefsValue stored;
};

TEST_F(DataStoreTest, EveryWriteLandsUnderItsVersionedKey)
{
    const BVDataManager* data = CreateStore();
    // The rows run in order on one store and their effects add up. Each toggle starts from an
    // absent entry and flips its default: vibration reads as on and is stored as 0, music reads as
    // off and is stored as 1.
    const Write writes[] = {
        {"vibration", [](const auto& d) { d.ToggleVibration(); }, "VIBRATION1", 0},
        {"effects", [](const auto& d) { d.ToggleSoundEffect(); }, "SOUNDEFFECT1", 0},
        {"music", [](const auto& d) { d.ToggleSoundMusic(); }, "SOUNDMUSIC1", 1},
        {"language", [](const auto& d) { d.SetLanguage("FR"); }, "LANGUAGE1", std::string("FR")},
        {"validate", [](const auto& d) { d.SetGdprValidate(); }, "GDPR_VALIDATE1", 1},
        {"ads consent", [](const auto& d) { d.SetGdprAds(false); }, "GDPR_ADS1", 0},
        {"analytics consent", [](const auto& d) { d.SetGdprAnalytics(false); }, "GDPR_ANALYTICS1", 0},
        {"rewarded count", [](const auto& d) { d.IncrementRewardedsNb(); }, "REWARDEDS_NB1", 1},
        {"advertising id", [](const auto& d) { d.SetAdvertisingId("ad-1"); }, "ADVERTISING_ID1", std::string("ad-1")},
    };
    for (const Write& w : writes) {
        w.write(*data);
        const engine::PrefsValue* stored = PlayerPrefs::store().Get(w.storedKey);
        // Has to stop the test on failure, because the next line dereferences the pointer.
        ASSERT_NE(stored, nullptr) << w.name;
        EXPECT_EQ(*stored, w.stored) << w.name;
    }
    EXPECT_FALSE(data->GetVibration());
    EXPECT_TRUE(data->HasLanguage());
    EXPECT_EQ(data->GetLanguage(), "FR");
    EXPECT_TRUE(data->GetGdprValidate());
    EXPECT_FALSE(data->GetGdprAnalytics());
    // The table already raised the count from 0 to 1, so a result of 2 shows that the increment
    // builds on the stored value.
    data->IncrementRewardedsNb();
    EXPECT_EQ(data->GetRewardedsNb(), 2);
}

TEST_F(DataStoreTest, AFlagIsOnOnlyWhenStoredAsOne)
{
    const BVDataManager* data = CreateStore();
    for (const char* key : {"VIBRATION1", "SOUNDEFFECT1", "SOUNDMUSIC1"}) {
        // A 2 tells "equal to one" apart from "not zero": it has to read as off.
        PlayerPrefs::SetInt(key, 2);
    }
    EXPECT_FALSE(data->GetVibration());
    EXPECT_FALSE(data->GetSoundEffect());
    EXPECT_FALSE(data->GetSoundMusic());

    // Each flag now reads as off, so toggling turns it on and stores 1. A toggle that treated any
    // nonzero value as on would store 0 here.
    data->ToggleVibration();
    data->ToggleSoundEffect();
    data->ToggleSoundMusic();
    for (const char* key : {"VIBRATION1", "SOUNDEFFECT1", "SOUNDMUSIC1"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    }
    EXPECT_TRUE(data->GetVibration());
}

// The game's progress store keeps its sound settings under the same stored keys, and both read
// an absent music entry as off: one entry, one state.
TEST_F(DataStoreTest, SoundFlagsAreTheProgressStoresOwnEntries)
{
    const BVDataManager* data = CreateStore();
    EXPECT_FALSE(data->GetSoundMusic());
    EXPECT_FALSE(Brevane::DataManager::GetSoundMusic());

    data->ToggleSoundMusic();
    EXPECT_TRUE(data->GetSoundMusic());
    EXPECT_TRUE(Brevane::DataManager::GetSoundMusic());
    Brevane::DataManager::ToggleSoundMusic();
    EXPECT_FALSE(data->GetSoundMusic());

    // The progress store turns effects off.
    PlayerPrefs::SetInt("SOUNDEFFECT1", 0);
    EXPECT_FALSE(data->GetSoundEffect());
}

TEST_F(DataStoreTest, TheFirstRunTimestampIsWrittenOnceAndMeasuresTheTimeSince)
{
    platform.SetUnixTime(1'700'000'000);
    // Creating the component is what records the first-run time, and only if none is stored: the
    // second creation below leaves the entry alone.
    CreateStore();
    EXPECT_EQ(PlayerPrefs::GetInt("TIMESTAMP1"), 1'700'000'000);

    platform.SetUnixTime(1'700'000'500);
    const BVDataManager* later = CreateStore();
    EXPECT_EQ(PlayerPrefs::GetInt("TIMESTAMP1"), 1'700'000'000);
    // The current clock minus the stored first run: 1'700'000'500 - 1'700'000'000 = 500.
    // GetTimestamp, by contrast, returns the clock itself.
    EXPECT_EQ(later->GetDiffTimestamp(), 500);
    EXPECT_EQ(BVDataManager::GetTimestamp(), 1'700'000'500);
}

TEST_F(DataStoreTest, KeysAreComposedOfPrefixKeyAndVersion)
{
    auto* store = engine.scene().CreateRoot("Store")->AddComponent<Brevane::ADataManager>("pre_", 3);
    EXPECT_EQ(store->GetKey("X"), "pre_X3");
    store->SetFloat("X", 1.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("pre_X3"), 1.5f);
    EXPECT_TRUE(store->HasKey("X"));
    // HasKey composes the full key on its own, so passing "pre_X" looks for "pre_pre_X3", which
    // does not exist.
    EXPECT_FALSE(store->HasKey("pre_X"));
    store->SetBool("B", true);
    EXPECT_EQ(PlayerPrefs::GetInt("pre_B3"), 1);
}

TEST_F(DataStoreTest, DeleteAllEmptiesTheWholeStoreOnlyWhenForced)
{
    const BVDataManager* data = CreateStore();
    data->SetLanguage("DE");
    // Written straight to PlayerPrefs, outside the data manager, to show that a forced DeleteAll
    // clears other code's entries as well.
    PlayerPrefs::SetString("COINS1", "1234");

    Brevane::ADataManager::DeleteAll(false);
    EXPECT_TRUE(PlayerPrefs::HasKey("COINS1"));
    EXPECT_TRUE(data->HasLanguage());

    Brevane::ADataManager::DeleteAll(true);
    EXPECT_TRUE(PlayerPrefs::store().entries().empty());
}

} // namespace
