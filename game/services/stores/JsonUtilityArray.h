#pragma once

#include "services/stores/JsonUtils.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <string>
#include <vector>

namespace Brevane::GameUtils {

/// JSON arrays through a mapper that reads and writes objects only: the array travels as the
/// field "data" of a wrapper object.
class JsonUtilityArray {
public:
    JsonUtilityArray() = delete;

    /// The wrapper: the array under "data".
    template <class T>
    struct ObjectJson {
        std::vector<T> data;

        friend void to_json(nlohmann::json& j, const ObjectJson& o) { j = nlohmann::json{{"data", o.data}}; }
        friend void from_json(const nlohmann::json& j, ObjectJson& o)
        {
            if (j.contains("data")) {
                j.at("data").get_to(o.data);
            }
        }
    };

    /// `str`, the JSON text of an array, as its elements; empty when it cannot be read (logged).
    template <class T>
    [[nodiscard]] static std::vector<T> FromJson(const std::string& str)
    {
        return JsonUtils::TryJsonAsData<ObjectJson<T>>(str, "text").value_or(ObjectJson<T>{}).data;
    }

    /// The compact JSON text of `data`: the wrapper's text less its first 8 characters
    /// ({"data":) and its last one (}).
    template <class T>
    [[nodiscard]] static std::string ToJson(const std::vector<T>& data)
    {
        const nlohmann::json wrapper = ObjectJson<T>{data};
        // Text that is not UTF-8 is replaced rather than thrown at.
        const std::string text = wrapper.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        assert(text.starts_with(PREFIX) && text.ends_with('}'));
        return text.substr(PREFIX_LENGTH, text.size() - PREFIX_LENGTH - 1);
    }

private:
    static constexpr const char* PREFIX = "{\"data\":";
    static constexpr std::size_t PREFIX_LENGTH = 8;
};

} // namespace Brevane::GameUtils
