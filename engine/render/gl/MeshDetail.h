#pragma once
// How coarse a mesh may be drawn for a camera: the geometric error (in the mesh's own units)
// that stays under a given number of pixels on screen at the renderer's distance.
namespace engine {

struct CameraFrame;
struct ViewRenderer;

// 0 (full detail) when the frame's options leave simplified meshes out.
float DetailTolerance(const CameraFrame& frame, const ViewRenderer& r, float pixels);

}  // namespace engine
