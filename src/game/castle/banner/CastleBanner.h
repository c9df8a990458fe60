#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "game/ui/BannerStrip.h"

namespace tw {

class Atlas;
class CastleInitialInfoWindow;
class Sprite;
namespace RDHTypes {
struct TownBanner;
}

/// The carousel of announcement banners over the town. The banners of the login that are in their period show one at
/// a time, in the order of their numbers, from the banner atlas; a drag, the paging buttons or ten idle seconds step
/// to the next. A tap opens the gacha, the point exchange or a web page. Without a banner to show, or while the atlas
/// cannot be had, the built-in picture leads to the gacha.
///
/// The town screen reads IsBusy, stops the automatic scrolling before it leaves for a battle, and calls Delete when it
/// is torn down; the castle calls Setup each time the town becomes the main screen.
class CastleBanner : public Component, public BannerStrip {
    COMPONENT(CastleBanner, Component);

public:
    enum class BannerInfoType { eNone = 0, eGacha = 1, eWebView = 2, ePointExchange = 3 };
    struct BannerInfo {
        BannerInfoType type = BannerInfoType::eNone;
        std::string url;
        int number = 0;
    };
    enum class eState {
        eMain,
        eBannerLoadRequest,
        eBannerLoadWait,
        eWaitBannerMove,
        eUnloadResources,
        eInitialInfo,
        eLoadResources,
        eGotoGacha,
        eGotoPointExchange,
    };

    static constexpr float AUTO_SCROLL_TIME = 10.0f;
    /// How long the carousel waits for its atlas before it shows the built-in banner instead.
    static constexpr float SEC_ATLAS_PATIENCE = 10.0f;

    static inline Ref<CastleBanner> Instance;

    /// The login's banners that are in their period and whose names can be read, by number. A web-view banner keeps
    /// its page address.
    static std::vector<BannerInfo> MakeBannerList(const std::vector<RDHTypes::TownBanner>& banners,
                                                  const DateTime& now);

    bool IsBusy() const { return m_State != eState::eMain; }
    void Setup();
    void StopAutoScroll() { m_bAutoScrollFlag = false; }
    void Delete() { m_State = eState::eMain; }
    void SetActiveCollider(bool isActive);
    /// Keeps touches off the banner while what it opened runs; the town lifts it when an exchange it opened ends.
    void SetTouchBlock(bool block);

    void OnDragBannerWindow();
    /// The paging arrows: the next banner comes in from the right, the one before from the left.
    void OnButtonNext();
    void OnButtonBack();
    void OnClickBannerWindow();
    /// Opens the web-view window on an http or https page; any other address opens nothing.
    void OpenInitialInfoWindow(const std::string& url);

    eState GetState() const { return m_State; }
    int GetCurrentIndex() const { return m_CurrentDispBannerIndex; }
    const std::vector<BannerInfo>& GetBannerList() const { return m_BannerInfoList; }
    bool IsFreeBanner() const { return m_bFreeBanner; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// The step of the frame; false when a step of the strip finished and nothing more is to be done this frame.
    bool UpdateState(float seconds);
    void UpdateBannerLoadWait(float seconds);
    bool UpdateWaitBannerMove(float seconds);
    void UpdateUnloadResources();
    void UpdateInitialInfo();
    void UpdateLoadResources();
    void UpdateGotoGacha();

    void UseFreeBanner();
    void updateBanner();
    void updatePage();
    /// Towards the next banner for -1, the previous for +1, the same for 0.
    void StartMove(int direction);

    Ref<CastleInitialInfoWindow> m_InitialInfoWindow;
    Ref<SceneObject> m_BannerSpriteRoot;
    std::vector<Ref<Sprite>> m_SpriteBannerArray;
    Ref<SceneObject> m_PageSpriteRoot;
    std::vector<Ref<Sprite>> m_SpriteBannerPageArray;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_TouchSensor;
    std::shared_ptr<Atlas> m_AtlasFreeBanner;

    eState m_State = eState::eMain;
    int m_BannerMoveDirection = 1;
    int m_CurrentDispBannerIndex = 0;
    int m_BannerNum = 0;
    float m_CurrentBannerMoveSec = 0;
    std::vector<BannerInfo> m_BannerInfoList;
    bool m_bFreeBanner = false;
    float m_AutoScrollTimeCount = 0;
    bool m_bAutoScrollFlag = true;
    float m_AtlasWaitSec = 0;
};

ENUM_NAMES(CastleBanner::eState, eMain, eBannerLoadRequest, eBannerLoadWait, eWaitBannerMove, eUnloadResources,
           eInitialInfo, eLoadResources, eGotoGacha, eGotoPointExchange);

}  // namespace tw
