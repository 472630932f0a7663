/*
 * Tells the reflection system which members of the core test components can be reached by name,
 * then registers the three types. Recorder's lifecycle steps all append to the one list behind
 * Journal, so their relative order can be read back from it.
 */
#include "test_components.h"

#include "engine/core/Reflect.h"

namespace coretest {

// Built on the first call and kept for the life of the process, so entries pile up until a caller
// clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

void Recorder::Reflect(engine::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
}
void EarlyRecorder::Reflect(engine::TypeBuilder<EarlyRecorder>& t) {
    t.ExecutionOrder(-100);
}

// otherAtAwake and pokes are left out on purpose of this list: they hold what a running instance
// observed.
void Partner::Reflect(engine::TypeBuilder<Partner>& t) {
    t.Field("speed", &Partner::speed)
        .Field("count", &Partner::count)
        .Field("flag", &Partner::flag)
        .Field("title", &Partner::title)
        .Field("offset", &Partner::offset)
        .Field("turn", &Partner::turn)
        .Field("tint", &Partner::tint)
        .Field("mood", &Partner::mood)
        .Field("mask", &Partner::mask)
        .Field("weights", &Partner::weights)
        .Field("torque", &Partner::torque)
        .Field("other", &Partner::other)
        .Field("target", &Partner::target)
        .Field("anchor", &Partner::anchor)
        .Field("onPoke", &Partner::onPoke)
        .Method("Poke", &Partner::Poke)
        .Method("Add", &Partner::Add);
}

}  // namespace coretest

ENGINE_REGISTER(coretest::Recorder)
ENGINE_REGISTER(coretest::EarlyRecorder)
ENGINE_REGISTER(coretest::Partner)
