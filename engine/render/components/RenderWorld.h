#pragma once
// The render components that are currently active and enabled, in the order they were
// enabled. Components add themselves in OnEnable and leave in OnDisable; RenderModule and
// Camera::allCameras read the lists.
#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class Occluder;
class ParticleSystem;
class PostProcessVolume;
class Renderer;
class TrailRenderer;

class RenderWorld {
public:
    static std::vector<Camera*>& cameras();
    static std::vector<Renderer*>& renderers();
    static std::vector<Light*>& lights();
    static std::vector<ParticleSystem*>& particleSystems();
    static std::vector<TrailRenderer*>& trails();
    static std::vector<PostProcessVolume*>& volumes();
    static std::vector<Occluder*>& occluders();

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace engine
