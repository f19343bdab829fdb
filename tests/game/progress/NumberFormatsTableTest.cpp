// The desktop side of the number table the browser build is checked against (tests/web): the
// same rows, written through ICU, must give the same texts, so both builds write numbers alike.
#include "progress/NumberFormats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

TEST(NumberFormatsTable, TheDesktopWritesEveryRowOfTheBrowsersTable)
{
    std::ifstream in(RINGBURST_NUMBER_TABLE);
    ASSERT_TRUE(in) << RINGBURST_NUMBER_TABLE;
    const nlohmann::json rows = nlohmann::json::parse(in);
    ASSERT_GE(rows.size(), 4u * 4u);
    for (const nlohmann::json& row : rows) {
        Brevane::NumberFormats::SetLocale(row.at("locale").get<std::string>());
        EXPECT_EQ(Brevane::NumberFormats::Format(row.at("number").get<double>(), row.at("format").get<std::string>()),
                  row.at("text").get<std::string>())
            << row.dump();
    }
    Brevane::NumberFormats::SetLocale("");
}

} // namespace
