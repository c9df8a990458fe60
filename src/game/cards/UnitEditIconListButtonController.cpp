#include "game/cards/UnitEditIconListButtonController.h"

#include <array>
#include <cmath>

#include "engine/Time.h"

#include "base/Lists.h"
#include "game/cards/UnitUtil.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/GlobalData.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr float kGreyed = 0.5f;
/// Above SSR a commander wears the gold job mark.
constexpr int kHighRarity = 5;

/// The strip under the portrait, from N to UR; rarities beyond take the last.
constexpr std::array<Color, 7> kRarityColours{{
    {0.55f, 0.53f, 0.50f, 1},
    {0.36f, 0.60f, 0.40f, 1},
    {0.30f, 0.48f, 0.80f, 1},
    {0.55f, 0.36f, 0.78f, 1},
    {0.85f, 0.68f, 0.28f, 1},
    {0.88f, 0.34f, 0.22f, 1},
    {0.98f, 0.86f, 0.46f, 1},
}};

}  // namespace

DEFINE_COMPONENT(UnitEditIconListButtonController) {
    BINDS(m_SpriteChara, m_SpriteRarity, m_LabelLevel, m_LabelName);
    SETTINGS(m_ObjState, m_LabelState, m_SpriteJobType, m_SpriteSPIcon);
}

void UnitEditIconListButtonController::UpdateData(const CardPtr& card) {
    m_data = card;
    const CardParam::Ptr row = card ? card->Param() : nullptr;
    if (!row) {
        SetEmpty(true);
        return;
    }
    SetEmpty(false);
    const SmallIconLoader& icons = SmallIconLoader::GetInstance();
    m_SpriteChara->SetAtlas(icons.GetIcon(card->cardID));
    m_SpriteChara->SetSpriteName(SmallIconLoader::GetSpriteName(card->cardID));
    const int rarity = std::clamp(row->m_Rarity, 0, static_cast<int>(kRarityColours.size()) - 1);
    m_SpriteRarity->SetColor(kRarityColours[rarity]);
    m_LabelLevel->SetPlainText("Lv." + std::to_string(card->lv));
    m_LabelName->SetPlainText(row->m_Name);
    if (m_SpriteJobType) {
        const bool high = card->arousal == 1 || card->GetRarity() > kHighRarity;
        const std::string job = UnitUtil::JobIconName(static_cast<int>(row->m_JobType), high);
        m_SpriteJobType->Object()->SetActive(!job.empty());
        m_SpriteJobType->SetSpriteName(job);
    }
    if (m_SpriteSPIcon) {
        m_SpriteSPIcon->Object()->SetActive(Contains(GlobalData::GetInstance().m_SPBushoList, card->cardID));
    }
    Paint(m_bActive ? 1 : kGreyed);
}

bool UnitEditIconListButtonController::IsSpecialMarkShown() const {
    return m_SpriteSPIcon && m_SpriteSPIcon->Object()->IsActive();
}

void UnitEditIconListButtonController::SetEmpty(bool empty) {
    m_bEmpty = empty;
    if (empty) m_data = nullptr;
    for (const Ref<Component>& part : {Ref<Component>(m_SpriteChara), Ref<Component>(m_SpriteRarity),
                                       Ref<Component>(m_LabelLevel), Ref<Component>(m_LabelName)}) {
        part->Object()->SetActive(!empty);
    }
    if (empty && m_LabelState) StateObject()->SetActive(false);
    if (empty && m_SpriteJobType) m_SpriteJobType->Object()->SetActive(false);
    if (empty && m_SpriteSPIcon) m_SpriteSPIcon->Object()->SetActive(false);
}

void UnitEditIconListButtonController::SetActiveDisp(bool active, const std::string& stateText) {
    m_bActive = active;
    Paint(active ? 1 : kGreyed);
    if (!m_LabelState) return;
    m_LabelState->SetPlainText(stateText);
    StateObject()->SetActive(!stateText.empty() && !m_bEmpty);
}

void UnitEditIconListButtonController::SetJobIconTween(bool blink) {
    m_bBlink = blink;
    if (!blink && m_SpriteJobType) m_SpriteJobType->SetColor(Color(1));
}

void UnitEditIconListButtonController::Update() {
    if (!m_bBlink || !m_SpriteJobType) return;
    // A slow pulse between full and a third, once a second.
    const float strength = UnitUtil::BlinkStrength(Time::UnscaledNow());
    m_SpriteJobType->SetColor({strength, strength, strength, 1});
}

void UnitEditIconListButtonController::Paint(float strength) {
    const Color shade{strength, strength, strength, 1};
    m_SpriteChara->SetColor(shade);
}

Ref<SceneObject> UnitEditIconListButtonController::StateObject() const {
    return m_ObjState ? m_ObjState : m_LabelState->Object();
}

}  // namespace tw
