#pragma once

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/Utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

namespace Brevane {

/// A fresh engine, an empty in-memory preference store, a fixed calendar date and en-US
/// number formats.
class ProgressTest : public ::testing::Test {
protected:
    static constexpr engine::CalendarDate FIRST_DAY{2026, 3, 14};

    ProgressTest() : engine(&platform)
    {
        ClearStore();
        platform.SetToday(FIRST_DAY);
        Utils::SetLocale("en_US");
    }
    ~ProgressTest() override { Utils::SetLocale(""); }

    static void ClearStore() { engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>()); }

    /// The raw entry under a stored key (suffix included), or null.
    static const engine::PrefsValue* Raw(const std::string& storedKey)
    {
        return engine::PlayerPrefs::store().Get(storedKey);
    }
    /// The text under a stored key; "<absent>" or "<not a text>" otherwise.
    static std::string RawText(const std::string& storedKey)
    {
        const engine::PrefsValue* value = Raw(storedKey);
        if (value == nullptr) {
            return "<absent>";
        }
        const std::string* text = std::get_if<std::string>(value);
        return text != nullptr ? *text : "<not a text>";
    }
    /// The int under a stored key, or -999 when there is none.
    static int RawInt(const std::string& storedKey)
    {
        const engine::PrefsValue* value = Raw(storedKey);
        const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
        return number != nullptr ? *number : -999;
    }

    platform::HeadlessPlatform platform;
    engine::Engine engine;
};

} // namespace Brevane
