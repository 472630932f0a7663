#pragma once
// Action<Args...>: a list of callbacks raised together. Raising an empty list does nothing;
// callbacks may add or remove callbacks while it is raised (changes apply to the next raise).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Action {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove. `owner` lets one object drop all its callbacks at once.
    int Add(Callback fn, const void* owner = nullptr) {
        int id = nextId_++;
        slots_.push_back({id, owner, std::move(fn)});
        return id;
    }
    int operator+=(Callback fn) { return Add(std::move(fn)); }
    void Remove(int id) {
        std::erase_if(slots_, [id](const Slot& s) { return s.id == id; });
    }
    void RemoveOwner(const void* owner) {
        std::erase_if(slots_, [owner](const Slot& s) { return s.owner == owner; });
    }
    void Clear() { slots_.clear(); }
    bool empty() const { return slots_.empty(); }
    int size() const { return static_cast<int>(slots_.size()); }

    void Invoke(Args... args) const {
        if (slots_.empty()) return;
        auto copy = slots_;
        for (auto& s : copy)
            if (s.fn) s.fn(args...);
    }
    void SafeInvoke(Args... args) const { Invoke(args...); }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot {
        int id;
        const void* owner;
        Callback fn;
    };
    std::vector<Slot> slots_;
    int nextId_ = 1;
};

}  // namespace engine
