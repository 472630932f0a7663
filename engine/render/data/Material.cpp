/*
 * Stores a material's colours, numbers, vectors and textures in one property block keyed by shader
 * property id. The overloads that take a name resolve it to an id and then share the same storage,
 * and color, emissionColor and mainTexture are entries in that block under fixed ids. Changes made
 * through the methods raise version_; assigning a public field such as renderMode does not. The
 * list getters and setters at the end give the block a form with names for the reflected fields.
 */
#include "engine/render/data/Material.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/render/data/Shader.h"

namespace engine {
namespace {
// The name is resolved once, on the first call, and the id is reused afterwards. The two helpers
// below work the same way.
int ColorId() {
    static const int id = Shader::PropertyToID(ShaderProperty::kColor);
    return id;
}
int EmissionId() {
    static const int id = Shader::PropertyToID(ShaderProperty::kEmissionColor);
    return id;
}
int MainTexId() {
    static const int id = Shader::PropertyToID(ShaderProperty::kMainTex);
    return id;
}
}  // namespace

ENGINE_REGISTER(Material)

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("shader", &Material::shader);
    t.Field("renderMode", &Material::renderMode);
    t.Field("doubleSided", &Material::doubleSided);
    // These go through accessors rather than fields because their values live in the property
    // block, and the setters also raise version_.
    t.Property("color", &Material::color, &Material::SetColor);
    t.Property("emissionColor", &Material::emissionColor, &Material::SetEmissionColor);
    t.Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture);
    t.Field("mainTextureScale", &Material::mainTextureScale);
    t.Field("mainTextureOffset", &Material::mainTextureOffset);
    t.Property("keywords", &Material::keywordList, &Material::SetKeywordList);
    t.Property("floats", &Material::floatList, &Material::SetFloatList);
    t.Property("ints", &Material::intList, &Material::SetIntList);
    t.Property("colors", &Material::colorList, &Material::SetColorList);
}

void Material::NamedFloat::Reflect(RecordBuilder<NamedFloat>& b) {
    b.Field("name", &NamedFloat::name).Field("value", &NamedFloat::value);
}
void Material::NamedInt::Reflect(RecordBuilder<NamedInt>& b) {
    b.Field("name", &NamedInt::name).Field("value", &NamedInt::value);
}
void Material::NamedColor::Reflect(RecordBuilder<NamedColor>& b) {
    b.Field("name", &NamedColor::name).Field("value", &NamedColor::value);
}

Material::Material() = default;

Material::Material(std::string materialName, std::string shaderName)
    : shader(std::move(shaderName)) {
    name = std::move(materialName);
}

Color Material::color() const {
    return GetColor(ColorId());
}
void Material::SetColor(Color c) {
    SetColor(ColorId(), c);
}
Color Material::emissionColor() const {
    return GetColor(EmissionId());
}
void Material::SetEmissionColor(Color c) {
    SetColor(EmissionId(), c);
}
// An unset texture reads as an empty string.
std::string Material::mainTexture() const {
    std::string t;
    properties_.TryGetTexture(MainTexId(), t);
    return t;
}
void Material::SetMainTexture(std::string texture) {
    properties_.SetTexture(MainTexId(), std::move(texture));
    ++version_;
}

