// Two currencies changed by clicks in one run are both in the stored settings, the report
// and the UI after the game starts again; a covered button and a path that names nothing
// do what they would do for a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/flow/HeadlessRun.h"

namespace {

std::filesystem::path Data(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}

std::string Args(const std::string& timeline, int seconds) {
    return "--scene " + Data("wallet.json").string() + " --seconds " + std::to_string(seconds) +
           " --input " + Data(timeline).string();
}

TEST(WalletRestart, BothCurrenciesSurviveARestart) {
    const auto dir = flowtest::FreshTempFolder("wallet");
    ASSERT_FALSE(dir.empty());

    const flowtest::Run first = flowtest::RunHeadlessIn(dir, Args("wallet_first_timeline.json", 5));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto& r1 = first.report;
    EXPECT_EQ(r1["currency"], (nlohmann::json{{"Money", 500}, {"Gems", 3}})) << r1.dump(1);
    EXPECT_EQ(r1["prefs"], (nlohmann::json{{"CurrencyMoney", 500}, {"CurrencyGems", 3}}));
    EXPECT_EQ(r1["ui"]["texts"]["Canvas/Panel/Money/Label"], "500");
    EXPECT_EQ(r1["ui"]["texts"]["Canvas/Panel/Gems/Label"], "3");
    EXPECT_FALSE(r1["ui"]["texts"].contains("Canvas/Panel/MoneyChange"))
        << "the change pop-up has hidden itself again";
    EXPECT_EQ(r1["logs"]["error"], 0) << first.output;
    EXPECT_NE(first.output.find("event 4 click \"Canvas/Nothing/Here\" names nothing (skipped)"),
              std::string::npos)
        << first.output;

    const flowtest::Run second =
        flowtest::RunHeadlessIn(dir, Args("wallet_second_timeline.json", 2));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto& r2 = second.report;
    EXPECT_EQ(r2["currency"], (nlohmann::json{{"Money", 500}, {"Gems", 6}})) << r2.dump(1);
    EXPECT_EQ(r2["prefs"], (nlohmann::json{{"CurrencyMoney", 500}, {"CurrencyGems", 6}}));
    EXPECT_EQ(r2["ui"]["texts"]["Canvas/Panel/Money/Label"], "500");
    EXPECT_EQ(r2["ui"]["texts"]["Canvas/Panel/Gems/Label"], "6");
    EXPECT_EQ(r2["ui"]["views"], nlohmann::json::array());

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
