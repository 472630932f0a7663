#pragma once
// AdsModule: runs the process's ad network once a frame, in real time (ads run on while the
// game's time is stopped under them).
#include "engine/core/EngineModule.h"

namespace engine::ads {

class AdsModule final : public EngineModule {
public:
    const char* Name() const override { return "ads"; }
    void LateFrame() override;
};

}  // namespace engine::ads