void Material::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
void Material::SetColor(int id, Color value) {
    properties_.SetColor(id, value);
    ++version_;
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
// Unset properties fall back to white for the main colour, black for emission and a default Color
// for the rest. The overload that takes a name and the two colour accessors end up here, so they
// share these defaults.
Color Material::GetColor(int id) const {
    Color c;
    if (properties_.TryGetColor(id, c)) return c;
    if (id == ColorId()) return Color::White();
    if (id == EmissionId()) return Color::Black();
    return Color();
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void Material::SetFloat(int id, float value) {
    properties_.SetFloat(id, value);
    ++version_;
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
// An unset float reads as 0, the same as a stored 0; HasProperty tells the two apart. GetInt
// behaves likewise.
float Material::GetFloat(int id) const {
    float f = 0.0f;
    properties_.TryGetFloat(id, f);
    return f;
}
void Material::SetInt(std::string_view name, int value) {
    SetInt(Shader::PropertyToID(name), value);
}
void Material::SetInt(int id, int value) {
    properties_.SetInt(id, value);
    ++version_;
}
int Material::GetInt(std::string_view name) const {
    return GetInt(Shader::PropertyToID(name));
}
int Material::GetInt(int id) const {
    int i = 0;
    properties_.TryGetInt(id, i);
    return i;
}
void Material::SetVector(std::string_view name, Vec4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void Material::SetVector(int id, Vec4 value) {
    properties_.SetVector(id, value);
    ++version_;
}
Vec4 Material::GetVector(int id) const {
    Vec4 v;
    properties_.TryGetVector(id, v);
    return v;
}
void Material::SetTexture(std::string_view name, std::string texture) {
    properties_.SetTexture(Shader::PropertyToID(name), std::move(texture));
    ++version_;
}
std::string Material::GetTexture(std::string_view name) const {
    std::string t;
    properties_.TryGetTexture(Shader::PropertyToID(name), t);
    return t;
}
bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}
// The main and emission colours count as present even when unset, since GetColor has a meaningful
// default for them. The main texture gets no such treatment and must have been stored.
bool Material::HasProperty(int id) const {
    return properties_.Has(id) || id == ColorId() || id == EmissionId();
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword in the list once, which DisableKeyword relies on when it erases a single
    // match. A repeated call also leaves version_ unchanged.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    ++version_;
}
void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++version_;
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// CopyPropertiesFrom carries only the property block and the keywords, so the public fields are
// copied one by one here, and a new field needs its own line. A material named "Wood" yields "Wood
// (Instance)", and cloning that one appends the suffix again.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(name + " (Instance)", shader);
    copy->renderMode = renderMode;
    copy->doubleSided = doubleSided;
    copy->mainTextureScale = mainTextureScale;
    copy->mainTextureOffset = mainTextureOffset;
    copy->CopyPropertiesFrom(*this);
    return copy;
}

// Replaces the block and keywords outright instead of merging them; shader, render mode and
// texture scale stay as they are. version_ is advanced rather than copied, so this material's own
// count still moves forward when the other's is lower or equal.
void Material::CopyPropertiesFrom(const Material& other) {
    properties_ = other.properties_;
    keywords_ = other.keywords_;
    ++version_;
}

void Material::SetKeywordList(std::vector<std::string> keywords) {
    keywords_.clear();
    // Going through EnableKeyword drops duplicates: "A", "A", "B" is stored as "A", "B".
    for (auto& k : keywords) EnableKeyword(k);
    // Needed for an empty list, where the clear above is the only change and EnableKeyword never
    // runs. The three-entry example raises version_ by 3 in total, twice in the loop and once
    // here.
    ++version_;
}

// Picks the float entries out of the mixed block and turns their ids back into names, the form
// SetFloatList accepts.
std::vector<Material::NamedFloat> Material::floatList() const {
    std::vector<NamedFloat> out;
    for (const auto& v : properties_.values())
        if (v.kind == PropertyKind::Float) out.push_back({Shader::IDToName(v.id), v.number});
    return out;
}
// Merges into the block: listed names are added or overwritten, and floats not listed keep their
// values. The int and colour setters follow the same rule.
void Material::SetFloatList(std::vector<NamedFloat> values) {
    for (const auto& v : values) SetFloat(v.name, v.value);
}
std::vector<Material::NamedInt> Material::intList() const {
    std::vector<NamedInt> out;
    for (const auto& v : properties_.values())
        if (v.kind == PropertyKind::Int) out.push_back({Shader::IDToName(v.id), v.integer});
    return out;
}
void Material::SetIntList(std::vector<NamedInt> values) {
    for (const auto& v : values) SetInt(v.name, v.value);
}
std::vector<Material::NamedColor> Material::colorList() const {
    std::vector<NamedColor> out;
    for (const auto& v : properties_.values()) {
        // The main and emission colours have reflected fields of their own, so listing them here
        // would save them twice.
        if (v.kind != PropertyKind::Color || v.id == ColorId() || v.id == EmissionId()) continue;
        out.push_back({Shader::IDToName(v.id), Color::FromVec4(v.vector)});
    }
    return out;
}
// Entries are matched by name, so one that names the main colour property changes what color()
// returns.
void Material::SetColorList(std::vector<NamedColor> values) {
    for (const auto& v : values) SetColor(v.name, v.value);
}

}  // namespace engine
