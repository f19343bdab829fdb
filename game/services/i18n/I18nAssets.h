#pragma once

#include <filesystem>

namespace Brevane::GameUtils {

/// Registers the shipped language files as text assets: every `I18n/<code>.json` of the assets
/// folder as "I18n/<code>" and every `I18nBase/<code>.json` as "I18nBase/<code>", each folder in
/// file-name order (the order the language button cycles through).
class I18nAssets {
public:
    /// Registers the language files under `assetsFolder`; returns how many were registered. A
    /// missing folder registers nothing and an unreadable file is skipped, each with a log line.
    static int RegisterFolder(const std::filesystem::path& assetsFolder);
};

} // namespace Brevane::GameUtils
