/*
 * Turns the whole preference store into one sealed line of JSON and back. Export writes the
 * entries with a zeroed checksum, which Seal then fills in; Import runs Seal again on the incoming
 * text and compares the two, so writing and checking share one routine. Import gathers the values
 * in a local map and touches the store only once every check has passed. The file functions wrap
 * these two with reading and writing.
 */
#include "progress/SaveBackup.h"

#include "engine/prefs/PrefsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

namespace Brevane {
namespace {

using nlohmann::json;

// Every backup begins so; the 16 hexadecimal digits of the checksum follow.
constexpr std::string_view CHECKSUM_PREFIX = "fnv1a64:";
// Matches the start of an exported text because the JSON library sorts object keys, which puts
// "checksum" first, and dump() without arguments adds no spaces. A new top-level key sorting
// before "checksum" would break this.
constexpr std::string_view HEAD = R"({"checksum":"fnv1a64:)";
constexpr std::size_t DIGITS = 16;

json EntryOf(const engine::PrefsValue& value)
{
    // The one-letter tag keeps the stored type, since a JSON number alone would not tell the int 2
    // from the float 2.
    if (const int* i = std::get_if<int>(&value)) {
        return {{"i", *i}};
    }
    if (const float* f = std::get_if<float>(&value)) {
        return {{"f", static_cast<double>(*f)}};
    }
    return {{"s", std::get<std::string>(value)}};
}

// The stored value an entry of a backup holds; empty when it is not one.
std::optional<engine::PrefsValue> ValueOf(const json& entry)
{
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const json& value = only.value();
    if (kind == "i" && value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return engine::PrefsValue(static_cast<int>(n));
    }
    if (kind == "f" && value.is_number()) {
        const auto d = value.get<double>();
        // Negated so that a NaN would fail too. A value such as 1e39 is stopped here because
        // casting it to float would be undefined.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            return std::nullopt;
        }
        return engine::PrefsValue(static_cast<float>(d));
    }
    if (kind == "s" && value.is_string()) {
        return engine::PrefsValue(value.get<std::string>());
    }
    return std::nullopt;
}

SaveBackup::Result Refused(const std::string& why)
{
    return {false, "not imported: " + why + "; the save is unchanged"};
}

} // namespace

std::string SaveBackup::Seal(std::string text)
{
    // HEAD is 21 characters long, so a text needs at least 37 for the fill and the replacement
    // below to stay in range.
    if (!text.starts_with(HEAD) || text.size() < HEAD.size() + DIGITS) {
        return text;
    }
    // Zeroing the old digits makes the hash independent of them, so sealing an already sealed text
    // gives the same text again.
    std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(HEAD.size()), DIGITS, '0');
    // FNV-1a, 64 bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a negative char would be sign-extended and disturb the upper bits of
        // the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[DIGITS + 1];
    // Padding to 16 digits keeps the text's length unchanged even when the hash has leading zeros.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    text.replace(HEAD.size(), DIGITS, hex);
    return text;
}

std::string SaveBackup::Export(const engine::PrefsStore& store)
{
    json entries = json::object();
    for (const auto& [key, value] : store.entries()) {
        entries[key] = EntryOf(value);
    }
    const json backup{{"format", FORMAT},
                      {"version", FORMAT_VERSION},
                      {"checksum", std::string(CHECKSUM_PREFIX) + std::string(DIGITS, '0')},
                      {"entries", entries}};
    // The newline goes on before sealing because the checksum covers it as well.
    return Seal(backup.dump() + "\n");
}

SaveBackup::Result SaveBackup::Import(engine::PrefsStore& store, std::string_view text)
{
    if (text.size() > MAX_BYTES) {
        return Refused("the file is larger than any save");
    }
    // With exceptions switched off, a syntax error comes back as a discarded value.
    const json backup = json::parse(text, nullptr, false);
    if (backup.is_discarded() || !backup.is_object()) {
        return Refused("the file is damaged or is not a save backup");
    }
    const auto format = backup.find("format");
    if (format == backup.end() || !format->is_string() || *format != FORMAT) {
        return Refused("the file is not a save backup of this game");
    }
    const auto version = backup.find("version");
    if (version == backup.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        return Refused("the file is damaged (no format version)");
    }
    if (version->get<std::int64_t>() > FORMAT_VERSION) {
        return Refused("the file was made by a newer version of the game");
    }
    // The HEAD test must stay: Seal returns any other text unchanged, which would then compare
    // equal and pass.
    if (!text.starts_with(HEAD) || Seal(std::string(text)) != text) {
        return Refused("the file is damaged (its checksum does not match)");
    }
    const auto entries = backup.find("entries");
    if (entries == backup.end() || !entries->is_object()) {
        return Refused("the file is damaged (no saved values)");
    }
    std::map<std::string, engine::PrefsValue> values;
    for (const auto& [key, entry] : entries->items()) {
        std::optional<engine::PrefsValue> value = ValueOf(entry);
        if (key.empty() || !value) {
            return Refused("the file is damaged (an entry is not a saved value)");
        }
        values.emplace(key, std::move(*value));
    }
    // Clearing first drops keys that the backup does not hold, so the result is a replacement and
    // not a merge.
    store.DeleteAll();
    for (auto& [key, value] : values) {
        store.Set(key, std::move(value));
    }
    store.Commit();
    // A failure here differs from a refusal: the store already holds the imported values, and only
    // the write is pending.
    if (store.hasUnsavedChanges()) {
        return {false, "imported, but the save file cannot be written now; it is written as soon as it can be"};
    }
    return {true, "imported " + std::to_string(values.size()) + " saved values"};
}

SaveBackup::Result SaveBackup::ExportToFile(const engine::PrefsStore& store, const std::filesystem::path& file)
{
    std::filesystem::path partial = file;
    // Appending to the full path keeps the partial file in the target's directory, so the rename
    // need not cross file systems.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << Export(store);
        // Closing before the test flushes the buffer, so a late write error still shows in the
        // stream state.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return {false, "cannot write " + file.string()};
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return {false, "cannot write " + file.string()};
    }
    return {true, "save exported to " + file.string()};
}

SaveBackup::Result SaveBackup::ImportFromFile(engine::PrefsStore& store, const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        return Refused("cannot read " + file.string());
    }
    if (size > MAX_BYTES) {
        return Refused("the file is larger than any save");
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Import measures the text again, which covers a file that grew after its size was read.
    return Import(store, text.str());
}

} // namespace Brevane
