#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace tw {

class FontFace;
struct Material;

/// The shared materials of "CommonSet", which it puts in their render queues when it starts.
class CommonManage : public Component {
    COMPONENT(CommonManage, Component);

public:
    // clang-format off
    enum class eMaterialNum {
        FontLow, FontMid, FontHig, FontFrt, ComnLow, ComnHig, TileLow, TileHig, CastLow, CastHig,
        BatlLow, BatlHig, GeBsLow, GeBsHig, GeEf, GeFsLow, GeFsHig, FadeFrt, Max
    };
    // clang-format on

    static inline Ref<CommonManage> Instance;

    /// Null for an index that the scene left empty.
    std::shared_ptr<Material> GetMaterial(eMaterialNum index) const;

protected:
    void Awake() override;
    /// A list of another length still gets the queues of the entries that it has.
    void Start() override;

private:
    std::vector<std::shared_ptr<Material>> m_MaterialRenderList;
    /// Nothing reads it.
    std::string debugFont;
};

}  // namespace tw
