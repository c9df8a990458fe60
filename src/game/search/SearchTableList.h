// The list of the search screen: a cell for each search of the chosen tab, and the two tabs.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "game/data/search/SearchData.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class Sprite;

/// One search: its name, where its deck is or how long until it returns, its difficulty and time, what its routes
/// bring and the attempts that a limited mission leaves. While shown it redraws itself from the search manager every
/// frame, so that the time left and the state stay current.
class SearchTableListCellController : public Component {
    COMPONENT(SearchTableListCellController, Component);

public:
    using State = SearchData::State;

    static constexpr const char* SPRITENAME_SELECTED = "UI_main_window_menu_17";
    static constexpr const char* SPRITENAME_DESELECTED = "UI_main_window_menu_16";
    static constexpr Color TITLETEXT_COLOR_SELECTED = Color::FromBytes(62, 52, 36);
    static constexpr Color TITLETEXT_COLOR_DESELECTED = Color::FromBytes(255, 255, 255);
    static constexpr Color TIMETEXT_COLOR_ENABLE = Color::FromBytes(255, 240, 0);
    static constexpr Color TIMETEXT_COLOR_SEARCH = Color::FromBytes(168, 251, 146);
    static constexpr Color TIMETEXT_COLOR_BATTLE = Color::FromBytes(255, 149, 107);
    static constexpr Color TIMETEXT_COLOR_END = Color::FromBytes(116, 244, 255);
    static constexpr const char* SEARCH_ICON_NAME_ENABLE = "UI_main_mark_07";
    static constexpr const char* SEARCH_ICON_NAME_SEARCHING = "UI_main_mark_08";
    static constexpr const char* SEARCH_ICON_NAME_BATTLE = "UI_main_mark_09";
    static constexpr const char* SEARCH_ICON_NAME_END = "UI_main_mark_10";
    static constexpr Color QUICKINFOTEXT_COLOR_SELECTED = Color::FromBytes(132, 60, 12);
    static constexpr Color QUICKINFOTEXT_COLOR_DESELECTED = Color::FromBytes(255, 246, 209);

    void Setup();
    /// Name, state text and mark; the state text is written again only when the state changed or with `loopList`.
    void UpdateData(const SearchData& data, bool loopList);
    /// Difficulty and time, reward ranges and limited attempts.
    void FirstUpdateData(const SearchData& data);
    void SetDisp(bool flg);
    void SetSelected(bool flg);
    int SearchID() const { return m_eSearchID; }

    /// The text of a search under way: the route and the time left at `now`.
    static std::string SearchingText(const SearchData& data, DateTime now);

protected:
    void Update() override;

private:
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelInfo;
    Ref<Sprite> m_SpriteBG;
    Ref<Sprite> m_StateIcon;
    Ref<Label> m_LabelRewardZeni;
    Ref<Label> m_LabelRewardKome;
    Ref<Label> m_LabelRewardBattlePoint;
    Ref<Label> m_LabelQuickInfo;
    Ref<SceneObject> m_LimitChallengeObject;
    Ref<Label> m_LabelLimitChallenge;
    Ref<SceneObject> m_LockObject;
    State m_eState = State::Invalid;
    int m_eSearchID = -1;
};

/// A tab of the search screen, normal or special.
class SearchTableTab : public Component {
    COMPONENT(SearchTableTab, Component);

public:
    static constexpr const char* SPRITENAME_TAB_ACTIVE = "UI_main_window_menu_tab02";
    static constexpr const char* SPRITENAME_TAB_PASSIVE = "UI_main_window_menu_tab03";

    void Enable();
    void Disable();
    void SetLabel(const std::string& strLabel);

private:
    Ref<Label> m_Label;
    Ref<Sprite> m_TabBG;
};

/// The searches of the search manager's open-type list, or a single search, in a ring of eight cells.
class SearchTableListController : public ListControlerLight {
    COMPONENT(SearchTableListController, ListControlerLight);

public:
    static constexpr int CELLNUM_ICON = 8;
    static constexpr int CELLHEIGHT_ICON = 185;
    static constexpr int CELLMAXPERLINE_ICON = 1;
    static constexpr int CELLCHANGEOFFSET_ICON = 200;

    /// -1 lists the open-type list; a search id lists that one search.
    void Setup(int search_id);
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void ForceUpdateCell(int search_id);
    void UpdateSelectedDisp(const SearchData* data);
    void ForceUpdateSelectedDisp(int search_id);
    std::shared_ptr<SearchData> GetPushedButtonData(const Ref<SceneObject>& button) const;
    void ResetScrollPos() { ResetLoop(); }

protected:
    void Start() override;

private:
    int ListCount() const;

    Ref<SceneObject> m_GridIcon;
    std::vector<Ref<SearchTableListCellController>> m_ButtonArray;
};

}  // namespace tw
