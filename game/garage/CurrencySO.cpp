/*
 * Keeps a currency's balance in memory and mirrors it to the stored settings. Add, Spend and the
 * funds checks call Init first, so the stored balance is in place before it is compared or
 * changed. Each accepted change then sets Balance and LastChange, saves, and raises onValueChange
 * last, so listeners see finished values. A process-wide list records the loaded assets for Loaded
 * and ResetAll.
 */
#include "game/garage/CurrencySO.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/services/SaveLoad.h"

namespace {
std::vector<engine::Ref<CurrencySO>>& LoadedList() {
    static std::vector<engine::Ref<CurrencySO>> list;
    return list;
}
}  // namespace

void CurrencySO::Reflect(engine::TypeBuilder<CurrencySO>& t) {
    t.Field("Sprite", &CurrencySO::Sprite)
        .Method("Init", &CurrencySO::Init)
        .Method("IncreaseAddBalance", &CurrencySO::IncreaseAddBalance);
}

const std::vector<engine::Ref<CurrencySO>>& CurrencySO::Loaded() {
    auto& list = LoadedList();
    std::erase_if(list, [](const engine::Ref<CurrencySO>& c) { return !c; });
    return list;
}

void CurrencySO::ResetAll() {
    for (const auto& c : Loaded()) {
        c->inited_ = false;
        c->Balance = 0;
        c->LastChange = 0;
    }
    LoadedList().clear();
}

void CurrencySO::Init() {
    if (inited_) return;
    // Set before Load raises its event, so a listener that calls Init again returns at once.
    inited_ = true;
    Load();
}

void CurrencySO::Load() {
    inited_ = true;
    auto& list = LoadedList();
    // Load can be called directly and more than once; the check keeps one entry per asset.
    if (std::none_of(list.begin(), list.end(), [this](const auto& c) { return c.Get() == this; }))
        list.emplace_back(this);
    Balance = SaveLoad::GetInt(SaveKey(), 0);
    LastChange = 0;
    onValueChange.SafeInvoke();
}

void CurrencySO::Save() {
    SaveLoad::SetInt(SaveKey(), Balance);
}

void CurrencySO::Add(int addAmount) {
    if (addAmount < 0) {
        engine::Log::Warning("Currency {}: cannot add a negative amount {}", name, addAmount);
        return;
    }
    Init();
    // Widened before adding, because an int sum past the limit would overflow: 2147483647 + 1
    // becomes 2147483648 here and is then cut back to 2147483647.
    const long long sum = static_cast<long long>(Balance) + addAmount;
    const int limit = std::numeric_limits<int>::max();
    Balance = sum > limit ? limit : static_cast<int>(sum);
    LastChange = addAmount;
    Save();
    engine::Log::Info("Currency {}: {:+} = {}", name, LastChange, Balance);
    onValueChange.SafeInvoke();
}

// Has no funds check, so the balance can go below zero; Purchase is the call that compares first.
void CurrencySO::Spend(int spendAmount) {
    if (spendAmount < 0) {
        engine::Log::Warning("Currency {}: cannot spend a negative amount {}", name, spendAmount);
        return;
    }
    Init();
    const long long rest = static_cast<long long>(Balance) - spendAmount;
    const int low = std::numeric_limits<int>::min();
    Balance = rest < low ? low : static_cast<int>(rest);
    // Negating is in range because negative amounts were turned away above.
    LastChange = -spendAmount;
    Save();
    engine::Log::Info("Currency {}: {:+} = {}", name, LastChange, Balance);
    onValueChange.SafeInvoke();
}

bool CurrencySO::IsSufficiantFunds(int price) {
    Init();
    return Balance >= price;
}

bool CurrencySO::Purchase(int price) {
    if (price < 0) {
        engine::Log::Warning("Currency {}: refused a negative price {}", name, price);
        return false;
    }
    Init();
    if (Balance < price) return false;
    Spend(price);
    return true;
}

void CurrencySO::IncreaseAddBalance(int reward) {
    if (reward >= 1) {
        Add(reward);
        return;
    }
    engine::Log::Info("Cannot ADD {}", reward);
}

ENGINE_REGISTER(CurrencySO)
