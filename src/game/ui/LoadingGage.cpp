/*
 * Moves a bar from one of three sources, chosen by the setter that was called last. Asset loads
 * are polled from DynamicAssetMaker and eased by FollowAssets, a scene load's progress is copied
 * at each update, and SetData writes its numbers directly. The tips run beside this on their own
 * clock, which starts again with a random tip whenever the gauge is enabled.
 */
#include "game/ui/LoadingGage.h"

#include <algorithm>

#include "base/MathFunc.h"
#include "base/Number.h"
#include "engine/Scenes.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/GameMessage.h"
#include "game/ui/CommonGageController.h"
#include "messages/common.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(LoadingGage) {
    BINDS(m_Gage, m_LabelNum, m_LabelText);
}

void LoadingGage::Awake() {
    Instance = this;
}

void LoadingGage::OnEnable() {
    m_TextCnt = MathFunc::RandomRange(0, kTipCount - 1);
    m_DispSec = 0;
    ShowTip();
}

void LoadingGage::SetLoadSceneOperation(std::shared_ptr<const SceneLoad> operation) {
    m_LoadingOperation = std::move(operation);
    m_LoadState = eLoadState::eScene;
    m_LabelNum->SetText("");
    m_Gage->AdjustSize(0);
}

void LoadingGage::SetAssetLoadData(int loadNum) {
    m_LoadState = eLoadState::eAssetBundle;
    m_LoadNum = loadNum;
    m_Gage->AdjustSize(0);
    // Cleared at once, so that an owner polling before the next update does not take an earlier
    // completion for this batch's.
    m_bAssetBandleLoadAnimationComplete = false;
    m_BarRate = 0;
    m_BarProgress = 0;
    m_ProgressRate = PROGRESS_RATE_OFFSET;
    m_DeltaTime = 0;
}

void LoadingGage::SetData(const std::string& numText, float progress) {
    m_LoadState = eLoadState::eManual;
    m_Gage->AdjustSize(std::min(progress, 1.0f));
    m_LabelNum->SetText(numText);
}

void LoadingGage::Update() {
    // The first update only hides the gauge; m_bInitialize then stays set, so later showings go on
    // to the work below.
    if (!m_bInitialize) {
        SetActive(false);
        m_bInitialize = true;
        return;
    }
    switch (m_LoadState) {
        case eLoadState::eAssetBundle: FollowAssets(); break;
        case eLoadState::eScene:
            m_bAssetBandleLoadAnimationComplete = true;
            if (m_LoadingOperation) m_Gage->AdjustSize(m_LoadingOperation->progress);
            break;
        case eLoadState::eManual: m_bAssetBandleLoadAnimationComplete = true; break;
    }
    StepTips();
}

// The bar creeps towards the count of finished loads at a speed that grows the longer the loads take, so that it
// moves smoothly however the loads arrive.
void LoadingGage::FollowAssets() {
    if (m_DeltaTime >= PROGRESS_ADD_INTERVAL) {
        m_DeltaTime = 0;
        m_ProgressRate = std::min(m_ProgressRate + PROGRESS_RATE_OFFSET, PROGRESS_RATE_MAX);
    }
    m_DeltaTime += Time::Delta();
    const float loading = DynamicAssetMaker::Instance ? DynamicAssetMaker::Instance->GetLoadInfo() : 0;
    const float finished = static_cast<float>(m_LoadNum) - loading;
    if (m_BarProgress < finished) {
        // The step is a share of the finished count: with 20 finished it is 0.1 at the first rate
        // of 0.005, and 2 at the cap of 0.1. The minimum keeps the bar from running past 20.
        m_BarProgress = std::min(m_BarProgress + finished * m_ProgressRate, finished);
        m_bAssetBandleLoadAnimationComplete = false;
    } else {
        // A bar at 0 with no load finished has caught up too, but does not count as complete.
        m_bAssetBandleLoadAnimationComplete = m_BarProgress > 0;
    }
    m_BarRate = std::clamp(m_BarProgress / static_cast<float>(m_LoadNum), 0.0f, 1.0f);
    m_Gage->AdjustSize(m_BarRate);
    m_LabelNum->SetText(std::to_string(Truncate(m_BarRate * 100)) + "%");
}

void LoadingGage::ShowTip() {
    m_LabelText->SetText(GameMessage::Get(Msg::LoadingText1 + m_TextCnt));
}

void LoadingGage::StepTips() {
    m_DispSec += Time::Delta();
    if (m_DispSec <= kTipSeconds) return;
    // Carries the excess over: 10.02 seconds leave 0.02 towards the next tip.
    m_DispSec -= kTipSeconds;
    m_TextCnt = (m_TextCnt + 1) % kTipCount;
    ShowTip();
}

}  // namespace tw
