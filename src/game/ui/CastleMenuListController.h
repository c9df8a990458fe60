// The base of every page of the castle's hub menu window: a scrolling list that shows one or more of the window's
// list states, driven through a small template of steps that each call one hook.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/ui/CastleListState.h"
#include "game/ui/ListControlerLight.h"
#include "game/ui/ListHintLine.h"

namespace tw {

class ListArrowController;

/// The hub calls Setup on every page whenever it is set up, so a page that does not serve the state hides its own
/// object and does nothing else. A page that arrives behind the load animation ends that animation once it is ready;
/// the hub never does. A page answers each answer once, then its own "no answer" value.
class CastleMenuListController : public ListControlerLight {
    COMPONENT(CastleMenuListController, ListControlerLight);

public:
    using eState = CastleList::eState;
    using eTabState = CastleList::eTabState;

    /// Stores the state, runs AfterSetup, then shows the state's hint text (so a hook cannot overwrite it).
    void Setup(eState state);
    /// The page's per-frame work; the hub calls it on the current page only, before it reads the answer.
    void UpdateMain() { AfterUpdateMain(); }
    /// Runs AfterDelete, then shows the hint text of the last set-up state again.
    void Delete();
    eTabState GetTabState() const { return m_TabState; }
    eState GetStateMem() const { return m_StateMem; }
    /// The list states this page object serves, from the window's scene; the hub fills its page table from them.
    const std::vector<eState>& GetServedStates() const { return m_ServedStates; }
    bool IsServe(eState state) const;
    /// Gives a page without a hint line of its own the window's line.
    void SetTeropIfNone(const Ref<ListHintLine>& terop) {
        if (!m_Terop) m_Terop = terop;
    }
    /// How the page closes the whole window, as the window's close button does; the window gives it to its pages.
    void SetCloseWindow(std::function<void()> close) { m_CloseWindow = std::move(close); }

    /// The pending answer in the page's own enumeration; read once a frame right after UpdateMain.
    virtual int GetAnswer() { return 0; }
    /// A tab button was pressed; called after the hub redrew its tabs, also when the tab did not change.
    virtual void OnChangeTab([[maybe_unused]] eTabState tabState) {}
    /// The hub window finished opening with this page current.
    virtual void OnJustOpenWindow() {}
    /// Whether back and close may leave the page now.
    virtual bool IsClosable() { return true; }
    /// Whether a tab tap may change what the page lists now; the hub leaves its tabs as they are otherwise.
    virtual bool TakesTabChange() { return true; }
    /// The page's object was shown again.
    virtual void AfterOnEnable() {}
    /// Whether a forced return to the title may happen now; true only while idle in the page's main state.
    virtual bool IsReturnTitleEnable() { return false; }

protected:
    virtual void AfterSetup([[maybe_unused]] eState state) {}
    virtual void AfterUpdateMain() {}
    virtual void AfterDelete() {}

    void OnEnable() override;
    /// Shows the hint text of a list state, when the page has a hint line.
    void ShowHint(eState state);
    /// Closes the window that holds the page; nothing for a page outside a window.
    void CloseWindow() {
        if (m_CloseWindow) m_CloseWindow();
    }

    Ref<ListHintLine> m_Terop;
    Ref<ListArrowController> m_ArrowController;
    eState m_StateMem = eState::eMax;
    eTabState m_TabState = eTabState::eMax;
    std::vector<eState> m_ServedStates;

private:
    std::function<void()> m_CloseWindow;
};

}  // namespace tw
