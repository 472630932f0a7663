#pragma once
// MoneyOfferSO: one card of the money shop. Each watched ad pays its rewards, up to MaxAds
// ads per process (the count is kept in memory only and starts again after a restart).
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
template <class S>
class RecordBuilder;
}

class CurrencySO;

class MoneyOfferSO : public engine::Asset {
    ENGINE_TYPE(MoneyOfferSO, engine::Asset)

    struct MoneyReward {
        engine::Ref<::CurrencySO> CurrencySO;
        int Amount = 0;
        // Pays the amount (a reward below 1 is refused, with its log, by the currency).
        void Claim() const;
        static void Reflect(engine::RecordBuilder<MoneyReward>& r);
    };
    struct OfferType {
        int MaxAds = 3;
        int AdsWatched = 0;
        float LastAdTime = 0.0f;  // game time marker; a card reset when time is below it
        static void Reflect(engine::RecordBuilder<OfferType>& r);
    };

    int Benefit = 0;  // the bonus number shown on the card; 0 hides it
    std::vector<MoneyReward> MoneyRewards;
    OfferType offerType;

    int AdsLeft() const { return offerType.MaxAds - offerType.AdsWatched; }
    // Pays every reward and counts the ad.
    void Claim();
};
