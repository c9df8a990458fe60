/*
 * Shows one building in its possible directions and records the direction picked. SetupData works
 * back from the building's id to that of direction 0, then looks up a row per button;
 * OnClickButton turns the pressed object back into its index. The array order is therefore the
 * direction order in both. The direction is not reset on opening or closing, so it counts only
 * while the answer is ePushed.
 */
#include "game/castle/ui/BuildDirectionSelectWindow.h"

#include "game/castle/BuildingObject.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BuildDirectionSelectWindow) {
    BINDS(m_ButtonArray, m_SpriteBuildingArray, m_SpriteShadowArray);
    HANDLERS(OnClickButton, OnClickCloseButton);
}

namespace {

/// Buildings of one kind differ by this much in id for each direction.
constexpr int kDirectionStep = 1000;

}  // namespace

void BuildDirectionSelectWindow::SetupData(const Ref<BuildingObject>& bo) {
    if (!bo) return;
    // Id 3012 in state 3 gives base 12, so button 0 looks up 12 and button 2 looks up 2012.
    const int base = bo->GetID() - static_cast<int>(bo->GetChipState()) * kDirectionStep;
    for (size_t i = 0; i < m_ButtonArray.size(); ++i) {
        const auto row = BuildingParam::Get(base + kDirectionStep * static_cast<int>(i));
        // A kind with fewer directions than buttons leaves the rest out.
        if (m_ButtonArray[i]) m_ButtonArray[i]->SetActive(row != nullptr);
        if (!row) continue;
        const auto atlas = BuildingAtlasLoader::GetInstance().GetAtlas(*row, BuildingAtlasLoader::Usage::eUI);
        for (const auto* pictures : {&m_SpriteBuildingArray, &m_SpriteShadowArray}) {
            // The picture arrays may be shorter than the button array or hold empty slots.
            if (i >= pictures->size() || !(*pictures)[i]) continue;
            (*pictures)[i]->SetAtlas(atlas);
            (*pictures)[i]->SetSpriteName(row->m_BuildingTextureID);
        }
    }
}

void BuildDirectionSelectWindow::OnClickButton(Ref<SceneObject> go) {
    for (size_t i = 0; i < m_ButtonArray.size(); ++i) {
        // An object that matches no button leaves the answer as it was.
        if (m_ButtonArray[i] && m_ButtonArray[i] == go) {
            m_AnswerChipState = static_cast<eConnectChipItem>(i);
            m_AnswerState = eAnswerState::ePushed;
            return;
        }
    }
}

void BuildDirectionSelectWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeOpen();
}

void BuildDirectionSelectWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeClose();
}

}  // namespace tw
