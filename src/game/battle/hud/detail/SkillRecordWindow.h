#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/cards/skill/SkillRecordText.h"
#include "game/master/BattleTypes.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
class BattleUnit;
class Label;
class Sprite;
class UIDraggablePanel;

/// The battle window that explains one unit's status changes of one kind: a status line for each changed value, the
/// skills and gear that caused it with their levels and the turns they have left, and an icon beside each status line.
/// A touch on one of the five status marks of a unit's badge opens it while the battle waits for the player's input,
/// or while a replay stands paused.
///
/// While it is open the player list, the log, the bottom buttons and the replay panel step aside and the unit's status
/// window shows; closing brings back each of them that it put away.
class SkillRecordWindow : public CommonWindowController {
    COMPONENT(SkillRecordWindow, CommonWindowController);

public:
    using eRoughType = SkillRecordText::eRoughType;

    /// The left column's lines that fit without scrolling.
    static constexpr int kLineMax = 13;
    /// The window's width, by which it stands left of the middle for a unit of the west side.
    static constexpr float WINDOW_WIDTH = 460.0f;
    /// The icons pop in one after another, this far apart, and later while the window still opens.
    static constexpr float kIconInterval = 0.05f;
    static constexpr float kIconOpeningDelay = 0.4f;

    static inline Ref<SkillRecordWindow> Instance;

    /// Fills both columns, the icons and the title for the unit and the kind. May be called again while open.
    void SetUp(BattleUnit& unit, eRoughType type);
    /// Keeps the battle's skill icon atlas for the icons.
    void SetAtlasArray(std::vector<std::shared_ptr<Atlas>> atlas);
    /// Starts closing; true when the window is now closing.
    bool Hide();
    void OnClickClose();

    eRoughType dispType() const { return m_dispType; }
    BattleUnit* unit() const { return m_unit.lock().get(); }
    bool dispButtonUp() const { return m_dispButtonUp; }
    void dispButtonUp(bool shown) { m_dispButtonUp = shown; }
    bool dispButtonDown() const { return m_dispButtonDown; }
    void dispButtonDown(bool shown) { m_dispButtonDown = shown; }
    /// Where the window's root stands for a unit of `corps` on a view of this size.
    static Vector3 RootPosition(BattleUtil::eCorps corps, Vector2 viewSize);

    /// A touch on one of the status marks of the unit's badge: switches the page of an open window, or opens it.
    static void OnPressStatusMark(BattleUnit& unit, eRoughType type);

protected:
    void Awake() override;
    void OnDestroy() override;
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustOpen() override;

private:
    /// Shows the icon of value type `t` in slot `index`; returns the next slot.
    int DispIcon(const SkillRecordText::Icon& icon, int index);
    void PlayTweenAnime(SceneObject& slot, int index);
    void HideIcons();
    void SetArrow(int which, bool shown);
    void RunClosing();

    Ref<SceneObject> m_root;
    Ref<UIDraggablePanel> m_Panel;
    Ref<SceneObject> m_Blocker;
    Ref<Label> m_LabelTitle;
    std::vector<Ref<SceneObject>> m_ObjIcon;
    std::vector<Ref<Sprite>> m_SpriteIcon, m_SpriteIconFrame;
    Ref<SceneObject> m_ColliderClipArea;
    std::vector<Ref<Label>> m_Text;
    std::vector<Ref<Sprite>> m_Arrow;

    std::weak_ptr<BattleUnit> m_unit;
    std::weak_ptr<BattleUnit> m_dispUnit;
    std::vector<std::shared_ptr<Atlas>> m_skillIconAtlas;
    eRoughType m_dispType = eRoughType::ParamUp;
    std::array<bool, 2> m_closeWithTabs{};
    bool m_openWithStatus = false;
    bool m_openWithDelpoy = false;
    bool m_openWithPlayerButtonsClose = false;
    bool m_openWithReplayClose = false;
    std::string m_recordStr;
    bool m_dispButtonUp = false, m_dispButtonDown = false;
    /// The panel's clip as the layout gives it, where each set-up puts it back.
    Vector4 m_clip{0};
};

}  // namespace tw
