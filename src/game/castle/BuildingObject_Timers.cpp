// The timers of a building: construction, extension and destruction with their gauge and label, and the pay-out of
// its production into the storehouse.
#include <fmt/format.h>
#include <algorithm>

#include "game/castle/BuildingObject.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/core/LocalClock.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GlobalParam.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

const CardData* TownLord() {
    const UserDataManager& user = UserDataManager::Instance();
    const int lord = user.GetSelectedCastleDataManager().loadManageID;
    return lord > 0 ? user.GetCardManager().GetCardDataByManageId(lord).get() : nullptr;
}

DateTime Now() {
    return LocalClock::GetNowTime();
}

// The tutorial's farm goes up while the navigator speaks: until the step that has the player touch it, a build takes
// a few seconds. It waits while the view closes in on it and goes up in the step after, which counts those seconds
// down. Up to its speed-up the tutorial's timers show the span that the tutorial quotes.
constexpr int kTutorialZoomToFarm = 33;
constexpr int kTutorialFarmGoesUp = 34;
constexpr int kTutorialTouchFarm = 35;
constexpr int kTutorialLastTimer = 43;
constexpr int kTutorialBuildSeconds = 5;

int TutorialStep() {
    return TutorialFlow::Instance ? TutorialFlow::Instance->GetState() : -1;
}

/// The tutorial, while one of its steps that show their own timers runs.
Ref<TutorialMainManager> TimerTutorial() {
    const int step = TutorialStep();
    return step >= 0 && step <= kTutorialLastTimer ? TutorialMainManager::Instance() : Ref<TutorialMainManager>();
}

/// What is left of the few seconds in which the tutorial's farm goes up.
TimeSpan TutorialFarmLeft(const TutorialMainManager& tutorial) {
    return tutorial.StartTime - Now();
}

}  // namespace

// ---- timers

float BuildingObject::CalcBuildingTime() const {
    const auto row = Row();
    return row ? CalcBuildingTime(*row) : 0;
}

float BuildingObject::CalcBuildingTime(const BuildingRow& row) const {
    const float f = CitySkillParam::CalcReduceTimeCoefficient(row.m_ID, TownLord());
    float bonus = 1;
    if (!TutorialFlow::Instance && GlobalParam::buildBonusCastleLv() >= PlayerData().level) {
        bonus = GlobalParam::buildCoeff();
    }
    const bool quickBuild = TutorialStep() >= 0 && TutorialStep() < kTutorialTouchFarm;
    const float base = static_cast<float>(quickBuild ? kTutorialBuildSeconds : row.m_BuildingTime);
    const float factor = 2 - f;
    const float scaled = factor * bonus;
    const float time = scaled * base;
    // The tutorial counts its farm's seconds down from what it is shown here.
    if (const Ref<TutorialMainManager> tutorial = TimerTutorial(); tutorial && quickBuild)
        tutorial->dispBuildTime = time;
    return time;
}

float BuildingObject::CalcExtentionTime() const {
    const auto next = NextRow();
    return next ? CalcBuildingTime(*next) : 0;
}

double BuildingObject::CalcLastBuildTime() const {
    return m_Data ? (m_Data->buildEndTime() - Now()).TotalSeconds() : 0;
}

double BuildingObject::LastTimeIn(eState state) const {
    return GetState() == state ? CalcLastBuildTime() : -1;
}

DateTime BuildingObject::CalcNextProductTime() const {
    const auto row = Row();
    return m_Data->NextProductTime().AddSeconds(row ? row->m_ProductTime : 0);
}

void BuildingObject::ResetProductTime() {
    const auto row = Row();
    if (m_Data && row) m_Data->SetNextProductTime(Now().AddSeconds(row->m_ProductTime));
}

