#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Math.h"
#include "game/api/WtbApi.h"
#include "game/api/records/Player.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/exchange/ExchangeWindows.h"
#include "game/lobby/siege/RaidMultiTableList.h"
#include "game/ui/BannerStrip.h"
#include "game/ui/ConfirmWindowLight.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Atlas;
class Button;
class CastleInitialInfoWindow;
class Sprite;

/// The united-siege table: a strip of banners over the sieges that the server offers, kept fresh by polling. From here
/// the player enters a siege through the sortie selection, goes back into one he is in, or follows a banner to the
/// gacha, a web page or the battle-point exchange.
class RaidMultiTableManager : public RaidMultiTableScreen, public BannerStrip {
    COMPONENT(RaidMultiTableManager, RaidMultiTableScreen);

public:
    enum class eState {
        eMain = 0,
        eGetFieldsFirstRequest = 1,
        eGetFieldsFirstWait = 2,
        eRetryConfirm = 3,
        eBannerLoadRequest = 4,
        eBannerLoadWait = 5,
        eWaitBannerMove = 6,
        eUnloadResources = 7,
        eInitialInfo = 8,
        eLoadResources = 9,
        eGotoUnitSelect = 10,
        eGotoHelp = 11,
        eGotoGacha = 12,
        eGotoPointExchange = 13,
        eCommonError = 14,
        eWtbInfoResponseWait = 15,
        eReEntry = 16,
    };
    enum class eAnswer {
        eNone = 0,
        eReturn = 1,
        eClose = 2,
        eGotoUnitSelect = 3,
        eGotoHelp = 4,
        eGotoGacha = 5,
        eGotoPointExchange = 6,
        eReEntry = 7,
    };
    enum class BannerInfoType { eNone = 0, eGacha = 1, eWebView = 2, ePointExchange = 3 };
    struct BannerInfo {
        BannerInfoType type = BannerInfoType::eNone;
        std::string url;
        int number = -1;
    };

    static constexpr float AUTO_GET_FIELDS_REQUEST_INTERVAL = 1.0f;

    static inline Ref<RaidMultiTableManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override;
    eAnswer GetAnswer() const { return m_Answer; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;
    eState state() const { return m_State; }

    /// The text of a refused siege request.
    static std::string GetRaidMultiEntryErrorMessage(int resultCode);
    /// The current banners of the login, by picture number; those whose name carries no number are left out.
    static std::vector<BannerInfo> BuildBannerInfoList(const std::vector<RDHTypes::TownBanner>& banners,
                                                       const DateTime& now);
    /// The rules of a siege from its list entry and its "wtb/info" reply; null when the reply is too short to read.
    static std::shared_ptr<RDHTypes::BattleRegulation> CreateRegulation(const RDHTypes::WTBListData& siege,
                                                                        const RDHWtbInfo& info, const DateTime& now);
    static int MoveOf(eAnswer answer);

    // Handlers of the scene
    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickHelpButton();
    void OnClickTutorialButton();
    void OnClickUpdateButton();
    void OnClickListButton(Ref<SceneObject> row);
    void OnDragBannerWindow();
    void OnClickBannerPagingButton(Ref<SceneObject> pressed);
    void OnClickBannerWindow();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateGetFieldsFirstRequest();
    void UpdateRetryConfirm();
    void UpdateBannerLoadWait();
    void UpdateWaitBannerMove();
    void UpdateUnloadResources();
    void UpdateInitialInfo();
    void UpdateLoadResources();
    void UpdateGotoUnitSelect();
    void UpdateGotoGacha();
    void UpdateGotoPointExchange();
    void UpdateCommonError();
    void UpdateReEntry();
    void UpdateAutoGetFields(float frameTime);

    void CallbackGetFieldsFirst(RDHWtbFields& reply);
    bool ApplyFields(RDHWtbFields& reply);
    void CallbackWtbInfo(const RDHTypes::WTBListData& siege, bool reEntry, RDHWtbInfo& reply);
    void SendWtbInfo(const RDHTypes::WTBListData& siege, bool reEntry);
    void StoreReEntry();

    void BecomeReady();
    void SetupPages();
    void SetupBannerSprites();
    void StartBannerSlide(int index, int direction);
    void OpenHelpPage();
    void OpenInitialInfoWindow();
    void Refuse(const std::string& text);
    void SetBlocker(bool on);
    void FadeLoadAnimIn(bool touchBlocker);

    float m_AutoGetFieldsRequestInterval = AUTO_GET_FIELDS_REQUEST_INTERVAL;
    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;

    Ref<RaidMultiTableListController> m_RaidMultiTableListController;
    Ref<CastleInitialInfoWindow> m_InitialInfoWindow;
    Ref<SceneObject> m_BannerSpriteRoot;
    std::vector<Ref<Sprite>> m_SpriteBannerArray;
    Ref<SceneObject> m_PageSpriteRoot;
    std::vector<Ref<Sprite>> m_SpriteBannerPageArray;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Button> m_ButtonHelp;
    Ref<Button> m_ButtonUpdate;
    Ref<Sprite> m_FreeBannerSprite;
    std::shared_ptr<Atlas> m_AtlasFreeBanner;

    int m_BannerMoveDirection = 1;
    int m_CurrentDispBannerIndex = 0;
    int m_BannerNum = 0;
    float m_CurrentBannerMoveSec = 0;
    std::vector<BannerInfo> m_BannerInfoList;
    bool m_bFreeBanner = false;
    bool m_bAutoGetFieldsRequest = false;
    float m_fAutoGetFieldsTimeCounter = 0;
    /// A poll is out; nothing else is sent until it is answered.
    bool m_bPolling = false;
    bool m_bUnloaded = false;
    /// The help page stands over the table undimmed, and is read by hand rather than through the modal.
    bool m_bUndimmedHelp = false;
    ConfirmWindowLight m_ConfirmWindowLight;
    std::vector<RDHTypes::WTBListData> m_WTBList;
    PointExchangeFlow m_PointExchangeFlow;
    ScreenModal m_Modal;
};

}  // namespace tw
