/*
 * Fills one window from master rows, for a building or, along a second path that backgrounds and
 * town effects share, for scenery, and records what the player picks. Filling and opening are
 * separate steps: a setup call writes labels, picture and buttons, Open stores the close callback,
 * and BeforeOpen clears the last answer. A click on a close or build button only sets
 * m_AnswerState for the owner to read; it does not close the window here. The favourite switch
 * changes m_isFavorite and two sprites, and the callback receives the result on closing.
 */
#include "game/shop/ShopBuildingListInfoWindow.h"

#include <fmt/format.h>

#include "game/core/clsCommonDefine.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/GameMessage.h"
#include "game/shop/BuildingPicture.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/ui/PartShown.h"
#include "messages/shop.h"
#include "widgets/Atlas.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr PictureSizes kPictureSizes{{{80, 80}, {107, 107}, {134, 134}, {160, 160}}};
/// A background's or an effect's icon before its share of the frame is applied.
constexpr Vector2 kSceneryPictureSize{128, 96};
constexpr int kSceneryGroup = 4;
constexpr const char* kNoProduction = "---";

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

/// What a background and a town effect have in common for this window.
struct ShopBuildingListInfoWindow::Scenery {
    // Borrowed, not owned: the row pointer in SetupBG or SetupEffect stays in scope until
    // SetupScenery returns, so a Scenery must not be kept beyond that call.
    const SceneryRow& row;
    const char* kind;
};

DEFINE_COMPONENT(ShopBuildingListInfoWindow) {
    BINDS(m_TextBuildingName, m_TextBuildingType, m_TextExplain, m_TextRiceNum, m_TextMoneyNum, m_ProductTimeObject,
          m_LabelProductTimeNum, m_BuildingTimeObject, m_LabelBuildingTimeNum, m_SpriteBuilding,
          m_SpriteBuildingShadow);
    // A layout may leave out the build button, the captions and the favourite button with its two close buttons.
    SETTINGS(m_ButtonBuilding, m_LabelBuild, m_LabelOK, m_ButtonConfirm_Building, m_ButtonConfirm_BG, m_ButtonFavorite,
             m_SpriteFavoriteText, m_SpriteFavoriteBackground);
    HANDLERS(OnClickButton, OnClickFavoriteButton);
}

// An unknown ID changes nothing, so the window keeps the texts, picture and favourite state of its
// previous subject.
void ShopBuildingListInfoWindow::SetupData(int buildingID, bool bFriend) {
    const BuildingParam::Ptr row = BuildingParam::Get(buildingID);
    if (!row) return;
    SetText(m_TextBuildingName, row->m_Name);
    SetText(m_TextBuildingType,
            fmt::format("{}・{}", BuildingUtil::ItemText(row->m_Item), BuildingUtil::ClassText(row->m_Class)));
    SetText(m_TextExplain, row->m_Explanation);
    SetText(m_TextRiceNum, std::to_string(row->m_Meal));
    SetText(m_TextMoneyNum, std::to_string(row->m_Commerce));
    if (m_SpriteBuilding) ShowBuildingPicture(*m_SpriteBuilding, m_SpriteBuildingShadow.Get(), *row, kPictureSizes);

    // Both rows hang on output: a building without any shows neither, not even its m_BuildingTime,
    // and the labels keep their old text while hidden.
    ShowTimeRows(row->HasOutput());
    if (row->HasOutput()) {
        SetText(m_LabelProductTimeNum, CreateTimeString(TimeSpan::FromSeconds(row->m_ProductTime)));
        SetText(m_LabelBuildingTimeNum, CreateTimeString(TimeSpan::FromSeconds(row->m_BuildingTime)));
    }
    SetText(m_LabelOK, GameMessage::Get(Msg::Speciality_Building_Btn_OK));
    SetText(m_LabelBuild, GameMessage::Get(Msg::Speciality_Building_Btn_Build));
    if (const Ref<Button> button = ComponentOf<Button>(m_ButtonBuilding)) {
        button->SetAvailable(!bFriend);
        button->UpdateColor(!bFriend, true);
    }
    // A layout without the switch skips loading the stored state, so the close callback then
    // reports m_isFavorite as it stood.
    if (!m_ButtonFavorite) return;
    m_isFavorite = UserDataManager::Instance().GetBuildingLockManager().IsFavorite(buildingID);
    UpdateFavoriteButton(m_isFavorite);
    ShowFavoriteButton(true);
}

void ShopBuildingListInfoWindow::PickSpeciality(int specialityID) {
    ShopBuildingListControler::SetSpecialityID(specialityID);
}

void ShopBuildingListInfoWindow::SetupBG(int bgID, std::shared_ptr<Atlas> atlas) {
    if (const BGParam::Ptr row = BGParam::Get(bgID)) SetupScenery({*row, "背景"}, std::move(atlas));
}

void ShopBuildingListInfoWindow::SetupEffect(int effectID, std::shared_ptr<Atlas> atlas) {
    if (const CastleEffectParam::Ptr row = CastleEffectParam::Get(effectID)) {
        SetupScenery({*row, "演出"}, std::move(atlas));
    }
}