bool BuildingObject::NeedResetProduct() {
    const auto row = Row();
    if (!row || !m_Data) return false;
    const CardData* lord = TownLord();
    const float rice = static_cast<float>(row->m_Meal) * CitySkillParam::CalcKomeCoefficient(row->m_ID, lord);
    const float coins = static_cast<float>(row->m_Commerce) * CitySkillParam::CalcZeniCoefficient(row->m_ID, lord);
    const bool before = m_bProduct;
    // Without a period of its own a building never produces.
    m_bProduct = row->m_ProductTime > 0 && (rice > 0 || coins > 0);
    if (m_bProduct != before) return true;
    if (m_Data->NextProductTime() > Now() || !CastleStorehouse::Instance) return false;
    const CastleStorehouse& store = *CastleStorehouse::Instance;
    return (m_Data->CalcZeniProduct() > 0 && store.IsMoneyPooiFilled()) ||
           (m_Data->CalcKomeProduct() > 0 && store.IsRicePoolFilled());
}

float BuildingObject::ProgressRatio(float total, double remaining) {
    if (total <= 0) return remaining <= 0 ? 1.0f : 0.0f;
    const float ratio = (total - static_cast<float>(remaining)) / total;
    return remaining <= 0 ? 1.0f : std::clamp(ratio, 0.0f, 1.0f);
}

std::string BuildingObject::FormatLastTime(TimeSpan span) {
    const int days = span.Days();
    const int hours = span.Hours();
    const int minutes = span.Minutes();
    const int seconds = std::max(span.Seconds(), 0);
    const auto two = [](int first, const char* firstUnit, int second, const char* secondUnit) {
        return second >= 1 ? fmt::format("{}{}{}{}", first, firstUnit, second, secondUnit)
                           : fmt::format("{}{}", first, firstUnit);
    };
    if (days >= 1) return two(days, clsCommonDefine::STRING_DAY, hours, clsCommonDefine::STRING_HOUR);
    if (hours >= 1) return two(hours, clsCommonDefine::STRING_HOUR, minutes, clsCommonDefine::STRING_MIN);
    if (minutes >= 1) return two(minutes, clsCommonDefine::STRING_MIN, seconds, clsCommonDefine::STRING_SEC);
    return fmt::format("{}{}", seconds, clsCommonDefine::STRING_SEC);
}

// ---- the frame

void BuildingObject::Update() {
    m_bUpdateChip = false;
    m_bInitialized = true;
    switch (GetState()) {
        case eState::eWaitBuild: UpdateWaitBuild(); break;
        case eState::eIdle:
        case eState::eSelected: UpdateProduct(); break;
        case eState::eWaitDestruct: UpdateWaitDestruct(); break;
        case eState::eWaitExtention: UpdateWaitExtention(); break;
        default: break;
    }
}

void BuildingObject::ShowGauge(bool show) {
    // The label is switched off with the gauge, so that a town at rest draws none of them.
    if (m_Gage) show ? m_Gage->Disp() : m_Gage->Hide();
    if (m_LabelLastTime) m_LabelLastTime->Object()->SetActive(show);
}

void BuildingObject::ShowProgress(float ratio) {
    if (m_Gage) m_Gage->AdjustSize(ratio);
    UpdateTimeLabel();
}

void BuildingObject::UpdateTimeLabel() {
    m_LastTimeText = FormatLastTime(TimeLeft());
    if (m_LabelLastTime) m_LabelLastTime->SetText(m_LastTimeText);
}

// In the tutorial: while the view closes in on the farm, the seconds that it will take; while it goes up, what is
// left of them; from the speed-up on, the minutes that the extension's window quoted.
TimeSpan BuildingObject::TimeLeft() const {
    const Ref<TutorialMainManager> tutorial = TimerTutorial();
    if (!tutorial) return m_Data->buildEndTime() - Now();
    const int step = TutorialStep();
    if (step >= kTutorialTouchFarm) return TimeSpan::FromMinutes(tutorial->dispBuildTime);
    // The span is worked out afresh, which notes it for the step after, also for a tutorial taken up again here.
    if (step == kTutorialZoomToFarm) return TimeSpan::FromSeconds(CalcBuildingTime());
    const TimeSpan left = TutorialFarmLeft(*tutorial);
    return left > TimeSpan::FromSeconds(kTutorialBuildSeconds) ? TimeSpan{} : left;
}

