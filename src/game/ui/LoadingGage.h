#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

namespace tw {

class CommonGageController;
class Label;
struct SceneLoad;

/// The loading gauge: a bar with a percentage, and a tip below that changes every ten seconds. It follows a scene load,
/// a batch of picture loads or the numbers that its owner gives it.
class LoadingGage : public Component {
    COMPONENT(LoadingGage, Component);

public:
    enum class eLoadState { eManual, eScene, eAssetBundle };

    static constexpr float PROGRESS_RATE_OFFSET = 0.005f;
    static constexpr float PROGRESS_RATE_MAX = 0.1f;
    static constexpr float PROGRESS_ADD_INTERVAL = 0.8f;
    static constexpr int kTipCount = 10;
    static constexpr float kTipSeconds = 10;

    static inline Ref<LoadingGage> Instance;

    void SetLoadSceneOperation(std::shared_ptr<const SceneLoad> operation);
    /// Follows `loadNum` atlas and texture loads of the dynamic assets; at least 1.
    void SetAssetLoadData(int loadNum);
    /// The bar at `progress`, at most 1, and the percentage as given.
    void SetData(const std::string& numText, float progress);
    /// Whether the bar has caught up with what is loaded.
    bool IsAssetBandleLoadAnimationCompleted() const { return m_bAssetBandleLoadAnimationComplete; }
    eLoadState GetLoadState() const { return m_LoadState; }
    int GetTipIndex() const { return m_TextCnt; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void FollowAssets();
    void ShowTip();
    void StepTips();

    eLoadState m_LoadState = eLoadState::eScene;
    Ref<CommonGageController> m_Gage;
    Ref<Label> m_LabelNum;
    Ref<Label> m_LabelText;
    float m_DispSec = 0;
    int m_TextCnt = 0;
    bool m_bInitialize = false;
    std::shared_ptr<const SceneLoad> m_LoadingOperation;
    int m_LoadNum = 1;
    float m_BarRate = 0;
    float m_BarProgress = 0;
    float m_ProgressRate = PROGRESS_RATE_OFFSET;
    float m_DeltaTime = 0;
    bool m_bAssetBandleLoadAnimationComplete = true;
};

ENUM_NAMES(LoadingGage::eLoadState, eManual, eScene, eAssetBundle);

}  // namespace tw
