// What the building info window and the simple info panel share: the display kind of a building, its production
// with the lord's skill marks, the storehouse gauge and the countdown to the next production.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "engine/Component.h"

namespace tw {

class BuildingData;
class CardData;
class CommonGageController;
class Label;
class Sprite;
struct BuildingRow;

namespace CastleBuildingInfo {

/// Coin storehouses, rice storehouses and every other class.
enum class eDispState { eNormal, eZeniStore, eKomeStore, eBuild };

// "RYO" is the coin here, "KOME" rice.
inline constexpr const char* SPRITE_NAME_BAR_RYO = "UI_main_maki_01a";
inline constexpr const char* SPRITE_NAME_ICON_RYO = "UI_main_ryo_00";
inline constexpr const char* SPRITE_NAME_BAR_KOME = "UI_main_maki_01b";
inline constexpr const char* SPRITE_NAME_ICON_KOME = "UI_main_tawara_00";
/// The picture's frame by size class 1 to 4.
inline constexpr std::array<Vector2, 4> SPRITE_SIZE_ARRAY{Vector2{80, 80}, Vector2{107, 107}, Vector2{134, 134},
                                                          Vector2{160, 160}};

/// The storehouse figures of the current town: amount, maximum, and the lord's storehouse skill (+, - or 0).
struct StoreFigures {
    int64_t amount = 0;
    int64_t max = 0;
    int skill = 0;
};
StoreFigures CurrentStoreFigures(eDispState state);
/// Gives a window's building picture and its shadow the building's UI atlas and sprite, sized into the frame of its
/// size class. `applyQuality` doubles the size for the half-size pictures of the low-quality setting.
void SetupBuildingPicture(Sprite& sprite, Sprite& shadow, const BuildingRow& row, bool applyQuality);

/// The lord card of the selected town, or none.
std::shared_ptr<CardData> CurrentLord();

/// Colours a production label and its lord-skill mark for a coefficient: green and upright above 1, light blue and
/// upside down below, white without a mark at 1.
void ApplySkillMark(Label& value, Sprite& mark, float coefficient);

}  // namespace CastleBuildingInfo

/// The production, storehouse and timer groups that both views show for one building, as a component of their body;
/// each view adds its own labels, gauge text and layout.
class CastleBuildingInfoContents : public Component {
    COMPONENT(CastleBuildingInfoContents, Component);

public:
    using eDispState = CastleBuildingInfo::eDispState;

    eDispState GetDispState() const { return m_DispState; }
    bool IsProduct() const { return m_bProduct; }
    bool IsFriend() const { return m_bFriend; }
    int GetBuildingLv() const { return m_BuildingLv; }

    /// The kind, the store group or the production group; returns false for a building without a row.
    bool SetupCommon(const BuildingData& data, const CardData* lordData, bool bFriend);
    /// The rice and coin of one production for the own town or for an ally's lord.
    void SetupProduction(const BuildingData& data, const CardData* lordData);
    /// Once a shown second: rolls the next moment on by the interval once it has passed (for display only).
    void StepTimer();
    /// The countdown, or the caution when both productions are positive and both pools full. With
    /// `hideWhenIdle`, a building that produces nothing hides the timer (the window; the panel always shows it).
    void UpdateTime(bool hideWhenIdle);
    void SetProductTimer(bool bProduct, DateTime nextProductTime, int interval);
    Ref<CommonGageController> GetStoreGage() const { return m_StoreGage; }
    /// The lord's factors of the last production set-up.
    float GetRiceCoefficient() const { return m_RiceCoefficient; }
    float GetCoinCoefficient() const { return m_CoinCoefficient; }

private:
    eDispState m_DispState = eDispState::eNormal;
    Ref<SceneObject> m_NormalObject;
    Ref<Label> m_TextMoneyNum;
    Ref<Sprite> m_SpriteSkillMoney;
    Ref<Label> m_TextRiceNum;
    Ref<Sprite> m_SpriteSkillRice;
    Ref<SceneObject> m_TimeObject;
    Ref<Label> m_LabelTimeNum;
    Ref<SceneObject> m_CautionObject;
    Ref<SceneObject> m_StoreObject;
    Ref<CommonGageController> m_StoreGage;
    Ref<Sprite> m_SpriteStoreIcon;
    Ref<Sprite> m_SpriteStoreGageBar;
    bool m_bProduct = false;
    bool m_bFriend = false;
    DateTime m_NextProductTime;
    int m_ProductInterval = 0;
    int m_ProductMeal = 0;
    int m_ProductMoney = 0;
    TimeSpan m_SpanBuf;
    int m_BuildingLv = 0;
    float m_RiceCoefficient = 1;
    float m_CoinCoefficient = 1;
};

}  // namespace tw
