#pragma once
// The enabled sources and listeners, in the order they were enabled; kept by the
// components themselves (OnEnable / OnDisable) and read by the AudioModule.
#include <algorithm>
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;

namespace audio_registry {

std::vector<AudioSource*>& Sources();
std::vector<AudioListener*>& Listeners();

template <class T>
void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace audio_registry
}  // namespace engine
