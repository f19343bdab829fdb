#pragma once

#include "engine/Debug.h"
#include "services/ObjectJsonData.h"
#include "services/ObjectJsonObject.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Brevane::GameUtils {

/// Maps JSON text onto plain types through their `from_json`, the way the services layer reads
/// its data: an object at the top level, fields by name.
///
/// Text that does not parse, is not an object, or does not fit the type is logged as
/// "[ JSON: " + what it came from + ... and read as the type's empty value.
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
        try {
            return root.get<T>();
        } catch (const nlohmann::json::exception& e) {
            // The error number only: the message quotes the text, which is not ours to log.
            engine::Debug::LogWarning("[ JSON: " + source + " does not fit its type (error " + std::to_string(e.id) +
                                      ") !");
            return std::nullopt;
        }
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
        return JsonToObject<ObjectJsonData<T>>(WrapAsData(str)).data;
    }

    /// `str` as the field "data" of an object: {"data":str}.
    [[nodiscard]] static std::string WrapAsData(const std::string& str) { return "{\"data\":" + str + "}"; }
};

} // namespace Brevane::GameUtils
