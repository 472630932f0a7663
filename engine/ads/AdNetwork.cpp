/*
 * Relays a network's answers to the game's callbacks and owns the one network the process uses.
 * Each notifier tests its std::function first, because calling an empty one throws, so a listener
 * may set just the callbacks it needs. Configure builds a network by name and passes it to Use,
 * while Network hands out the one held.
 */
#include "engine/ads/AdNetwork.h"

#include "engine/ads/HouseAdNetwork.h"
#include "engine/ads/ScriptedAdNetwork.h"

namespace engine::ads {
namespace {
std::unique_ptr<AdNetwork>& Current() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}
}  // namespace

void AdNetwork::Inited() const {
    if (callbacks_.inited) callbacks_.inited();
}
void AdNetwork::InitFailed(const std::string& error) const {
    if (callbacks_.initFailed) callbacks_.initFailed(error);
}
void AdNetwork::Loaded(AdFormat f) const {
    if (callbacks_.loaded) callbacks_.loaded(f);
}
void AdNetwork::Failed(AdFormat f, const std::string& error) const {
    if (callbacks_.failed) callbacks_.failed(f, error);
}
void AdNetwork::Shown(AdFormat f) const {
    if (callbacks_.shown) callbacks_.shown(f);
}
void AdNetwork::Closed(AdFormat f) const {
    if (callbacks_.closed) callbacks_.closed(f);
}
void AdNetwork::Reward() const {
    if (callbacks_.reward) callbacks_.reward();
}

AdNetwork& Ads::Network() {
    // A reference to the held pointer itself, so the default made below is kept for later calls.
    auto& n = Current();
    if (!n) n = std::make_unique<ScriptedAdNetwork>(ScriptedAdNetwork::Mode::NoFill);
    return *n;
}

void Ads::Use(std::unique_ptr<AdNetwork> network) {
    // Destroys the previous network with its callbacks and pending requests: references from
    // Network() end here, and the new network needs SetCallbacks again.
    Current() = std::move(network);
}

std::unique_ptr<AdNetwork> Ads::Create(std::string_view name) {
    using Mode = ScriptedAdNetwork::Mode;
    if (name == "house") return std::make_unique<HouseAdNetwork>();
    if (name == "fill") return std::make_unique<ScriptedAdNetwork>(Mode::Fill);
    if (name == "nofill") return std::make_unique<ScriptedAdNetwork>(Mode::NoFill);
    if (name == "slow") return std::make_unique<ScriptedAdNetwork>(Mode::Slow);
    return nullptr;
}

bool Ads::Configure(std::string_view name, std::string& error) {
    auto network = Create(name);
    // An unknown name leaves the network in use untouched.
    if (!network) {
        error = "--ads is house, fill, nofill or slow";
        return false;
    }
    Use(std::move(network));
    return true;
}

void Ads::Reset() {
    Current().reset();
}

}  // namespace engine::ads
