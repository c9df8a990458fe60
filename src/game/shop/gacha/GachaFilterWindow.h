#pragma once

#include <string>
#include <vector>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

/// The window in which the player picks the job whose commanders the rates list shows. It lights and remembers the
/// choice and tells whether the player decided or closed; the rates screen applies it.
class GachaFilterWindow : public CommonWindowController {
    COMPONENT(GachaFilterWindow, CommonWindowController);

public:
    enum class eAnswer { eNone = 0, eDecide = 1, eClose = 2 };
    enum class eFilterType { eAll = 0, eLancer, eArcher, eCavalry, eArtillery, eNinja, eGunCavalry };

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    void setFilterType(eFilterType type);
    eFilterType GetFilterType() const { return m_FilterType; }
    /// Reads once.
    eAnswer GetAnswor() {
        const eAnswer answer = m_Answor;
        m_Answor = eAnswer::eNone;
        return answer;
    }
    /// The caption of a filter's button; empty for one that the window lacks.
    std::string GetSelectedFilterButtonName(eFilterType type) const;
    void OnClickButton(Ref<SceneObject> button);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    eAnswer m_Answor = eAnswer::eNone;
    eFilterType m_FilterType = eFilterType::eAll;
    std::vector<Ref<Sprite>> m_SpriteButtonArray;
    std::vector<Ref<Label>> m_LabelButtonArray;
};

}  // namespace tw
