/*
 * Sets up a model's renderers and materials, then animates texture offsets. Awake draws the scale
 * that Init applies. Init collects the renderers that the later calls work on, picks a queue for
 * each material by its name, and lets every scroll and flip-book look up its material. FrameUpdate
 * writes offsets straight into those cached materials, so no names are searched per step. Until
 * Init has run the renderer list is empty, and the calls for visibility and colour change nothing.
 */
#include "game/effects/runtime/RenderInfo.h"

#include "base/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Helper.h"

namespace tw {
namespace {

constexpr std::string_view kPartBreak = "__";
constexpr std::string_view kInstanceSuffix = " (Instance)";
constexpr std::string_view kTransparentFlag = "A";
constexpr std::string_view kMeshRootMark = "MeshRoot_";

// Erases every occurrence, since the suffix can be there more than once: "Skin (Instance)
// (Instance)" becomes "Skin".
std::string WithoutInstance(std::string name) {
    for (size_t at; (at = name.find(kInstanceSuffix)) != std::string::npos;) name.erase(at, kInstanceSuffix.size());
    return name;
}

/// Keeps an offset within -1 to 1 by one correction a step.
float Wrapped(float value) {
    if (value > 1) return value - 1;
    if (value < -1) return value + 1;
    return value;
}

}  // namespace

/// The material of a name "object:material".
std::shared_ptr<Material> RenderInfo::FindNamed(const std::vector<Ref<Renderer>>& renderers, const std::string& name) {
    // Splits at the first colon: "Body:Skin" looks for "Skin" on objects named "Body" only, while
    // a plain "Skin" matches on any object.
    const size_t colon = name.find(':');
    if (colon == std::string::npos) return SearchMaterial(renderers, {}, name);
    return SearchMaterial(renderers, name.substr(0, colon), name.substr(colon + 1));
}

DEFINE_COMPONENT(RenderInfo) {
    SETTINGS(m_OffsetY, m_Scale, m_ScaleRange, m_ScrollInfo, m_TexAnimInfo, m_AlbedOrder, m_TransparentOrder,
             m_MeshRootTransform);
}
DEFINE_COMPONENT(RenderInfoCardEnpower) {
    HANDLERS(Initialize);
}
DEFINE_COMPONENT(RenderInfoGacha) {
    HANDLERS(Initialize);
}

void RenderInfo::Awake() {
    m_AvalableScale = m_Scale + Helper::GetFRandom(-m_ScaleRange, m_ScaleRange);
}

// "hero__body__A_x (Instance)" gives "hero", "body" and "A_x". The suffix has to go before the
// flags are split, or the last flag would carry it and match nothing.
std::optional<std::array<std::string, 3>> RenderInfo::ParseName(const std::string& name) {
    const size_t first = name.find(kPartBreak);
    if (first == std::string::npos) return std::nullopt;
    const std::string rest = WithoutInstance(name.substr(first + kPartBreak.size()));
    const size_t second = rest.find(kPartBreak);
    // With no second break, or one directly after the first, the whole rest is the second part and
    // the flags stay empty: "hero____A" gives "hero", "__A" and "".
    if (second == std::string::npos || second == 0) return std::array{name.substr(0, first), rest, std::string()};
    return std::array{name.substr(0, first), rest.substr(0, second), rest.substr(second + kPartBreak.size())};
}

std::shared_ptr<Material> RenderInfo::SearchMaterial(const std::vector<Ref<Renderer>>& renderers,
                                                     const std::string& objectName, const std::string& materialName) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer || (!objectName.empty() && renderer->Object()->Name() != objectName)) continue;
        const auto& material = renderer->SharedMaterial();
        if (material->name == materialName || WithoutInstance(material->name) == materialName) return material;
    }
    return nullptr;
}

void RenderInfo::Init() {
    m_rdArray = Object()->GetComponentsInChildren<Renderer>();
    for (const Ref<Renderer>& renderer : m_rdArray) {
        Material& own = renderer->OwnMaterial();
        const auto parts = ParseName(own.name);
        if (!parts) continue;
        const auto flags = Text::Split((*parts)[2], "_");
        // Flags count as whole tokens: "A_x" is transparent, "Alpha" is not. A name without "__"
        // never gets here, and its material keeps the queue it had.
        const bool transparent = std::ranges::find(flags, kTransparentFlag) != flags.end();
        own.queue = transparent ? m_TransparentOrder : m_AlbedOrder;
    }
    for (ScrollInfo& scroll : m_ScrollInfo) scroll.SetupMaterialCache(m_rdArray);
    for (TexAnimInfo& book : m_TexAnimInfo) book.SetupMaterialCache(m_rdArray);
    m_isSetUp = true;

    Ref<SceneObject> root = m_MeshRootTransform;
    for (const Ref<SceneObject>& node : Object()->GetChildrenRecursive()) {
        // The first active direct child with the mark replaces the root from the settings, which
        // otherwise stays in use. Deeper nodes are listed too, hence the test of the parent.
        if (node->IsActiveInTree() && node->Parent() == Object() &&
            node->Name().find(kMeshRootMark) != std::string::npos) {
            root = node;
            break;
        }
    }
    if (!root) return;
    m_MeshRootTransform = root;
    root->SetLocalScale(root->LocalScale() * m_AvalableScale);
    root->SetPosition(root->Position() + Vector3(0, m_OffsetY, 0));
}

void RenderInfo::FrameUpdate() {
    // Scrolls add to the offset and flip-books overwrite it, so a material that both name shows
    // the flip-book's offset.
    for (ScrollInfo& scroll : m_ScrollInfo) scroll.Step();
    for (TexAnimInfo& book : m_TexAnimInfo) book.Step();
}

void RenderInfo::EnableRender(bool bEnable) {
    for (const Ref<Renderer>& renderer : m_rdArray) {
        if (renderer) renderer->SetEnabled(bEnable);
    }
}

void RenderInfo::SetRenderColor(const Color& col) {
    for (const Ref<Renderer>& renderer : m_rdArray) {
        if (renderer) renderer->SharedMaterial()->color = col;
    }
}

void RenderInfo::ScrollInfo::SetupMaterialCache(const std::vector<Ref<Renderer>>& renderers) {
    m_Mat = FindNamed(renderers, m_MatName);
}

void RenderInfo::ScrollInfo::SetTextureOffset(const Vector2& offset) {
    if (m_Mat) m_Mat->offset = offset;
}

void RenderInfo::ScrollInfo::Step() {
    if (!m_Mat) return;
    m_Mat->offset = {Wrapped(m_Mat->offset.x + m_SpeedU), Wrapped(m_Mat->offset.y + m_SpeedV)};
}

void RenderInfo::TexAnimInfo::SetupMaterialCache(const std::vector<Ref<Renderer>>& renderers) {
    m_Mat = nullptr;
    if (m_ElementArray.empty()) return;
    m_Mat = FindNamed(renderers, m_MatName);
    m_ElemIndex = 0;
    m_bActive = true;
}

void RenderInfo::TexAnimInfo::Step() {
    if (!m_Mat || !m_bActive || m_ElementArray.empty()) return;
    const TexAnimElement& shown = m_ElementArray[m_ElemIndex];
    // Shows the element before moving on, so that the first step after setup shows element 0.
    // Three elements play as 0, 1, 2, 0.
    m_Mat->offset = {shown.m_OffsetU, shown.m_OffsetV};
    m_ElemIndex = (m_ElemIndex + 1) % static_cast<int>(m_ElementArray.size());
}

}  // namespace tw
