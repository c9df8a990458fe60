#pragma once

#include <string>
#include <vector>

#include "game/lobby/BattleRegulations.h"

namespace tw {

class Button;
class Label;
class Sprite;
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
    void ShowIcons(const std::vector<Drop>& drops);
    void SetTabs();
    /// Shows the common entry button, or one of the east, west and drawn sides' buttons with its entries.
    void ShowEntryButton(const RDHTypes::BattleRegulation* field);
    /// The groups under the panel for a field battle, a one-to-one battle or a series.
    void ShowFieldGroups(const RDHTypes::BattleRegulation& data, bool single, bool series);

    Ref<Label> m_LabelTitle;
    Ref<SceneObject> m_InfoEWObject;
    Ref<SceneObject> m_InfoCPUObject;
    Ref<SceneObject> m_CPUInfoTab;
    Ref<SceneObject> m_CPUBushoIconRoot;
    std::vector<Ref<UnitIcon>> m_CPUBushoIcons;
    Ref<Label> m_LabelCPUInfo;
    Ref<Label> m_LabelDropEmpty;
    std::vector<Ref<Sprite>> m_SpriteCPUInfoTabBG;
    std::vector<Ref<Label>> m_CPUInfoTabLabel;
    Ref<Label> m_LabelEmpty;
    Ref<Label> m_LabelMainDetail;
    Ref<Label> m_LabelRewards;
    Ref<SceneObject> m_EntryButtons;
    Ref<Button> m_ButtonEntry;
    Ref<SceneObject> m_ControlButtons;
    Ref<Label> m_ControlButtonRightText;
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

    eCPUInfoType m_CPUInfoType = eCPUInfoType::Drops;
    BattleRegulations::RegulationPtr m_data;
    std::vector<int> m_SPBushoIds;
};

}  // namespace tw
