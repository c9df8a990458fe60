// The grid of the collection tab: every speciality that a check-in area yields, or those of one filter, each as its
// picture when the viewer knows it and as a question mark otherwise.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/ui/ListControlerLight.h"

namespace tw {

class Atlas;
class Button;
class Label;
class Sprite;
class SpecialityCollectWindow;
class SpecialityTableManager;

/// One cell of the grid: the picture or the question mark, the new mark and the selection frame.
class SpecialityTableCellController : public Component {
    COMPONENT(SpecialityTableCellController, Component);

public:
    static constexpr const char* kQuestionSprite = "japanmap_question";
    static constexpr float kIconSide = 100;
    static constexpr float kQuestionSide = 64;

    /// Takes the cell's button.
    void Setup();
    /// With the picture when `bDispAtlas`, else as a question mark.
    void UpdateData(int id, bool bDispAtlas);
    /// The normal look, or dimmed for a speciality known only through the other side. Dimmed cells still take taps.
    void SetActiveDisp(bool flg);
    void SetSelect(bool flg);
    void NewOff();
    /// The atlas that holds the question mark.
    void SetQuestionAtlas(std::shared_ptr<Atlas> atlas) { m_AtlasCommonUI = std::move(atlas); }

private:
    Ref<Button> m_Button;
    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteBG;
    Ref<Sprite> m_SpriteNewIcon;
    Ref<Sprite> m_SpriteSelect;
    std::shared_ptr<Atlas> m_AtlasCommonUI;
};

class SpecialityCollectListController : public ListControlerLight {
    COMPONENT(SpecialityCollectListController, ListControlerLight);

public:
    static constexpr int CELLNUM_ICON = 24;
    static constexpr int CELLHEIGHT_ICON = 112;
    static constexpr int CELLMAXPERLINE_ICON = 4;
    static constexpr int CELLCHANGEOFFSET_ICON = 100;
    static constexpr float CELLWIDTH_ICON = 112;
    static constexpr Vector4 CLIPRANGE{0, 0, 450, 430};

    /// For one mode: copies the lord's and the allies' lists from the save and lists everything.
    void SetUp(bool bFriend);
    void SetFriendSpecialityIDList(std::vector<int> idList) { m_FriendSpecialityIDList = std::move(idList); }

    void AbstractMine();
    void AbstractFriend();
    void AbstractPref(int pref);
    /// -1 for the whole country.
    void Abstract(int district);

    void UpdateScroll();
    void UpdateDisp();
    using ListControlerLight::UpdateCell;
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

    /// The displayed ids that the viewer knows.
    int GetHaveNum() const;
    int GetDispListNum() const { return static_cast<int>(m_DispIDList.size()); }
    /// Own mode: the lord or an ally owns it; ally mode: the ally owns it.
    bool IsHaveSpeciality(int id) const;
    bool IsHave() const { return IsHaveSpeciality(m_SelectID); }
    int GetSelectID() const { return m_SelectID; }
    bool IsFriend() const { return m_bFriend; }
    void ResetSelect();

    /// Shows a selection on the maps; without `bDispArea` no prefecture is lit.
    void SetSelectDisp(int id, bool bDispArea);
    void SetQuestionAtlas(const std::shared_ptr<Atlas>& atlas);

    void OnClickListButton(Ref<SceneObject> go);
    void OnLongTouchListButton(Ref<SceneObject> go);
    void OnClickScrollBarBackground();
    void OnDragScrollBarForeground();

protected:
    void Awake() override;
    void Start() override;

private:
    /// Known only through the other side: dimmed.
    bool IsKnownOnlyByOtherSide(int id) const;
    void UpdateSelectFrames();
    void ShowArrow();
    bool IsMapBusy() const;
    /// The cell's data index, or -1 when the object is no cell of the pool.
    int DataIndexOf(const Ref<SceneObject>& go) const;

    std::vector<int> m_DispIDList;
    std::vector<int> m_PlayerSpecialityIDList;
    std::vector<int> m_JointedSpecialityIDList;
    std::vector<int> m_FriendSpecialityIDList;
    bool m_bFriend = false;
    int m_SelectID = -1;
    Ref<SpecialityCollectWindow> m_CollectWindow;
    Ref<SpecialityTableManager> m_Manager;
    std::vector<Ref<SpecialityTableCellController>> m_ButtonIconArray;
    Ref<SceneObject> m_GridIcon;
    Ref<SceneObject> m_Arrow;
    Ref<SceneObject> m_OverLimit;
    Ref<Label> m_LabelOverLimit;
    /// Where the first cell stands, from the top middle of the list's panel.
    Vector2 m_FirstCell{-168, -56};
    std::optional<Vector4> m_RestClip;
};

/// Makes the collection window for the screen and gets rid of it again.
class SpecialityCollectFactory : public Component {
    COMPONENT(SpecialityCollectFactory, Component);

public:
    static constexpr Vector3 kWindowPlace{-223, 0, 0};

    Ref<SpecialityCollectWindow> Create();
    void Destroy();

private:
    Ref<SceneObject> m_Template;
    Ref<SpecialityCollectWindow> m_CollectWindow;
};

}  // namespace tw