void ShopBuildingListInfoWindow::SetupScenery(const Scenery& scenery, std::shared_ptr<Atlas> atlas) {
    SetText(m_TextBuildingName, scenery.row.m_Name);
    SetText(m_TextBuildingType, scenery.kind);
    SetText(m_TextExplain, scenery.row.m_Explanation);
    SetText(m_TextRiceNum, kNoProduction);
    SetText(m_TextMoneyNum, kNoProduction);
    // The share of the frame comes from the sprite that bears the display name; without one the icon is 128 by 96.
    const AtlasSprite* named = atlas ? atlas->GetSprite(scenery.row.m_Name) : nullptr;
    // The z part scales the width and w the height: 0.5 and 0.75 would give 64 by 72.
    const glm::vec4 geometry = named ? BuildingUtil::CalcClippedGeometry(kSceneryGroup, named) : glm::vec4{1, 1, 1, 1};
    // The atlas is moved away here, so the lookup of the named sprite and its geometry must come
    // first; afterwards this pointer is empty.
    SetTextureToSprite(std::move(atlas), scenery.row.m_IconName);
    if (m_SpriteBuilding) {
        SetPictureSize(*m_SpriteBuilding, m_SpriteBuildingShadow.Get(),
                       {kSceneryPictureSize.x * geometry.z, kSceneryPictureSize.y * geometry.w});
    }
    ShowTimeRows(false);
    if (!m_ButtonFavorite) return;
    // The switch reads off, but the building's state is kept for the close callback.
    UpdateFavoriteButton(false);
    ShowFavoriteButton(false);
}

void ShopBuildingListInfoWindow::ShowTimeRows(bool shown) {
    PartShown::Show(m_ProductTimeObject, shown);
    PartShown::Show(m_BuildingTimeObject, shown);
}

void ShopBuildingListInfoWindow::ShowFavoriteButton(bool building) {
    using PartShown::Show;
    Show(m_ButtonConfirm_Building, building);
    Show(m_ButtonConfirm_BG, !building);
    Show(m_ButtonFavorite, building);
}

// The callback is stored before the base opens the window and stays stored after closing, until
// the next call replaces it.
void ShopBuildingListInfoWindow::Open(CloseCallback close) {
    onClose = std::move(close);
    CommonWindowController::Open();
}

// Buttons are told apart by the names of their scene objects, so renaming one in the layout leaves
// m_AnswerState unchanged on a click.
void ShopBuildingListInfoWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    const std::string& name = button->Name();
    if (name == "ButtonConfirm_Building" || name == "ButtonConfirm_BG" || name == "ButtonConfirm") {
        m_AnswerState = eAnswerState::eClose;
    } else if (name == "ButtonBuilding") {
        m_AnswerState = eAnswerState::eBuilding;
    }
}

void ShopBuildingListInfoWindow::OnClickFavoriteButton() {
    m_isFavorite = !m_isFavorite;
    UpdateFavoriteButton(m_isFavorite);
}

// Draws the state it is given rather than m_isFavorite, which lets SetupScenery show the switch as
// off without losing the building's value.
void ShopBuildingListInfoWindow::UpdateFavoriteButton(bool isFavorite) {
    if (m_SpriteFavoriteText) {
        m_SpriteFavoriteText->SetSpriteName(isFavorite ? SPRITE_NAME_BUTTON_TEXT_FAVORITE_ON
                                                       : SPRITE_NAME_BUTTON_TEXT_FAVORITE_OFF);
    }
    if (m_SpriteFavoriteBackground) {
        m_SpriteFavoriteBackground->SetSpriteName(isFavorite ? SPRITE_NAME_BUTTON_BACK_FAVORITE_ON
                                                             : SPRITE_NAME_BUTTON_BACK_FAVORITE_OFF);
    }
}

void ShopBuildingListInfoWindow::SetTextureToSprite(std::shared_ptr<Atlas> atlas, const std::string& name) {
    if (m_SpriteBuilding) SetPictureSprite(*m_SpriteBuilding, m_SpriteBuildingShadow.Get(), std::move(atlas), name);
}

// Picks the largest unit that is at least 1 and adds the next one down; anything smaller is
// dropped, not rounded. 3661 seconds give "1時間1分", and one day and 30 minutes give "1日" because
// the hours are 0.
std::string ShopBuildingListInfoWindow::CreateTimeString(TimeSpan span) {
    // A count of 0 yields no text, so an exact hour reads "1時間" without a trailing zero of
    // minutes.
    const auto part = [](int count, const char* unit) {
        return count >= 1 ? fmt::format("{}{}", count, unit) : std::string();
    };
    if (span.Days() >= 1) {
        return part(span.Days(), clsCommonDefine::STRING_DAY) + part(span.Hours(), clsCommonDefine::STRING_HOUR);
    }
    if (span.Hours() >= 1) {
        return part(span.Hours(), clsCommonDefine::STRING_HOUR) + part(span.Minutes(), clsCommonDefine::STRING_MIN);
    }
    return part(span.Minutes(), clsCommonDefine::STRING_MIN) + part(span.Seconds(), clsCommonDefine::STRING_SEC);
}

void ShopBuildingListInfoWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
}

void ShopBuildingListInfoWindow::BeforeClose() {
    // The owner has to read the answer before closing starts; the callback runs after the reset
    // and would see eNone.
    m_AnswerState = eAnswerState::eNone;
    if (onClose) onClose(m_isFavorite);
}

}  // namespace tw
