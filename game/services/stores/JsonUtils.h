#pragma once

#include "engine/Debug.h"
#include "services/stores/ObjectJsonData.h"
#include "services/stores/ObjectJsonObject.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Brevane::GameUtils {

/// Maps JSON text onto plain types through their `from_json`, the way the services layer reads
/// its data: an object at the top level, fields by name; any other value (an array) travels as
/// the field "data" of a wrapper object.
///
/// Text that does not parse, is not the value a reader expects, or does not fit the type is
/// logged as "[ JSON: " + what it came from + ... and read as the type's empty value.
class JsonUtils {
public:
    JsonUtils() = delete;

    /// `str`, a JSON object, mapped onto T; `source` names the text in the log.
    template <class T>
    [[nodiscard]] static std::optional<T> TryJsonToObject(const std::string& str, const std::string& source)
    {
        const nlohmann::json root = nlohmann::json::parse(str, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            engine::Debug::LogWarning("[ JSON: " + source + " is not a JSON object !");
            return std::nullopt;
        }
        return Map<T>(root, source);
    }

    /// `str`, the JSON text of one value, put as the field "data" of an object and mapped onto
    /// the wrapper W; `source` names the text in the log.
    template <class W>
    [[nodiscard]] static std::optional<W> TryJsonAsData(const std::string& str, const std::string& source)
    {
        // The text is read on its own before it goes under "data": pasted into the wrapper's text,
        // `[1],"data":[2]` would close "data" early and be read as its second value.
        nlohmann::json value = nlohmann::json::parse(str, nullptr, false);
        if (value.is_discarded()) {
            engine::Debug::LogWarning("[ JSON: " + source + " is not JSON !");
            return std::nullopt;
        }
        return Map<W>(nlohmann::json{{"data", std::move(value)}}, source);
    }

    /// `str` mapped onto T; T's empty value when it cannot be.
    template <class T>
    [[nodiscard]] static T JsonToObject(const std::string& str)
    {
        return TryJsonToObject<T>(str, "text").value_or(T{});
    }

    /// `str` is an object with a field "data"; its value mapped onto T.
    template <class T>
    [[nodiscard]] static T JsonToObjectWithData(const std::string& str)
    {
        return JsonToObject<ObjectJsonObject<T>>(str).data;
    }

    /// `str` is the JSON text of an array; its elements mapped onto T.
    template <class T>
    [[nodiscard]] static std::vector<T> JsonToArrayAddData(const std::string& str)
    {
        return TryJsonAsData<ObjectJsonData<T>>(str, "text").value_or(ObjectJsonData<T>{}).data;
    }

private:
    template <class T>
    [[nodiscard]] static std::optional<T> Map(const nlohmann::json& root, const std::string& source)
    {
        try {
            return root.get<T>();
        } catch (const nlohmann::json::exception& e) {
            // The error number only: the message quotes the text, which is not ours to log.
            engine::Debug::LogWarning("[ JSON: " + source + " does not fit its type (error " + std::to_string(e.id) +
                                      ") !");
            return std::nullopt;
        }
    }
};

} // namespace Brevane::GameUtils
