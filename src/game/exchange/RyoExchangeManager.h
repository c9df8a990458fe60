#pragma once

#include "game/core/screens/FeatureScreens.h"
#include "game/exchange/ExchangeShopFrame.h"
#include "game/shop/GemShopFlow.h"

namespace tw {

class CastleEstateDispController;
struct RDHRyo_ShopGet_List;

/// The gem exchange, which the castle runs as a sub-scene from the shop page of the hub list: the goods of the
/// limited and the permanent gem shops for gems, and the way to the gem shop when the gems do not reach.
class RyoExchangeManager : public SubSceneScreen {
    COMPONENT(RyoExchangeManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddRyoExchange";

    enum class eState {
        eMain = 0,
        eGetListRequest = 1,
        eGetListResponseWait = 2,
        eLoadTexture = 3,
        eWaitOpenLoadAnim = 4,
        eOnClickReturnButton = 9,
        eOnClickCloseButton = 10,
        eGetListError = 11,
        eShortRyo = 12,
        eWaitRyoShop = 19,
    };
    enum class eTab { eLimit, eBuilding, eCard, eGear, eOther, eMax };

    static inline Ref<RyoExchangeManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain && m_Frame->IsMain(); }
    void DestructForReturnTitle() override;
    eState GetState() const { return m_State; }

    void OnClickRyouButton();
    void OnClickReturnButton();
    void OnClickCloseButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateLoadTexture();
    void KickGetList();
    void CallbackGetList(RDHRyo_ShopGet_List& reply);
    void UpdateWaitOpenLoadAnim();
    void UpdateGetListError();
    void UpdateGemShop();
    void CallbackReturnBack();

    eState m_State = eState::eMain;
    int m_MoveState = MOVE_NONE;
    Ref<SceneObject> m_EditObject;
    Ref<ExchangeShopFrame> m_Frame;
    Ref<CastleEstateDispController> m_CastleEstateDispController;
    Ref<SceneObject> m_TouchBlocker;
    GemShopFlow m_GemShopFlow;
    bool m_bShownAtLoad = false;
};

ENUM_NAMES(RyoExchangeManager::eState, eMain, eGetListRequest, eGetListResponseWait, eLoadTexture, eWaitOpenLoadAnim,
           eOnClickReturnButton, eOnClickCloseButton, eGetListError, eShortRyo, eWaitRyoShop);

}  // namespace tw
