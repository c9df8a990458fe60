#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/api/AppApi.h"
#include "game/api/GachaApi.h"
#include "game/api/GearApi.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/master/CardData.h"
#include "game/shop/GemShopFlow.h"
#include "game/shop/gacha/GachaPresentInfo.h"
#include "game/shop/gacha/ShopGachaDispData.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Atlas;
class CastleInitialInfoWindow;
class GachaRateWebViewWindow;
class Label;
class ListArrowController;
class ShopGachaAnimManager;
class ShopGachaConfirmWindow;
class ShopGachaDetailController;
class ShopGachaListButtonController;
class ShopGachaTicketTableWindow;
class GetCardTableManager;

/// The gacha screen: the gachas that the server offers, the selected one's picture and draw buttons, the confirm
/// window, the draw with its presentation and result screen, and the way to the rates screen and the gem shop. The
/// castle runs it as a sub-scene: Setup once the screen is shown, UpdateMain every frame followed by GetMoveState,
/// Delete when it is left.
///
/// Its states spread over this file's .cpp (entering, the list, leaving), ShopGachaManager_Draw.cpp (the draw from
/// the buttons to the result screen), ShopGachaManager_Pictures.cpp (the banner, button and large-image atlases) and
/// ShopGachaManager_SidePaths.cpp (the information and probability pages).
class ShopGachaManager : public SubSceneScreen {
    COMPONENT(ShopGachaManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddShopGacha";

    enum class eState {
        eCheckABVersion = 0,
        eWaitCheckABVersion = 1,
        eWaitConfirmReturnTitle = 2,
        eErrorCheckABVersion = 3,
        eSetup = 4,
        eWaitLoadTexture = 5,
        eWaitOpenLoadAnim = 6,
        eMain = 7,
        eFromMainConfirm = 8,
        eFromDispResultConfirm = 9,
        eRyoShop = 14,
        eFromMainCardLimitOver = 17,
        eFromDispResultCardLimitOver = 18,
        eWaitGetGachaList = 20,
        eWaitGetItemList = 21,
        eWaitMainGachaPlay = 22,
        eWaitFromDispResultGachaPlay = 23,
        eWaitCloseGachaTicketTableWindow = 24,
        eWaitNotHaveTicketError = 25,
        eSetAutoFavorites = 26,
        eErrorSetAutoFavorites = 27,
        eWaitSetAutoFavorites = 28,
        eWaitLoadTextureBeforeGachaPlay = 29,
        eWaitAnimation = 30,
        eDispResult = 31,
        eWaitLoadAnimCloseForRaidMultiReturn = 33,
        eWaitLoadAnimCloseForGachaRate = 34,
        eStartLoadAnimRefresh = 35,
        eWaitLoadAnimRefresh = 36,
        eInitialInfoUnloadResources = 37,
        eInitialInfo = 38,
        eGachaRateUnloadResources = 39,
        eGachaRate = 40,
        eLoadResources = 41,
        eGachaError = 42,
        eFromDispResultGachaError = 43,
        eGachaLimitError = 44,
    };
    enum class eDetailButtonID { eRateList = 0, eRate = 1, eDetail = 2 };

    static constexpr int MOVE_GACHA_RATE = 115;
    /// The rows that the list shows at once; with more, its arrows show.
    static constexpr int MAX_CELL_INSIDE_PANEL = 3;
    static constexpr float DETAIL_BUTTON_WIDTH = 118;

    // The pictures: each atlas holds a fixed range of ids, and is the bundle of its index after the first id.
    static constexpr int GACHA_BUTTON_TEXTURE_NUM = 25;
    static constexpr int GACHA_BANNER_TEXTURE_NUM = 5;
    static constexpr int GACHA_LARGE_IMAGE_TEXTURE_NUM = 15;
    static constexpr int GACHA_BUTTON_ABVERSION_TOP_ID = 950000;
    static constexpr int GACHA_BANNER_ABVERSION_TOP_ID = 950010;
    static constexpr int GACHA_LARGE_IMAGE_ABVERSION_TOP_ID = 950020;

    static inline Ref<ShopGachaManager> Instance;
    /// Set by the town each time it opens the screen: the next Setup selects the first row.
    static inline bool m_InitSelectedIndex = true;

    void Setup() override;
    void UpdateMain() override;
    /// Not cleared by reading.
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;
    /// The draw's presentation, the result screen, the windows and messages, the busy sign and the blocker end at
    /// once. A draw that the server makes afterwards still brings its commanders, gear and items to the lord.
    void EndFlows() override;
    /// After a draw: the castle enters the screen afresh so that the list is loaded anew.
    bool IsGachaListRefresh() const { return m_GachaListRefresh; }
    bool IsGachaListReload() const { return m_GachaListReload; }

    eState GetState() const { return m_State; }
    const std::vector<ShopGachaDispData>& GetGachaDispDataArray() const { return m_GachaDispDataArray; }
    /// The selected row, or null without rows.
    const ShopGachaDispData* SelectedRow() const;
    int SelectedIndex() const;
    /// Hides the screen's header while a window of the result stands over the screen itself, which the result
    /// steps aside for, and shows it again.
    void SetHeaderShown(bool shown);
    /// How many of an item the player holds, by the server's last word on the items.
    int HeldItemCount(int itemId) const;

    // The pictures, for the list and the detail panel. The atlas of a picture that is not there is null.
    static int CalcButtonTextureIndex(int buttonID) { return buttonID / GACHA_BUTTON_TEXTURE_NUM; }
    static int CalcBannerTextureIndex(int bannerID) { return bannerID / GACHA_BANNER_TEXTURE_NUM; }
    static int CalcLargeImageTextureIndex(int bannerID) { return bannerID / GACHA_LARGE_IMAGE_TEXTURE_NUM; }
    std::shared_ptr<Atlas> ButtonAtlas(int buttonID) const;
    std::shared_ptr<Atlas> BannerAtlas(int bannerID) const;
    std::shared_ptr<Atlas> LargeImageAtlas(int bannerID) const;
    /// The sprite of a picture in its atlas: the bundle's name and four digits.
    std::string ButtonSprite(int buttonID) const;
    std::string BannerSprite(int bannerID) const;
    std::string LargeImageSprite(int bannerID) const;

    // Handlers of the scene
    void OnClickButton(Ref<SceneObject> cell);
    void OnClickGachaButton(Ref<SceneObject> button);
    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickRyoButton();
    void OnClickGachaRateListButton();
    void OnClickGachaDetailButton();
    void OnClickGachaRateButton();
    void OnClickGachaTicketListButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Pictures;

    // Entering and the list
    void KickCheckABVersion();
    void CallbackCheckABVersion(RDHAppCheck_Version& reply);
    void KickGetGachaList();
    void CallbackGetGachaList(RDHGachaGet_List& reply);
    void KickGetItemList();
    void CallbackGetItemList(ItemsReply& reply);
    void UpdateSetup();
    void UpdateWaitLoadTexture();
    void UpdateWaitOpenLoadAnim();
    void UpdateErrorCheckABVersion();
    void UpdateWaitConfirmReturnTitle();
    void UpdateRyoShop();
    void UpdateWaitForCover();
    /// Shows the selected row in the detail panel, with the buttons beneath it that suit it.
    void ShowSelected();
    void SetCenterPositionDetailButtons();
    void ShowHoldings();
    void Select(int cellIndex);

    // The draw, in ShopGachaManager_Draw.cpp
    void OpenConfirm(const std::shared_ptr<RDHTypes::Gacha>& gacha, eState next);
    void UpdateConfirm();
    void UpdateTutorialDraw();
    void UpdateTutorialAfterDraw();
    void StartDraw(const RDHTypes::Gacha& gacha);
    bool IsCardCapacityOver() const;
    void CardLimitOverError();
    void UpdateCardLimitOver();
    void KickPlayGacha(int id, int num, int limitNum, int ticketID);
    void CallbackPlayGacha(RDHGachaPlay& reply);
    void TakeDrawnThings(const RDHGachaPlay& reply);
    void AddGachaPresentList(const RDHTypes::DeckItem& item);
    void UpdateSetAutoFavorites();
    void CallbackSetAutoFavorites(RDHBase& reply);
    void UpdateErrorSetAutoFavorites();
    void StartIconLoads();
    void UpdateWaitLoadTextureBeforeGachaPlay();
    void UpdateWaitAnimation();
    void UpdateDispResult();
    void UpdateStartLoadAnimRefresh();
    void UpdateWaitLoadAnimRefresh();
    void UpdateGachaError();
    void ShowDrawError(const std::string& text, eState state);
    void SetScreenShown(bool shown);
    /// From the draw's request until its presentation has played out.
    bool IsDrawUnderWay() const;

    // The pages, in ShopGachaManager_SidePaths.cpp
    void UpdateUnloadResources();
    void openWebViewWindowGachaInfo(const std::string& url);
    void openWebViewWindowGachaRate();
    void UpdateInitialInfo();
    void UpdateGachaRate();
    void UpdatePageClosed();
    void UpdateLoadResources();
    void UpdateTicketTable();

    // The pictures, in ShopGachaManager_Pictures.cpp
    void CreateIDArray();
    void InitializeKey();
    void DropStaleCache(int bannerABVer);
    void LoadTexture();
    bool isLoadEnd() const;
    void ReleaseTextures();

    eState m_State = eState::eMain;
    int m_MoveState = MOVE_NONE;

    Ref<SceneObject> m_EditObject;
    Ref<SceneObject> m_FooterObject;
    Ref<ShopGachaDetailController> m_Detail;
    Ref<ShopGachaListButtonController> m_List;
    Ref<ListArrowController> m_ArrowController;
    Ref<ShopGachaConfirmWindow> m_ConfirmWindow;
    Ref<GetCardTableManager> m_Result;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_LabelGachaRateListButtonName;
    Ref<Label> m_RyoLabel;
    Ref<Label> m_GachaPLabel;
    Ref<Label> m_LabelEmpty;
    std::vector<Ref<SceneObject>> m_DetailButtons;
    Ref<CastleInitialInfoWindow> m_CastleInitialInfoWindow;
    Ref<GachaRateWebViewWindow> m_GachaRateWebViewWindow;
    Ref<ShopGachaTicketTableWindow> m_GachaTicketTableWindow;

    RDHGachaGet_List m_RDHGachaGetList;
    std::vector<ShopGachaDispData> m_GachaDispDataArray;
    std::vector<CardPtr> m_GetCardList;
    std::vector<GachaPresentInfo> m_GetGachaPresentList;
    /// The player's items, from the item list and from each draw's reply.
    std::vector<RDHTypes::DeckItem> m_HeldItems;
    /// The gacha that the open confirm window stands for; the retry of the result screen draws it again.
    std::shared_ptr<RDHTypes::Gacha> m_ConfirmGacha;
    bool m_GachaListRefresh = false;
    bool m_GachaListReload = false;
    eState m_ConfirmFrom = eState::eMain;

    // The pictures
    int m_ABVer = 0;
    std::vector<int> m_BannerIDList;
    std::vector<int> m_ButtonIDList;
    std::map<int, AssetTicket> m_GachaButtonAtlasHandleDic;
    std::map<int, AssetTicket> m_GachaBannerAtlasHandleDic;
    std::map<int, AssetTicket> m_GachaLargeImageAtlasHandleDic;
    std::map<int, std::string> m_GachaButtonTextureNameDic;
    std::map<int, std::string> m_GachaBannerTextureNameDic;
    std::map<int, std::string> m_GachaLargeImageTextureNameDic;

    ScreenModal m_Modal;
    GemShopFlow m_GemShopFlow;
};

ENUM_NAMES(ShopGachaManager::eState, eCheckABVersion, eWaitCheckABVersion, eWaitConfirmReturnTitle,
           eErrorCheckABVersion, eSetup, eWaitLoadTexture, eWaitOpenLoadAnim, eMain, eFromMainConfirm,
           eFromDispResultConfirm, eRyoShop, eFromMainCardLimitOver, eFromDispResultCardLimitOver, eWaitGetGachaList,
           eWaitGetItemList, eWaitMainGachaPlay, eWaitFromDispResultGachaPlay, eWaitCloseGachaTicketTableWindow,
           eWaitNotHaveTicketError, eSetAutoFavorites, eErrorSetAutoFavorites, eWaitSetAutoFavorites,
           eWaitLoadTextureBeforeGachaPlay, eWaitAnimation, eDispResult, eWaitLoadAnimCloseForRaidMultiReturn,
           eWaitLoadAnimCloseForGachaRate, eStartLoadAnimRefresh, eWaitLoadAnimRefresh, eInitialInfoUnloadResources,
           eInitialInfo, eGachaRateUnloadResources, eGachaRate, eLoadResources, eGachaError, eFromDispResultGachaError,
           eGachaLimitError);

}  // namespace tw
