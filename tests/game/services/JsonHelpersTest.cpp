/*
 * Tests the helpers that turn JSON text into arrays and objects and back. Input that does not fit
 * must give an empty or default value and a log line instead of an exception. The small Row type
 * stands in for real data, and a shared fixture captures the log so that tests can check for
 * silence or count the warnings.
 */
#include "engine/Debug.h"
#include "services/stores/JsonUtilityArray.h"
#include "services/stores/JsonUtils.h"
#include "services/stores/ObjectJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Brevane::GameUtils;

namespace {

// The macro takes missing fields from a default Row and ignores unknown ones. The defaulted
// comparison is exact, also for the float, so the test values are ones a float holds exactly, such
// as 1.5 and -2.25.
struct Row {
    std::string key;
    int level = 0;
    float value = 0;
    bool operator==(const Row&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Row, key, level, value)
};

// Keeps expected warnings off stderr while the capture still records them, and turns stderr back
// on for later tests. Both aliases below name this class; they just give two suite names.
class QuietLog : public ::testing::Test {
protected:
    QuietLog() { engine::Debug::SetStderr(false); }
    ~QuietLog() override { engine::Debug::SetStderr(true); }
    engine::LogCapture log;
};

using JsonArrays = QuietLog;
using JsonObjects = QuietLog;

TEST_F(JsonArrays, AnEmptyArrayReadsAndWritesAsTwoBrackets)
{
    EXPECT_TRUE(JsonUtilityArray::FromJson<Row>("[]").empty());
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<Row>{}), "[]");
    EXPECT_TRUE(JsonUtils::JsonToArrayAddData<int>("[]").empty());
}

// The rows hold quotes, a backslash, non-ASCII text and negative numbers, which must all survive
// writing and reading.
TEST_F(JsonArrays, WriteCompactTextThatReadsBackEqual)
{
    const std::vector<Row> rows = {{"balls-nb", 3, 1.5f}, {"quote \" and \\ slash", -1, 0}, {"ünïcødé ✓", 7, -2.25f}};
    const std::string text = JsonUtilityArray::ToJson(rows);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(text.back(), ']');
    EXPECT_EQ(JsonUtilityArray::FromJson<Row>(text), rows);
    EXPECT_EQ(JsonUtils::JsonToArrayAddData<Row>(text), rows);
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]");
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<Row>{{"a", 1, 0.5f}}), R"([{"key":"a","level":1,"value":0.5}])");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonArrays, TextThatIsNotAnArrayOfTheTypeReadsAsEmptyAndIsLogged)
{
    for (const char* text : {"", "[1,2", R"({"data":[1]})", R"(["a","b"])", "[1]}, {\"x\":["}) {
        // Without clearing, the warning of an earlier text would satisfy the check for this one.
        log.Clear();
        EXPECT_TRUE(JsonUtilityArray::FromJson<int>(text).empty()) << text;
        EXPECT_TRUE(log.Contains("[ JSON: ")) << text;
    }
}

// Put inside {"data": ...}, the first text becomes {"data":[1],"data":[2,3]}, which parses as an
// object although the text alone is no array. The result must be empty, neither [1] nor [2,3].
TEST_F(JsonArrays, TextThatOnlyReadsAsAnArrayInsideTheWrapperIsRefused)
{
    // Each closes the wrapper's "data" early and gives it a second "data", or hides the rest of
    // the wrapper behind a NUL byte, where the mapper stops reading.
    const std::vector<std::string> texts = {R"([1],"data":[2,3])", R"(1,"data":[7])",
                                            std::string(R"([102],"events":{"show":2}})") + '\0' + "?21"};
    for (const std::string& text : texts) {
        log.Clear();
        EXPECT_EQ(JsonUtilityArray::FromJson<int>(text), std::vector<int>{}) << text;
        EXPECT_EQ(JsonUtils::JsonToArrayAddData<int>(text), std::vector<int>{}) << text;
        // Two helpers were called, and each must report the refusal.
        EXPECT_EQ(log.lines().size(), 2u) << text;
    }
}

// The JSON library's default dump throws on invalid UTF-8. The bad string must still take its
// place in the array, so two elements come back; what the second one then holds is left open.
TEST_F(JsonArrays, TextThatIsNotUtf8IsWrittenWithoutThrowing)
{
    const std::string text = JsonUtilityArray::ToJson(std::vector<std::string>{"ok", std::string("\xff\xfe")});
    EXPECT_EQ(JsonUtilityArray::FromJson<std::string>(text).size(), 2u);
}

TEST_F(JsonObjects, MapFieldsByNameAndKeepDefaultsForTheMissingOnes)
{
    EXPECT_EQ(JsonUtils::JsonToObject<Row>(R"({"key":"area-size","level":2,"unknown":[1]})"), (Row{"area-size", 2, 0}));
    EXPECT_EQ(JsonUtils::JsonToObjectWithData<Row>(R"({"data":{"key":"k","value":0.5},"date":1700000000})"),
              (Row{"k", 0, 0.5f}));
    EXPECT_EQ(JsonUtils::JsonToObjectWithData<int>(R"({"data":42})"), 42);
    // Wraps a Row under "data" and reads it back, so both directions of the wrapper are covered.
    const nlohmann::json wrapped = ObjectJson<Row>{{"k", 1, 2}};
    EXPECT_EQ(JsonUtils::JsonToObject<ObjectJson<Row>>(wrapped.dump()).data, (Row{"k", 1, 2}));
    EXPECT_TRUE(log.lines().empty());
}

// Three failed reads give three lines. In the last one the top level is an object, but its "data"
// is text where an int is wanted, so the result is 0.
TEST_F(JsonObjects, ATopLevelThatIsNotAnObjectGivesTheEmptyValue)
{
    EXPECT_EQ(JsonUtils::JsonToObject<Row>("[1, 2]"), Row{});
    EXPECT_EQ(JsonUtils::JsonToObject<Row>("not json"), Row{});
    EXPECT_EQ(JsonUtils::JsonToObjectWithData<int>(R"({"data":"text"})"), 0);
    EXPECT_EQ(log.lines().size(), 3u);
}

} // namespace
