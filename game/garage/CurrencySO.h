#pragma once
// CurrencySO: one in-game currency. The balance lives in the asset for the whole process; it
// is loaded from the stored settings ("Currency" + the asset's name) the first time the
// asset is used and written back after every change. Each currency asset loads on its own.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class CurrencySO : public engine::Asset {
    ENGINE_TYPE(CurrencySO, engine::Asset)

    int Balance = 0;
    // Signed amount of the last change; 0 after a load.
    int LastChange = 0;
    // Sprite name of the currency's icon.
    std::string Sprite;
    engine::Action<> onValueChange;

    // Loads the balance on the first call for this asset; later calls do nothing.
    void Init();
    void Load();
    void Save();
    // A change before the first Init loads first. Add saturates at the largest balance; a
    // negative amount is refused (logged) and changes nothing.
    void Add(int addAmount);
    void Spend(int spendAmount);
    bool IsSufficiantFunds(int price);
    // Spends `price` when the balance covers it; a negative price is refused.
    bool Purchase(int price);
    // The entry point for rewards: refuses a reward below 1 ("Cannot ADD " + the value).
    void IncreaseAddBalance(int reward);

    bool IsInited() const { return inited_; }
    std::string SaveKey() const { return "Currency" + name; }

    // Every currency asset loaded in this process (destroyed ones read null).
    static const std::vector<engine::Ref<CurrencySO>>& Loaded();
    // Forgets every loaded balance, so the next use loads again (tests).
    static void ResetAll();

private:
    bool inited_ = false;
};
