#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// One building, background or town effect: its name, kind, explanation, output, times and picture, and for a
/// building a favourite switch. The catalogue opens it from a cell's info button; the speciality collection opens it
/// for the building that a speciality unlocks, whose build button leads to the catalogue.
class ShopBuildingListInfoWindow : public CommonWindowController, public BuildingInfoView {
    COMPONENT(ShopBuildingListInfoWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eClose, eBuilding };
    using CloseCallback = std::function<void(bool isFavorite)>;

    static constexpr const char* SPRITE_NAME_BUTTON_TEXT_FAVORITE_ON = "UI_main_text_135";
    static constexpr const char* SPRITE_NAME_BUTTON_TEXT_FAVORITE_OFF = "UI_main_text_134";
    static constexpr const char* SPRITE_NAME_BUTTON_BACK_FAVORITE_ON = "UI_main_button_11";
    static constexpr const char* SPRITE_NAME_BUTTON_BACK_FAVORITE_OFF = "UI_main_button_13";

    /// Fills the window for a building; `bFriend` disables the build button.
    void SetupData(int buildingID, bool bFriend);
    void ShowBuilding(int buildingID, bool bFriend) override { SetupData(buildingID, bFriend); }
    BuildingInfoView::eAnswer GetBuildingAnswer() const override {
        return static_cast<BuildingInfoView::eAnswer>(m_AnswerState);
    }
    void PickSpeciality(int specialityID) override;
    /// Fills the window for a background, whose icon `atlas` holds.
    void SetupBG(int bgID, std::shared_ptr<Atlas> atlas);
    /// Fills the window for a town effect, whose icon `atlas` holds.
    void SetupEffect(int effectID, std::shared_ptr<Atlas> atlas);

    /// Opens with a callback, which may be empty, that hears the favourite state when the window starts to close.
    void Open(CloseCallback close);
    /// Not cleared by reading.
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    bool IsFavorite() const { return m_isFavorite; }

    void OnClickButton(Ref<SceneObject> button);
    void OnClickFavoriteButton();
    void UpdateFavoriteButton(bool isFavorite);
    void SetTextureToSprite(std::shared_ptr<Atlas> atlas, const std::string& name);

    /// At most the two largest units that apply, as "1日1時間", "1分30秒"; the empty text for 0.
    static std::string CreateTimeString(TimeSpan span);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    struct Scenery;
    void SetupScenery(const Scenery& scenery, std::shared_ptr<Atlas> atlas);
    void ShowTimeRows(bool shown);
    void ShowFavoriteButton(bool building);

    Ref<Label> m_TextBuildingName;
    Ref<Label> m_TextBuildingType;
    Ref<Label> m_TextExplain;
    Ref<Label> m_TextRiceNum;
    Ref<Label> m_TextMoneyNum;
    Ref<SceneObject> m_ProductTimeObject;
    Ref<Label> m_LabelProductTimeNum;
    Ref<SceneObject> m_BuildingTimeObject;
    Ref<Label> m_LabelBuildingTimeNum;
    Ref<Sprite> m_SpriteBuilding;
    Ref<Sprite> m_SpriteBuildingShadow;
    Ref<SceneObject> m_ButtonBuilding;
    Ref<Label> m_LabelBuild;
    Ref<Label> m_LabelOK;
    Ref<SceneObject> m_ButtonConfirm_Building;
    Ref<SceneObject> m_ButtonConfirm_BG;
    Ref<SceneObject> m_ButtonFavorite;
    Ref<Sprite> m_SpriteFavoriteText;
    Ref<Sprite> m_SpriteFavoriteBackground;

    bool m_isFavorite = false;
    eAnswerState m_AnswerState = eAnswerState::eNone;
    CloseCallback onClose;
};

ENUM_NAMES(ShopBuildingListInfoWindow::eAnswerState, eNone, eClose, eBuilding);

}  // namespace tw
