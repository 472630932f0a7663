/*
 * Registers the report-counting test component, whose reflection lists no fields.
 */
#include "PhysicsTestUtil.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collision.h"

void phystest::ReportCounter::Reflect(engine::TypeBuilder<phystest::ReportCounter>&) {}
ENGINE_REGISTER(phystest::ReportCounter)
