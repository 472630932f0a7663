/*
 * Pays out an offer of the money shop: each reward adds its amount to the balance of its own
 * currency, and then the watched ad is counted, which lowers AdsLeft by one.
 */
#include "game/garage/MoneyOfferSO.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/garage/CurrencySO.h"

void MoneyOfferSO::MoneyReward::Reflect(engine::RecordBuilder<MoneyReward>& r) {
    r.Field("CurrencySO", &MoneyReward::CurrencySO).Field("Amount", &MoneyReward::Amount);
}

void MoneyOfferSO::OfferType::Reflect(engine::RecordBuilder<OfferType>& r) {
    r.Field("MaxAds", &OfferType::MaxAds)
        .Field("AdsWatched", &OfferType::AdsWatched)
        .Field("LastAdTime", &OfferType::LastAdTime);
}

void MoneyOfferSO::Reflect(engine::TypeBuilder<MoneyOfferSO>& t) {
    t.Field("Benefit", &MoneyOfferSO::Benefit)
        .Field("MoneyRewards", &MoneyOfferSO::MoneyRewards)
        .Field("offerType", &MoneyOfferSO::offerType);
}

void MoneyOfferSO::MoneyReward::Claim() const {
    // A reward without a currency is logged and skipped, but the other rewards are still paid and
    // the ad still counts: with MaxAds 3 and AdsWatched 0, AdsLeft goes from 3 to 2.
    if (!CurrencySO) {
        engine::Log::Warning("MoneyReward: no currency for an amount of {}", Amount);
        return;
    }
    CurrencySO->IncreaseAddBalance(Amount);
}

void MoneyOfferSO::Claim() {
    for (const auto& reward : MoneyRewards) reward.Claim();
    ++offerType.AdsWatched;
}

ENGINE_REGISTER(MoneyOfferSO)
