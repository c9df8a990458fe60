#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/core/assets/AssetTicket.h"
#include "game/master/ABVersionParam.h"
#include "game/master/GearParam.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class GearExtraAbilityDispController;
class Label;
class Sprite;

/// The one window of the game that shows a piece of gear in full: its picture in the frame of its rank, its name,
/// texts and bonuses, its level, the jobs that may wear it and its extra abilities. It changes nothing. A screen fills
/// it with UpdateData, opens it, and while it is open reads GetAnswer each frame: on eBack it closes it, otherwise it
/// calls Disp, which puts the picture up once it has arrived.
class GearWindow : public CommonWindowController {
    COMPONENT(GearWindow, CommonWindowController);

public:
    /// Nothing in the window answers eDetail; some screens test for it all the same.
    enum class eAnswer { eNone, eDetail, eBack };

    static constexpr Vector2 SPRITE_SIZE{256, 256};
    static constexpr Color SPRITE_COLOR_ENABLED{1, 1, 1, 1};
    static constexpr Color SPRITE_COLOR_DISABLED = Color::FromBytes(124, 104, 72);
    static constexpr int kGeneralIconLow = 3110;
    static constexpr int kJobNum = 6;

    static inline Ref<GearWindow> Instance;

    /// Fills every part from a gear and starts loading its picture; it does not open the window. A gear that the
    /// tables lack shows empty texts, unlit job marks and no picture.
    void UpdateData(const GearPtr& data);
    /// Fills the window with the gear as a squad carries it into battle, its kind, level and extra abilities, and
    /// opens it.
    void OpenCarried(int gearId, int level, const ExtraAbilities& abilities);
    /// Puts the picture up once its atlas has arrived; otherwise nothing.
    void Disp();
    /// The answer, cleared by reading.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// Shows the picture from a copy of an atlas that the caller has loaded, at once. UpdateData must come first.
    void DispWithAtlasCopy(AssetTicket handle);
    AssetTicket GetAtlasHandle() const { return m_CharaAtlasHandle; }
    /// The picture's sprite name: its file name followed by "0000".
    std::string GetFileName() const;

    /// "ButtonOK" and "ButtonBack" answer eBack, unless a request is in flight that is not the siege's next turn.
    void OnClickButton(Ref<SceneObject> button);
    void OnLongTouchIcon() {}

    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteChara;
    Ref<Label> m_LabelName, m_LabelFlavorText, m_LabelEffectText;
    Ref<Label> m_LabelGearSoldierText, m_LabelGearAttackText, m_LabelGearDefenceText, m_LabelGearInteligenceText;
    Ref<Label> m_LabelGearLevelText;
    Ref<Label> m_LabelGearAgilityText;
    /// One mark for each job, archer to gun cavalry.
    std::vector<Ref<Sprite>> m_SpriteGearTargetJobArray;
    Ref<GearExtraAbilityDispController> m_GearExtraAbilityDispController;
    Ref<SceneObject> m_Blocker;

protected:
    void Awake() override;
    void OnDestroy() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void SetTexts(const GearParam::Ptr& row, const GearData& data);
    void RequestPicture(const GearParam::Ptr& row);
    void ReleasePicture();

    eAnswer m_Answer = eAnswer::eNone;
    std::optional<ABVersionRow> m_CharaTextureData;
    AssetTicket m_CharaAtlasHandle = kNoTicket;
    bool m_bLoadCharaTexture = false;
};

}  // namespace tw
