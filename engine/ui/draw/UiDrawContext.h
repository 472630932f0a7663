#pragma once
// What a graphic gets when it draws itself into the frame's draw list.
namespace engine {

class UiDrawList;
class TextShaper;
class GlyphAtlas;

struct UiDrawContext {
    UiDrawList& list;
    TextShaper& shaper;
    GlyphAtlas& atlas;
    float alpha = 1.0f;  // combined canvas group alpha
};

}  // namespace engine
