#pragma once
// Components that size or place their children (lists, grids) implement this; the layout
// pass calls Arrange on an element before placing it and its children.
namespace engine {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void Arrange() = 0;
};

}  // namespace engine
