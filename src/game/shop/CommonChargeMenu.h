#pragma once

#include <vector>

#include "game/api/records/Shop.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class CastleEstateDispController;
class CastleInitialInfoWindow;
class Label;
class ShopRyoListControler;

/// The gem purchase menu: the estate counters, the packs, a close button and the page that the law on prepaid means
/// of payment asks for. Callers fetch the packs with KickShopGetList, and on eReady call Setup and open the menu; on
/// eBack they cover the screen and close it.
class CommonChargeMenu : public CommonWindowController {
    COMPONENT(CommonChargeMenu, CommonWindowController);

public:
    enum class eState {
        eIdle,
        eWaitShopGetList,
        eReady,
        eError,
        eMain,
        eUnloadResources,
        eWaitOpenWebView,
        eWaitWebView,
        eLoadResources,
        eWaitOpenLoadAnim,
        eMax
    };
    enum class eAnswerState { eNone, eReady, eError, eBack };

    static inline Ref<CommonChargeMenu> Instance;

    eState state() const { return m_State; }
    /// Asks the game server for the packs.
    void KickShopGetList();
    /// Returns the answer and clears it.
    eAnswerState GetAnswerState() { return std::exchange(m_AnswerState, eAnswerState::eNone); }
    /// Prepares the menu for opening: the packs as the hub's gem page, and the captions.
    void Setup();

    void OnClickCloseButton();
    void OnClickFundSettlementButton();

protected:
    void Awake() override;
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void OnShopList(bool failed, const std::vector<RDHTypes::ShopItem>& items);

    eState m_State = eState::eMain;
    Ref<SceneObject> m_TouchBlocker;
    eAnswerState m_AnswerState = eAnswerState::eNone;
    Ref<ShopRyoListControler> m_RyoList;
    Ref<CastleEstateDispController> m_Param;
    Ref<CastleInitialInfoWindow> m_InitialInfoWindow;
    Ref<Label> m_LabelInitialInfo;
};

ENUM_NAMES(CommonChargeMenu::eState, eIdle, eWaitShopGetList, eReady, eError, eMain, eUnloadResources, eWaitOpenWebView,
           eWaitWebView, eLoadResources, eWaitOpenLoadAnim, eMax);

}  // namespace tw
