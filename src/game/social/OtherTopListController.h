// The other menu, a page of the castle hub's list window: the game's news, notices, help and questions in the web
// window, its pages outside the game in the browser, the profile, the gem balance, the entry of a promotion code,
// the clearing of the downloaded data, and the return to the title.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/master/GameMessage.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class SpecifiedAssetBundleDownloader;

class Label;
class OtherHougyokuInfoWindow;
class OtherFennoryIDController;
class OtherSerialCodeController;
struct RDHPlayerGet;

class OtherTopListController : public CastleMenuListController {
    COMPONENT(OtherTopListController, CastleMenuListController);

public:
    enum class eState {
        eMain = 0,
        eSerialCode = 1,
        eInitialInfo = 4,
        eWaitPlayerGet = 6,
        eDispHougyokuNum = 7,
        eWaitClearCacheConfirm = 8,
        eWaitClearCacheQuitConfirm = 9,
        eFennoryID = 10,
        eWaitCardDataDownloadStart = 11,
        eWaitCardDataDownload = 12,
        eWaitWarningDownloadConfirm = 15,
        eOpenHelpFadeStart = 13,
        eOpenHelpFadeWait = 14,
    };
    enum class eAnswerState { eProfile = 0, eGameSetting = 1, eTitle = 2, eMax = 3 };

    /// The free storage, in MiB, that the card picture download asks for.
    static constexpr int64_t REQUIRE_STORAGE_FREE_SIZE = 400;
    static constexpr int CELLHEIGHT = 96;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = -200;
    static constexpr Vector4 CLIPRANGE{0, 0, 784, 412};
    static constexpr Vector2 FIRST_CELL{0, -52};

    /// The entries of the menu in their order, with the names of their buttons; `flagBit` names the bit of the login
    /// flag that shows the entry, or -1 for always.
    struct Entry {
        const char* button;
        GameMessage::eID text;
        GameMessage::eID info;
        int flagBit = -1;
    };
    /// The next showing of the page opens its help at once: the castle opens the list on this page to show it.
    static void SetOpenHelpFlag() { s_bOpenHelpFlag = true; }
    /// The entries shown with this login flag, in order.
    static std::vector<const char*> ShownButtons(int64_t loginFlag);

    int GetAnswer() override { return static_cast<int>(std::exchange(m_AnswerState, eAnswerState::eMax)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    eState GetPageState() const { return m_State; }

    void OnButton1() { OpenWeb(CastleInitialInfoWindow::eDispState::eOtherInfo); }
    void OnButton2() { OpenWeb(CastleInitialInfoWindow::eDispState::eOtherImportantInfo); }
    void OnButton3();
    void OnButton4();
    void OnButton6();
    void OnButton8() { OpenWeb(CastleInitialInfoWindow::eDispState::eHelp); }
    void OnButton9() { OpenWeb(CastleInitialInfoWindow::eDispState::eOtherFAQ); }
    void OnButton10();
    void OnButton11();
    void OnButton12();
    void OnButton14();
    void OnButton17();
    void OnButton15() { Answer(eAnswerState::eTitle); }
    void OnButton16();
    void OnButton18();

protected:
    void Awake() override;
    void AfterSetup(CastleList::eState state) override;
    /// A page that goes while one of its windows is up, as when the town goes: the window, its dim and its blocker
    /// end with the page.
    void AfterDelete() override;
    void AfterUpdateMain() override;

private:
    /// Queues every commander's picture and the card grounds and frames that are not in the cache yet, when the
    /// storage has room for them; true when something was queued.
    bool SetupCardDataDownload();
    /// The free storage of the game's data, in whole MiB.
    static int64_t CheckStrageFreeSize();
    void UpdateCardDataDownload();
    void Answer(eAnswerState answer);
    /// The caption and the explanation of the button at `index` of the list.
    void WriteTexts(size_t index);
    bool IsIdle() const { return m_State == eState::eMain; }
    void UpdateOpenHelp();

    static inline bool s_bOpenHelpFlag = false;
    void OpenWeb(CastleInitialInfoWindow::eDispState page);
    /// Opens an outside page in the browser; a setting that holds no web address opens nothing.
    void OpenOutside(const std::string& address);
    void CallbackPlayerGet(RDHPlayerGet& reply);
    void UpdateClearCacheConfirm();

    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<Label>> m_LabelButtonArray;
    std::vector<Ref<Label>> m_LabelButtonInfoArray;
    Ref<CastleInitialInfoWindow> m_InitialInfoWindow;
    Ref<OtherHougyokuInfoWindow> m_HougyokuInfoWindow;
    Ref<OtherSerialCodeController> m_SerialCodeController;
    Ref<OtherFennoryIDController> m_FennoryIDController;
    Ref<SceneObject> m_TouchBloker;
    Ref<SpecifiedAssetBundleDownloader> m_CABManager;
    /// Whether the storage had room for the card pictures at the last check, and how many bundles were queued.
    bool m_reserveStorageFreeSize = true;
    int m_loadNum = 0;

    ScreenModal m_Modal;
    eState m_State = eState::eMain;
    eAnswerState m_AnswerState = eAnswerState::eMax;
};

ENUM_NAMES(OtherTopListController::eState, eMain, eSerialCode, eInitialInfo, eWaitPlayerGet, eDispHougyokuNum,
           eWaitClearCacheConfirm, eWaitClearCacheQuitConfirm, eFennoryID);

}  // namespace tw
