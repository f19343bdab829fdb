#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace Brevane {

/// The save as a backup: every entry of the preference store in one JSON text that names its
/// format and version and carries a checksum of its entries. Text in and out, so that each front
/// end brings its own way of keeping the file (a path on the desktop, a download in a browser).
///
///     {"checksum":"fnv1a64:<16 hex digits>","entries":{"COINS1":{"s":"15"},"LEVEL1":{"i":2},...},
///      "format":"ringburst-save","version":1}
///
/// Each entry holds one of "i" (an int), "f" (a float) or "s" (a text). The checksum comes
/// first; it is FNV-1a (64 bits) of every byte of the file with its own 16 digits read as zeros,
/// so that no byte can change unnoticed.
class SaveBackup {
public:
    SaveBackup() = delete;

    static constexpr const char* FORMAT = "ringburst-save";
    /// The version this program writes; older versions are read, newer ones refused.
    static constexpr int FORMAT_VERSION = 1;
    /// A larger text is refused unread.
    static constexpr std::size_t MAX_BYTES = 16 * 1024 * 1024;

    struct Result {
        enum class Outcome {
            /// Exported, or imported and written.
            Done,
            /// Nothing changed: the text is not a usable backup, or the file cannot be used.
            Refused,
            /// There is no backup file to import; nothing changed.
            NotFound,
            /// Imported: play goes on with the backup's entries, which the store could not write
            /// yet and keeps trying to (the file on disk still holds the old save).
            Unsaved,
        };
        Outcome outcome = Outcome::Refused;
        /// Done or Unsaved: the store (an import) or the file (an export) holds the backup.
        bool ok = false;
        /// What happened, for the player or the log: the count imported, or why nothing was.
        std::string message;
    };

    /// `text` with its checksum digits set to the checksum of the rest; unchanged when it does not
    /// begin as a backup does.
    [[nodiscard]] static std::string Seal(std::string text);

    [[nodiscard]] static std::string Export(const engine::PrefsStore& store);
    /// Replaces every entry of `store` by the backup's and commits them in one transaction. A
    /// text that is damaged, of another format or of a newer version leaves the store untouched.
    /// Every front end reads a backup file through here, byte for byte (its length given, never
    /// cut at a NUL): a UTF-8 byte order mark before it is skipped, a NUL anywhere refuses it, as
    /// does an entry with an empty key.
    static Result Import(engine::PrefsStore& store, std::string_view text);

    /// `Export` written to `file`: to a new file beside it, then renamed over it. Only a regular
    /// file or nothing may be at `file`; anything else (a link, a pipe, a device, a folder) is
    /// refused and left as it is.
    static Result ExportToFile(const engine::PrefsStore& store, const std::filesystem::path& file);
    /// `Import` of the text of `file`, which must be a regular file (a pipe is never waited on);
    /// `NotFound` when there is none.
    static Result ImportFromFile(engine::PrefsStore& store, const std::filesystem::path& file);
};

} // namespace Brevane