// The tutorial's farm waits until the step that counts its seconds down, and is up when they have run out. From the
// tutorial's next step on a construction goes by the clock again, so that a farm whose seconds were cut short by a
// quick tap is not left standing half built at the step that has the player extend it.
float BuildingObject::BuildRatio() const {
    const Ref<TutorialMainManager> tutorial = TimerTutorial();
    const int step = TutorialStep();
    if (tutorial && step < kTutorialTouchFarm) {
        if (step != kTutorialFarmGoesUp) return 0;
        const double left = TutorialFarmLeft(*tutorial).TotalMilliseconds();
        constexpr double whole = kTutorialBuildSeconds * 1000.0;
        return left > whole ? 1.0f : static_cast<float>(std::min(1.0, (whole - left) / whole));
    }
    return ProgressRatio(CalcBuildingTime(), GetLastBuildingTime());
}

void BuildingObject::UpdateWaitBuild() {
    const float ratio = BuildRatio();
    ShowProgress(ratio);
    if (ratio < 1) return;
    if (m_Sprite && m_AtlasNormal) m_Sprite->SetAtlas(m_AtlasNormal);
    UpdateTextureName(m_BuildingTextureName);
    BeginAnimation();
    SetState(eState::eIdle);
    ShowGauge(false);
    if (m_Data && !m_bfriend) UserDataManager::Instance().GetMissionManager().OnEndBuild(m_Data->buildingID());
    EndOfConstruction();
}

void BuildingObject::UpdateWaitDestruct() {
    const auto row = Row();
    const float ratio = ProgressRatio(row ? static_cast<float>(row->m_BuildingTime) : 0, GetLastDestructTime());
    ShowProgress(ratio);
    if (ratio < 1) return;
    if (!m_bfriend) UserDataManager::Instance().GetMissionManager().OnEndBuildingDestroy();
    if (BuildingObjectManager::Instance) BuildingObjectManager::Instance->RemoveObject(*this, false);
    Delete();
}

void BuildingObject::UpdateWaitExtention() {
    const float ratio = TutorialFlow::Instance ? 0.0f : ProgressRatio(CalcExtentionTime(), GetLastExtensionTime());
    ShowProgress(ratio);
    if (ratio < 1) return;
    const auto next = NextRow();
    m_Data->LevelUp();
    if (next) {
        SetupTextureName(*next);
        m_bProduct = next->m_ProductTime > 0;
    }
    if (m_Sprite && m_AtlasNormal) m_Sprite->SetAtlas(m_AtlasNormal);
    UpdateTextureName(m_BuildingTextureName);
    BeginAnimation();
    SetState(eState::eIdle);
    ShowGauge(false);
    if (!m_bfriend && CastleStorehouse::Instance) CastleStorehouse::Instance->UpdateStoreMax(true);
    EndOfConstruction();
}

void BuildingObject::EndOfConstruction() {
    ResetProductTime();
    const Ref<CastleMainManager> town = CastleMainManager::Instance;
    if (!m_bfriend && town && town->castleScrollDirectionController()) {
        town->castleScrollDirectionController()->BeginNotifiedBuildSpecialBonusDirection();
    }
}

void BuildingObject::UpdateProduct() {
    if (TutorialFlow::Instance || m_bfriend || !m_bProduct || !CastleStorehouse::Instance) return;
    const auto row = Row();
    if (!row || row->m_ProductTime <= 0) return;
    const DateTime now = Now();
    DateTime next = m_Data->NextProductTime();
    if (next >= now) return;
    // The periods that fell due while the town was not shown, counted rather than walked: a time years back would
    // otherwise mean millions of rounds in one frame.
    const TimeSpan period = TimeSpan::FromSeconds(row->m_ProductTime);
    const int64_t due = ((now - next).Ticks() - 1) / period.Ticks() + 1;
    CastleStorehouse& store = *CastleStorehouse::Instance;
    const int coins = m_Data->CalcZeniProduct();
    const int rice = m_Data->CalcKomeProduct();
    for (int64_t paid = 0; paid < due; ++paid) {
        const int64_t coinPool = store.GetZeniPool();
        const int64_t ricePool = store.GetKomePool();
        if (!store.Add(coins, rice)) break;
        if (store.GetZeniPool() == coinPool && store.GetKomePool() == ricePool) {
            // Nothing more can land: the remaining periods are accepted and lost alike.
            next += TimeSpan::FromTicks(period.Ticks() * (due - paid));
            break;
        }
        next += period;
    }
    m_Data->SetNextProductTime(next);
}

}  // namespace tw
