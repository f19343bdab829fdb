// The JSON helpers: any text reads as values or as the empty value (never a crash), a read gives
// what the text itself holds (the "data" wrapping the readers add is invisible), and what was
// read writes back as text that reads back equal.
#include "engine/Debug.h"
#include "services/stores/JsonUtilityArray.h"
#include "services/stores/JsonUtils.h"
#include "services/stores/ObjectJsonObject.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Brevane::GameUtils;

// A record with the field kinds the services layer stores: numbers of both kinds, text, a flag, a
// list and a table.
struct Record {
    int level = 0;
    double score = 0;
    std::string status;
    bool won = false;
    std::vector<int> counts;
    std::map<std::string, int> events;
    bool operator==(const Record&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Record, level, score, status, won, counts, events)
};

[[noreturn]] void Fail() { __builtin_trap(); }

// What the mapper makes of `value` as the field "data" of an object: the reference the readers
// must agree with. Empty when it does not fit.
template <class Wrapper>
auto Reference(const nlohmann::json& value) -> decltype(Wrapper{}.data)
{
    try {
        return nlohmann::json{{"data", value}}.get<Wrapper>().data;
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

// An array of T read from `text` by both readers, checked against the text's own parse, then
// written and read again.
template <class T>
void CheckArray(const std::string& text, const nlohmann::json& parsed)
{
    const std::vector<T> read = JsonUtilityArray::FromJson<T>(text);
    if (JsonUtils::JsonToArrayAddData<T>(text) != read) {
        Fail();
    }
    const std::vector<T> expected =
        parsed.is_discarded() ? std::vector<T>{} : Reference<JsonUtilityArray::ObjectJson<T>>(parsed);
    if (read != expected) {
        Fail();
    }
    const std::string written = JsonUtilityArray::ToJson(read);
    if (JsonUtilityArray::FromJson<T>(written) != read || JsonUtilityArray::ToJson(read) != written) {
        Fail();
    }
}

// An object mapped onto Record, alone and as the "data" of a dated wrapper; what was read writes
// back as text that reads back equal.
void CheckObjects(const std::string& text)
{
    const Record record = JsonUtils::JsonToObject<Record>(text);
    const nlohmann::json written = record;
    if (JsonUtils::JsonToObject<Record>(written.dump()) != record) {
        Fail();
    }
    const Record withData = JsonUtils::JsonToObjectWithData<Record>(text);
    const nlohmann::json wrapped = ObjectJsonObject<Record>{withData, 1700000000};
    if (JsonUtils::JsonToObjectWithData<Record>(wrapped.dump()) != withData) {
        Fail();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Debug::SetStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    CheckArray<int>(text, parsed);
    CheckArray<double>(text, parsed);
    CheckArray<std::string>(text, parsed);
    CheckArray<Record>(text, parsed);
    CheckArray<std::vector<int>>(text, parsed);
    CheckObjects(text);
    return 0;
}
