#pragma once

#include <string>
#include <vector>

#include "game/lobby/BattleRegulations.h"

namespace tw {

class Button;
class Label;
class Sprite;
class UIDraggablePanel;
class UnitIcon;

/// The right half of the battle table: the chosen battle's terms. Against the computer in three tabs: the commanders
/// it may drop, the battle's information and its explanation; for a field battle or a series, one page of terms. It
/// shows and enables the entry buttons; the table handles their presses.
class BattleTableInfoController : public Component {
    COMPONENT(BattleTableInfoController, Component);

public:
    enum class eCPUInfoType { Drops = 0, Info = 1, Explain = 2 };

    void UpdateData(BattleRegulations::RegulationPtr data, std::vector<int> SPBushoIds);

    /// The commanders that the computer's parties of a battle may drop, best first: (card id, level, arousal).
    struct Drop {
        int cardID = 0;
        int level = 0;
        int arousal = 0;
    };
    static std::vector<Drop> DropCandidates(int battleID);
    /// The text of the rule of a battle; empty for another rule.
    static std::string RuleText(const RDHTypes::BattleRegulation& data);
    /// A series' number of battles and the lord's records of it, today's and his fastest.
    static std::string SeriesRecordText(int seriesID);
    /// The explanation tab's text, with the battle's special conditions.
    static std::string ExplainText(const RDHTypes::BattleRegulation& data);
    /// The lines of a limited-jobs block: each side's caption over the line on which its jobs' icons stand, or "無し".
    /// The computer's battles leave an empty line between the two sides.
    static std::string LimitedJobsText(const RDHTypes::BattleRegulation& data, bool cpu);
    /// The icons of the jobs that a side's mask allows, in the order of the jobs.
    static std::vector<std::string> LimitedJobIcons(int mask);
    /// Where the information tab's limited-jobs block stands under the special commanders shown: a row lower for
    /// each complete row of four.
    static Vector3 CPULimitedInfoAt(int specialShown);

    /// The commander of an icon of the drops or the special commanders, or null.
    const UnitIcon* GetIconOf(const Ref<SceneObject>& button) const;

    // Handlers of the scene
    void OnClickCPUInfoTab_Drops();
    void OnClickCPUInfoTab_Info();
    void OnClickCPUInfoTab_Explain();

protected:
    void Start() override;

private:
    void ShowEmpty();
    void ShowField(const RDHTypes::BattleRegulation& data);
    void ShowCPU(const RDHTypes::BattleRegulation& data, bool changed);
    void ChangeCPUInfoType(const RDHTypes::BattleRegulation& data, eCPUInfoType type);
    void FillDrops(const RDHTypes::BattleRegulation& data);
    void FillInfo(const RDHTypes::BattleRegulation& data);
    /// Fills the icons in order, making copies of the first one for the drops beyond them.
    void ShowIcons(const std::vector<Drop>& drops);
    /// The block's text and each side's icons on its line.
    void ShowLimitedJobs(const RDHTypes::BattleRegulation& data, bool cpu);
    /// Back to the top of the content, as when the panel first shows a battle.
    void ResetContent();
    /// The explanation and the rewards of a field battle stand under its terms and its limited jobs.
    void StackFieldView();
    void SetTabs();
    /// Shows the common entry button, or one of the east, west and drawn sides' buttons with its entries.
    void ShowEntryButton(const RDHTypes::BattleRegulation* field);
    /// The groups under the panel for a field battle, a one-to-one battle or a series.
    void ShowFieldGroups(const RDHTypes::BattleRegulation& data, bool series);
    void ShowSingleGroups(const RDHTypes::BattleRegulation& data);
    /// The control pair: the ranking of a series, or the way to an entered field and its cancel.
    void ShowControls(bool consecutiveView);
    static bool IsConsecutiveView();

    Ref<Label> m_LabelTitle;
    Ref<SceneObject> m_InfoEWObject;
    Ref<SceneObject> m_InfoCPUObject;
    Ref<SceneObject> m_CPUInfoTab;
    /// The clipped content that scrolls between the tabs and the buttons.
    Ref<UIDraggablePanel> m_InfoObject;
    Ref<SceneObject> m_ScrollBar;
    Ref<SceneObject> m_CPUBushoIconRoot;
    std::vector<Ref<UnitIcon>> m_CPUBushoIconsDefault;
    /// The icons of the drops and the special commanders: the layout's, then copies for long lists.
    std::vector<Ref<UnitIcon>> m_CPUBushoIcons;
    Ref<Label> m_LabelCPUInfo;
    Ref<Label> m_LabelDropEmpty;
    std::vector<Ref<Sprite>> m_SpriteCPUInfoTabBG;
    std::vector<Ref<Label>> m_CPUInfoTabLabel;
    Ref<Label> m_LabelEmpty;
    Ref<SceneObject> m_CPULimitedInfo;
    std::vector<Ref<Sprite>> m_SpriteCPUEastIcons;
    std::vector<Ref<Sprite>> m_SpriteCPUWestIcons;
    Ref<Label> m_LabelCPULimitedInfoText;
    /// The terms, and the explanation under the limited jobs.
    std::vector<Ref<Label>> m_LabelMainDetail;
    Ref<SceneObject> m_LimitedInfo;
    std::vector<Ref<Sprite>> m_SpriteEastIcons;
    std::vector<Ref<Sprite>> m_SpriteWestIcons;
    Ref<Label> m_LabelLimitedInfoText;
    Ref<Label> m_LabelRewards;
    Ref<SceneObject> m_EntryButtons;
    Ref<Button> m_ButtonEntry;
    Ref<SceneObject> m_ControlButtons;
    Ref<Label> m_ControlButtonRightText;
    Ref<Sprite> m_ControlButtonRightBG;
    Ref<SceneObject> m_StartedButtons;
    /// The units of the entered field battle, and the allies to call to it.
    Ref<SceneObject> m_AllyButtons;
    Ref<SceneObject> m_WatchingButtons;
    Ref<Button> m_ButtonWatching;
    Ref<Button> m_ButtonEast;
    Ref<Label> m_LabelEastNum;
    Ref<Button> m_ButtonWest;
    Ref<Label> m_LabelWestNum;
    Ref<Button> m_ButtonRand;
    Ref<Label> m_LabelRandNum;
    Ref<Button> m_ButtonEntrySingle;

    eCPUInfoType m_CPUInfoType = eCPUInfoType::Drops;
    BattleRegulations::RegulationPtr m_data;
    std::vector<int> m_SPBushoIds;
};

}  // namespace tw
