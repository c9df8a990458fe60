/*
 * Compares a building's row with that of its next level and shows the price, the gains and the
 * build time, then records the pressed button. SetupData drives the work: SetupGains picks the
 * storehouse or the production group, and SetupBuildTime works out the seconds that
 * GetBuildSeconds returns. Opening and closing reset the answer but not the seconds, so the answer
 * has to be read before BeforeClose runs.
 */
#include "game/castle/ui/BuildExtentionConfirmWindow.h"

#include <cmath>

#include "game/castle/BuildingObject.h"
#include "game/castle/ui/CastleBuildingInfo.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingData.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GlobalParam.h"
#include "game/master/StoreParam.h"
#include "game/title/TutorialMainManager.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BuildExtentionConfirmWindow) {
    BINDS(m_NormalObject, m_TextBuildingName, m_TextMoneyNum, m_TextMoneyAddNum, m_TextRiceNum, m_TextRiseAddNum,
          m_StoreObject, m_SpriteStoreIcon, m_LabelStoreCapacityNum, m_LabelStoreCapacityAddNum, m_SpriteTimeSkill,
          m_TextTimeNum, m_TextRyoCost, m_ButtonClose, m_SpriteBuildingBase, m_SpriteBuildingBaseShadow,
          m_TouchBlocker);
    BUTTONS(OnClickButton, ButtonRyo, ButtonHouju, ButtonClose);
}

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
constexpr Color kFaster = Color::FromBytes(71, 217, 255, 255);
constexpr float kMarkScale = 48;

/// "+" and the gain, or "--" when the next level adds nothing.
std::string Gain(int now, int next) {
    // A drop shows as "--" too: 150 to 120 gives -30, which is below 1.
    const int gain = next - now;
    return gain >= 1 ? "+" + std::to_string(gain) : "--";
}

}  // namespace

void BuildExtentionConfirmWindow::SetupData(const BuildingData& data) {
    const auto row = BuildingParam::Get(data.buildingID());
    const auto next = BuildingParam::Get(data.buildingID() + 1);
    // The next level has the following id. Without that row there is nothing to compare, so the
    // call changes nothing and m_BuildSeconds keeps its earlier value.
    if (!row || !next) return;
    m_TextBuildingName->SetText(row->m_Name + " Lv." + std::to_string(row->m_BuildingLv));
    SetupGains(*row, *next);
    CastleBuildingInfo::SetupBuildingPicture(*m_SpriteBuildingBase, *m_SpriteBuildingBaseShadow, *row, true);
    SetupBuildTime(data, *next);
    m_TextRyoCost->SetText(std::to_string(next->m_Cost));
    // Coins equal to the price are enough and stay yellow.
    m_TextRyoCost->SetColor(PlayerData().zeni < next->m_Cost ? kRed : kYellow);
}

void BuildExtentionConfirmWindow::SetupGains(const BuildingRow& row, const BuildingRow& next) {
    const bool riceStore = row.m_Class == BuildingParam::eBuildingClass::eRiceStore;
    // Both branches set both groups, because an earlier call may have left the other one showing.
    if (riceStore || row.m_Class == BuildingParam::eBuildingClass::eMoneyStore) {
        m_NormalObject->SetActive(false);
        m_StoreObject->SetActive(true);
        const auto now = StoreParam::Get(row.m_BuildingLv, row.m_Class);
        const auto after = StoreParam::Get(next.m_BuildingLv, row.m_Class);
        // A missing store row counts as a capacity of 0; 1000 now and 1500 after show as "+500".
        const int a = now ? now->m_StoreMax : 0;
        const int b = after ? after->m_StoreMax : 0;
        m_LabelStoreCapacityNum->SetText(std::to_string(a));
        m_LabelStoreCapacityAddNum->SetText("+" + std::to_string(b - a));
        m_SpriteStoreIcon->SetSpriteName(riceStore ? SPRITE_NAME_ICON_KOME : SPRITE_NAME_ICON_RYO);
        return;
    }
    m_NormalObject->SetActive(true);
    m_StoreObject->SetActive(false);
    m_TextRiceNum->SetText(std::to_string(row.m_Meal));
    m_TextMoneyNum->SetText(std::to_string(row.m_Commerce));
    m_TextRiseAddNum->SetText(Gain(row.m_Meal, next.m_Meal));
    m_TextMoneyAddNum->SetText(Gain(row.m_Commerce, next.m_Commerce));
}

void BuildExtentionConfirmWindow::SetupBuildTime(const BuildingData& data, const BuildingRow& next) {
    const CardPtr lord = CastleBuildingInfo::CurrentLord();
    // A c of 1 leaves the time as it is and a larger one shortens it: 1.25 turns 600 seconds into
    // 0.75 * 600 = 450.
    const float c = CitySkillParam::CalcReduceTimeCoefficient(data.buildingID(), lord.get());
    const float t = std::ceil((2 - c) * static_cast<float>(next.m_BuildingTime));
    float k = 1;
    // The bonus needs both a player level up to the limit and no TutorialFlow instance; otherwise
    // k stays 1.
    if (!TutorialFlow::Instance && PlayerData().level <= GlobalParam::buildBonusCastleLv()) {
        k = GlobalParam::buildCoeff();
    }
    // Rounded up a second time, as k can bring back a fraction: 451 * 0.5 = 225.5 becomes 226. The
    // stored value is the one shown.
    m_BuildSeconds = static_cast<int>(std::ceil(t * k));
    m_TextTimeNum->SetText(BuildingObject::FormatLastTime(TimeSpan::FromSeconds(m_BuildSeconds)));
    if (auto tutorial = TutorialMainManager::Instance()) {
        // Whole minutes; the integer division drops the rest, so 450 seconds give 7.
        tutorial->dispBuildTime = static_cast<float>(m_BuildSeconds / 60);
    }
    // Joins both effects for the mark: c 1.25 with k 0.5 gives 1.25 * 1.5 = 1.875, and 1 is
    // neutral.
    const float m = c * (2 - k);
    const Vector3 scale = m_SpriteTimeSkill->Object()->LocalScale();
    if (m > 1) {
        m_TextTimeNum->SetColor(kGreen);
        m_SpriteTimeSkill->Object()->SetActive(true);
        m_SpriteTimeSkill->SetColor(kWhite);
        m_SpriteTimeSkill->Object()->SetLocalScale({scale.x, kMarkScale, scale.z});
    } else if (m < 1) {
        m_TextTimeNum->SetColor(kFaster);
        m_SpriteTimeSkill->Object()->SetActive(true);
        m_SpriteTimeSkill->SetColor(kFaster);
        // The height is set outright rather than negated, so a second call does not turn the mark
        // upright again.
        m_SpriteTimeSkill->Object()->SetLocalScale({scale.x, -kMarkScale, scale.z});
    } else {
        m_TextTimeNum->SetColor(kWhite);
        m_SpriteTimeSkill->Object()->SetActive(false);
    }
}

void BuildExtentionConfirmWindow::OnButtonRyo() {
    m_AnswerState = eAnswerState::eRyo;
}

void BuildExtentionConfirmWindow::OnButtonHouju() {
    m_AnswerState = eAnswerState::eHouju;
}

void BuildExtentionConfirmWindow::OnButtonClose() {
    m_AnswerState = eAnswerState::eClose;
}

void BuildExtentionConfirmWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    // Held until JustClose, so it is still active while BeforeClose runs.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    Super::BeforeOpen();
}

void BuildExtentionConfirmWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeClose();
}

void BuildExtentionConfirmWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    Super::JustClose();
}

}  // namespace tw
