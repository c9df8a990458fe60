#include "game/cards/UnitEditIconGearListButtonController.h"

#include <array>

#include "game/gear/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "game/master/GearParam.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr float kGreyed = 0.5f;
constexpr std::array<const char*, 4> kRankLetters{"C", "B", "A", "S"};
/// Bronze, silver, gold and vermilion, from rank C to S.
constexpr std::array<Color, 4> kRankColours{{
    {0.62f, 0.42f, 0.26f, 1},
    {0.62f, 0.66f, 0.70f, 1},
    {0.86f, 0.70f, 0.30f, 1},
    {0.84f, 0.30f, 0.20f, 1},
}};

}  // namespace

DEFINE_COMPONENT(UnitEditIconGearListButtonController) {
    BINDS(m_LabelName, m_LabelLevel, m_ObjContent);
    SETTINGS(m_SpriteIcon, m_SpriteFrame, m_SpriteRank, m_LabelRank, m_ObjState, m_LabelState);
}

void UnitEditIconGearListButtonController::UpdateData(const GearPtr& gear) {
    const GearParam::Ptr row = GearParam::Get(gear);
    m_data = row ? gear : nullptr;
    m_ObjContent->SetActive(row != nullptr);
    if (m_LabelState && !row) StateObject()->SetActive(false);
    if (!row) return;
    if (m_SpriteIcon) {
        // The page first, so that the name is looked for on it.
        m_SpriteIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(gear));
        m_SpriteIcon->SetSpriteName(GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
        m_SpriteIcon->SetColor(Color::White());
    }
    if (m_SpriteFrame) {
        m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
        m_SpriteFrame->SetColor(Color::White());
    }
    ShowRank(row->m_Rank);
    m_LabelName->SetPlainText(row->m_Name);
    m_LabelLevel->SetPlainText("Lv." + std::to_string(gear->level));
}

void UnitEditIconGearListButtonController::ShowRank(int rank) {
    if (!m_SpriteRank || !m_LabelRank) return;
    rank = std::clamp(rank, 0, static_cast<int>(kRankLetters.size()) - 1);
    m_SpriteRank->SetColor(kRankColours[rank]);
    m_LabelRank->SetPlainText(kRankLetters[rank]);
}

void UnitEditIconGearListButtonController::SetMarks(const UnitEditGearListSort::Marks& marks) {
    m_bActive = marks.active;
    const float strength = marks.active ? 1 : kGreyed;
    const Color shade(strength, strength, strength, 1);
    for (const Ref<Sprite>& sprite : {m_SpriteIcon, m_SpriteFrame, m_SpriteRank}) {
        if (sprite) sprite->SetColor(sprite->GetColor() * shade);
    }
    m_LabelName->SetAlpha(marks.active ? 1 : 0.6f);
    if (!m_LabelState) return;
    m_LabelState->SetPlainText(marks.stateText);
    StateObject()->SetActive(m_data && marks.showText && !marks.stateText.empty());
}

Ref<SceneObject> UnitEditIconGearListButtonController::StateObject() const {
    return m_ObjState ? m_ObjState : m_LabelState->Object();
}

}  // namespace tw
