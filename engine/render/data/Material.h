#pragma once
// Material: which shader draws a surface and with what values. A data asset
// (content/assets/<name>.json, {"type": "Material", ...}) or made in code.
//
// The main colour, emission colour and main texture are ordinary named properties ("_Color",
// "_EmissionColor", "_MainTex"), so color() and GetColor("_Color") are the same value, and a
// property block that sets "_EmissionColor" overrides emissionColor() for one renderer.
// A property that was never set reads as its default: white for "_Color", black for
// "_EmissionColor", zero for anything else.
//
// Content fields: shader, renderMode ("Opaque", "Cutout", "Transparent", "Additive"),
// doubleSided, color, emissionColor, mainTexture, mainTextureScale, mainTextureOffset,
// keywords ["_EMISSION", ...], floats / ints / colors: [{"name": "_Glossiness", "value": 0.5}].
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"
#include "engine/render/data/PropertyTable.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

template <class S>
class RecordBuilder;

class Material final : public Asset {
    ENGINE_TYPE(Material, Asset)

    Material();
    explicit Material(std::string materialName, std::string shaderName = "Standard");

    // Shader program name the GL backend maps to its programs ("Standard", "Unlit",
    // "Glass", "Particles", ...); unknown names fall back to its standard shader.
    std::string shader = "Standard";
    RenderMode renderMode = RenderMode::Opaque;
    bool doubleSided = false;
    Vec2 mainTextureScale = Vec2::One();
    Vec2 mainTextureOffset = Vec2::Zero();

    Color color() const;
    void SetColor(Color c);
    Color emissionColor() const;
    void SetEmissionColor(Color c);
    std::string mainTexture() const;
    void SetMainTexture(std::string texture);

    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value);
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value);
    void SetInt(int id, int value);
    int GetInt(std::string_view name) const;
    int GetInt(int id) const;
    void SetVector(std::string_view name, Vec4 value);
    void SetVector(int id, Vec4 value);
    Vec4 GetVector(int id) const;
    void SetTexture(std::string_view name, std::string texture);
    std::string GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    const PropertyTable& properties() const { return properties_; }
    // Increases with every property or keyword change (not with the plain fields above).
    uint64_t version() const { return version_; }

    // A separate copy with every field, property and keyword; named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    void CopyPropertiesFrom(const Material& other);

    // --- designer-field plumbing (content files) ---
    struct NamedFloat {
        std::string name;
        float value = 0.0f;
        static void Reflect(RecordBuilder<NamedFloat>& b);
    };
    struct NamedInt {
        std::string name;
        int value = 0;
        static void Reflect(RecordBuilder<NamedInt>& b);
    };
    struct NamedColor {
        std::string name;
        Color value;
        static void Reflect(RecordBuilder<NamedColor>& b);
    };
    std::vector<std::string> keywordList() const { return keywords_; }
    void SetKeywordList(std::vector<std::string> keywords);
    std::vector<NamedFloat> floatList() const;
    void SetFloatList(std::vector<NamedFloat> values);
    std::vector<NamedInt> intList() const;
    void SetIntList(std::vector<NamedInt> values);
    std::vector<NamedColor> colorList() const;
    void SetColorList(std::vector<NamedColor> values);

private:
    PropertyTable properties_;
    std::vector<std::string> keywords_;
    uint64_t version_ = 1;
};

}  // namespace engine
