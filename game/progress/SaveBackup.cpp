/*
 * Turns the whole preference store into one checksummed JSON text and back, and carries that text
 * to and from a file. Exporting writes zeros for the checksum digits and has them filled in last;
 * importing seals the received text again and accepts it only when nothing changes. An import
 * decodes the entries into a map of its own before it touches the store, so a refusal leaves the
 * store as it was.
 */
#include "progress/SaveBackup.h"

#include "engine/prefs/PrefsStore.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <system_error>

namespace Brevane {
namespace {

using nlohmann::json;

// Every backup begins so; the 16 hexadecimal digits of the checksum follow.
constexpr std::string_view CHECKSUM_PREFIX = "fnv1a64:";
// Matches the start of a dump because the library sorts object keys, which puts "checksum" first,
// and by default dumps without spaces.
constexpr std::string_view HEAD = R"({"checksum":"fnv1a64:)";
constexpr std::size_t DIGITS = 16;

json EntryOf(const engine::PrefsValue& value)
{
    if (const int* i = std::get_if<int>(&value)) {
        return {{"i", *i}};
    }
    if (const float* f = std::get_if<float>(&value)) {
        // Widening is exact, so for a finite float the cast in ValueOf gives the same float back.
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
        // Read in 64 bits first, so that 2147483648 is refused here instead of turning into a
        // negative int.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return engine::PrefsValue(static_cast<int>(n));
    }
    if (kind == "f" && value.is_number()) {
        const auto d = value.get<double>();
        // A double such as 1e39 is past the range of float, where the cast would be undefined; the
        // negated test would also catch a NaN.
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

using Outcome = SaveBackup::Result::Outcome;

// Some editors put one before a text they save.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

SaveBackup::Result Refused(const std::string& why)
{
    return {Outcome::Refused, false, "not imported: " + why + "; the save is unchanged"};
}

SaveBackup::Result ExportFailed(const std::string& why) { return {Outcome::Refused, false, why}; }

} // namespace

std::string SaveBackup::Seal(std::string text)
{
    if (!text.starts_with(HEAD) || text.size() < HEAD.size() + DIGITS) {
        return text;
    }
    // The old digits are cleared first, so the hash does not depend on them and sealing a sealed
    // text gives the same text; Import relies on this.
    std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(HEAD.size()), DIGITS, '0');
    // FNV-1a, 64 bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast a byte such as 0xEF would be sign-extended where char is signed, and
        // the hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[DIGITS + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    text.replace(HEAD.size(), DIGITS, hex);
    return text;
}

std::string SaveBackup::Export(const engine::PrefsStore& store)
{
    // Starts as an object, not null, so that an empty store gives "entries":{}, which Import
    // accepts.
    json entries = json::object();
    for (const auto& [key, value] : store.entries()) {
        entries[key] = EntryOf(value);
    }
    const json backup{{"format", FORMAT},
                      {"version", FORMAT_VERSION},
                      {"checksum", std::string(CHECKSUM_PREFIX) + std::string(DIGITS, '0')},
                      {"entries", entries}};
    return Seal(backup.dump() + "\n");
}

SaveBackup::Result SaveBackup::Import(engine::PrefsStore& store, std::string_view text)
{
    if (text.size() > MAX_BYTES) {
        return Refused("the file is larger than any save");
    }
    // Removed before the checksum test, which wants HEAD at the very first byte.
    if (text.starts_with(UTF8_BOM)) {
        text.remove_prefix(UTF8_BOM.size());
    }
    // A backup is JSON text, which never holds a NUL: one means the file was damaged, whatever
    // parses before it.
    if (text.find('\0') != std::string_view::npos) {
        return Refused("the file is damaged or is not a save backup");
    }
    const json backup = json::parse(text, nullptr, false);
    if (backup.is_discarded() || !backup.is_object()) {
        return Refused("the file is damaged or is not a save backup");
    }
    const auto format = backup.find("format");
    if (format == backup.end() || !format->is_string() || *format != FORMAT) {
        return Refused("the file is not a save backup of this game");
    }
    // Checked ahead of the checksum, so that a newer backup is reported as newer even if it is
    // sealed differently.
    const auto version = backup.find("version");
    if (version == backup.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        return Refused("the file is damaged (no format version)");
    }
    if (version->get<std::int64_t>() > FORMAT_VERSION) {
        return Refused("the file was made by a newer version of the game");
    }
    // Compares the raw bytes, not the parsed values: even an added space between two entries is
    // refused.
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
    // Nothing below refuses any more. Clearing first also removes entries that the backup does not
    // hold.
    store.DeleteAll();
    for (auto& [key, value] : values) {
        store.Set(key, std::move(value));
    }
    store.Commit();
    if (store.hasUnsavedChanges()) {
        return {Outcome::Unsaved, true,
                "imported " + std::to_string(values.size()) +
                    " saved values, but the save file cannot be written now; they are written as soon as it can be"};
    }
    return {Outcome::Done, true, "imported " + std::to_string(values.size()) + " saved values"};
}

SaveBackup::Result SaveBackup::ExportToFile(const engine::PrefsStore& store, const std::filesystem::path& file)
{
    std::error_code error;
    // Looks at the path itself without following a link, so that a link to a regular file is
    // refused too.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return ExportFailed(file.string() + " is not a regular file; it is left as it is and nothing was exported");
    }
    // A new file of our own beside it (never one found there), renamed over it when complete.
    std::string partial = file.string() + ".partial-XXXXXX";
    // Replaces the six X in place, so partial then holds the real name that rename and unlink
    // need.
    const int fd = ::mkstemp(partial.data());
    if (fd < 0) {
        return ExportFailed("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    const std::string text = Export(store);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that the final name is not given to data still waiting to reach
    // the disk.
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    // The close below may overwrite errno, so the cause of a failed write or sync is kept for the
    // message.
    const int saved = errno;
    ::close(fd);
    if (!complete || ::rename(partial.c_str(), file.c_str()) != 0) {
        const int why = complete ? errno : saved;
        ::unlink(partial.c_str());
        return ExportFailed("cannot write " + file.string() + ": " + std::strerror(why));
    }
    return {Outcome::Done, true, "save exported to " + file.string()};
}

SaveBackup::Result SaveBackup::ImportFromFile(engine::PrefsStore& store, const std::filesystem::path& file)
{
    // Without waiting: a pipe in the file's place must not hang the game.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            return {Outcome::NotFound, false, "not imported: there is no backup at " + file.string()};
        }
        return Refused("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(file.string() + " is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_BYTES) {
        ::close(fd);
        return Refused("the file is larger than any save");
    }
    // Up to one byte more than allowed, which tells a file that grew past the limit from one at it.
    constexpr std::size_t MOST = MAX_BYTES + 1;
    // One byte beyond the reported size leaves room for the read that finds the end: a 100-byte
    // file gets 101 bytes, and once 100 are read the next read returns 0 without growing the
    // buffer.
    std::string text(std::min<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, MOST), '\0');
    std::size_t size = 0;
    while (size < MOST) {
        // A full buffer must grow first, since a read of zero bytes returns 0 and would pass for
        // the end of the file.
        if (size == text.size()) {
            text.resize(std::min(text.size() * 2, MOST));
        }
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int why = errno;
            ::close(fd);
            return Refused("cannot read " + file.string() + ": " + std::strerror(why));
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused zero bytes, which Import would refuse as NULs. A text that filled all
    // 16777217 bytes is refused there for its size.
    text.resize(size);
    return Import(store, text);
}

} // namespace Brevane
