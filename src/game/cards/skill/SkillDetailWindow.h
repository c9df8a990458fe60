#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GameMessage.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
class Label;
class Panel;
class Sprite;
class SkillIconList;
class UIDraggablePanel;

/// The modal window that explains one skill at one level: its kind, name and level, when it starts and how long it
/// lasts, a row of level cells with the intelligence that each level needs (a tap shows that level), the target,
/// range and area, an effect text, and up to seven titled lists of effect icons. It shows a commander's battle skill
/// or the battle side of a town lord's skill. It sends nothing and changes no data.
///
/// The opener passes the skill, its level row, the skill icon atlas and a callback, and waits in a state of its own;
/// the callback runs once, after the window has closed, while the window still counts as closing.
class SkillDetailWindow : public CommonWindowController {
    COMPONENT(SkillDetailWindow, CommonWindowController);

public:
    enum class State { None, Open, Close };
    using ClosedWindow = std::function<void()>;
    using BattleRow = BattleSkillParam::Element;
    using TownRow = CityBattleSkillRow;

    enum class SkillCategory { StatusUp, StatusDown, ResistUp, ResistDown, BadStatus, Recover, Special };

    /// One entry of an icon list: an icon of the skill icon atlas and one line of text.
    struct TextData {
        TextData(BattleSkillParam::eValueType icon, std::string descriptionText);
        TextData(std::string iconNameText, std::string descriptionText);
        TextData(std::string iconNameText, std::string descriptionText, Color descriptionTextColor);
        TextData(BattleSkillParam::eValueType icon, std::string descriptionText, Color descriptionTextColor);
        TextData(BattleSkillParam::eValueType icon, Color icon_Color, std::string descriptionText,
                 Color descriptionTextColor);

        std::string iconName;
        std::string description;
        Color descriptionColor = Color::White();
        Color iconColor = Color::White();
        /// The entry carries its own colour in descriptionColor.
        bool setColor = false;
    };

    /// One titled list of entries.
    struct DispIconNames {
        DispIconNames(SkillCategory category, std::string name, Color color)
            : skillCategory(category), titleName(std::move(name)), iconFrameColor(color) {}

        SkillCategory skillCategory;
        std::string titleName;
        Color iconFrameColor;
        std::vector<TextData> textDataList;
    };

    // Raised values and lowered values.
    static constexpr Color LABELCOLOR_UP{1, 0.5f, 0, 1};
    static constexpr Color LABELCOLOR_DOWN{0, 0.75f, 1, 1};
    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr Color kGreen{0, 1, 0, 1};
    static constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    /// The name of a skill at its top level.
    static constexpr Color kMaxLevelNameColor{1, 1, 0, 1};
    /// The defence icon of the clan row.
    static constexpr Color kClanIconColor{1, 0.5f, 0.5f, 1};
    /// Every icon sits in this frame of the skill icon atlas.
    static constexpr const char* kIconFrameSprite = "UI_battle_ui_007";
    static constexpr const char* kLevelCellPrefix = "SkillLevelIntelObj_";

    static inline Ref<SkillDetailWindow> Instance;

    /// The sprite of a value type in the skill icon atlas.
    static std::string IconOf(BattleSkillParam::eValueType type);

    /// Shows a battle skill at the level of `battleSkillParam`. Ignored unless closed; the callback is then dropped.
    void Open(int battleSkillID, const BattleSkillParam::Ptr& battleSkillParam, std::shared_ptr<Atlas> atlasSkillIcon,
              ClosedWindow callback);
    void Open(CitySkillParam_Battle::eID citySkillID, const CitySkillParam_Battle::Ptr& citySkillParam,
              std::shared_ptr<Atlas> atlasSkillIcon, ClosedWindow callback);

    /// For an opener that holds no atlas: the window asks for the shared one, and shows the icons once it has come.
    /// The atlas stays loaded for the next opening.
    void OpenLoadingIcons(int battleSkillID, const BattleSkillParam::Ptr& battleSkillParam, ClosedWindow callback);
    void OpenLoadingIcons(CitySkillParam_Battle::eID citySkillID, const CitySkillParam_Battle::Ptr& citySkillParam,
                          ClosedWindow callback);

    State GetState() const { return m_eState; }
    /// The level shown, or 0 while nothing is.
    int ShownLevel() const;

    void OnClickCloseButton();
    /// A level cell's button: shows the level of the cell whose name carries its index. Works in any state.
    void OnClickSkillLevel(Ref<SceneObject> obj);
    /// Selects the tapped icon cell, only while open and only when its icon shows.
    void OnClickSkillIconButton(Ref<SceneObject> gameObject);

    // ---- Texts. They read the row alone. ----

    /// "-" for 0, "永続" for 99, else the number.
    static std::string getTurnCountText(int nTurn);
    static std::string SetSkillTargetString(const BattleRow& elem);
    static std::string SetSkillTargetString(const TownRow& elem);
    static std::string SetSkillRangeString(const BattleRow& elem);
    static std::string SetSkillAreaString(const BattleRow& elem);
    /// The effect text; each line adds one to `cnt`.
    static std::string SetSkillEffectString(const BattleRow& elem, int& cnt);
    static std::string SetSkillEffectString(const TownRow& elem, int& cnt);

    // ---- Icon lists: each builder appends the entries of its category, in display order. ----

    static void setupStatusUpDispIconNames(const BattleRow& battleSkillParam, DispIconNames& dispIconNames);
    static void setupStatusUpDispIconNames(const TownRow& citySkillParam, DispIconNames& dispIconNames);
    static void setupStatusDownDispIconNames(const BattleRow& battleSkillParam, DispIconNames& dispIconNames);
    static void setupStatusDownDispIconNames(const TownRow& citySkillParam, DispIconNames& dispIconNames);
    static void setupResistUpDispIconNames(const BattleRow& battleSkillParam, DispIconNames& dispIconNames);
    static void setupResistUpDispIconNames(const TownRow& citySkillParam, DispIconNames& dispIconNames);
    static void setupResistDownDispIconNames(const BattleRow& battleSkillParam, DispIconNames& dispIconNames);
    static void setupResistDownDispIconNames(const TownRow& citySkillParam, DispIconNames& dispIconNames);
    static void setupBadStatusDispIconNames(const BattleRow& battleSkillParam, DispIconNames& dispIconNames);
    static void setupBadStatusDispIconNames(const TownRow& citySkillParam, DispIconNames& dispIconNames);
    static void setupRecoverDispIconNames(const BattleRow& battleSkillParam, DispIconNames& dispIconNames);
    static void setupRecoverDispIconNames(const TownRow& citySkillParam, DispIconNames& dispIconNames);
    static void setupSpecialDispIconNames(const BattleRow& battleSkillParam, DispIconNames& dispIconNames);
    static void setupSpecialDispIconNames(const TownRow& citySkillParam, DispIconNames& dispIconNames);

    /// The seven empty lists with their titles and colours, in category order.
    static std::vector<DispIconNames> MakeCategoryLists();
    /// The seven lists filled from a row by the builders above, empty ones included.
    static std::vector<DispIconNames> FillCategoryLists(const BattleRow& row);
    static std::vector<DispIconNames> FillCategoryLists(const TownRow& row);

    // The entry texts. Every form takes a turn that it does not use.
    /// The text, " ", |value × 100| in the general format, "%".
    static std::string makeDescriptionText(GameMessage::eID messageID, int turn, float value);
    /// The text with "<NUM1>" replaced by the argument, " ", the value.
    static std::string makeDescriptionText(GameMessage::eID messageID, int argument, int turn,
                                           const std::string& value);
    static std::string makeDescriptionText(GameMessage::eID messageID, int turn);
    static std::string makeDescriptionText(GameMessage::eID messageID, const std::string& value);
    static std::string makeDescriptionText(GameMessage::eID messageID, int turn, const std::string& value);
    /// The two texts joined, " ", the value, "%".
    static std::string makeDescriptionText(GameMessage::eID messageID1, GameMessage::eID messageID2, int turn,
                                           int value);

    // Cancel entries, by a cancel column's value (an eChangeCancelState).
    static void addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                            GameMessage::eID upRecoverMessageID, GameMessage::eID downRecoverMessageID);
    static void addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                            GameMessage::eID resistUpDownMessageID, GameMessage::eID upRecoverMessageID,
                            GameMessage::eID downRecoverMessageID);
    static void addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                            const std::string& upRecoverMessage, const std::string& downRecoverMessage);
    static void addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                            GameMessage::eID recoverMessageID);

    /// Keeps the list only when it has entries.
    void addDispIconNames(DispIconNames& dispIconNames);

    /// Lays the lists out below an effect text of `effectCnt` lines.
    void setupScrollView(int effectCnt);

    /// Where the first list starts below an effect text of this many lines, and how far a list of n entries reaches.
    static Vector3 FirstListPosition(int effectCnt);
    static float ListHeight(size_t entries);

    // Layout of the window, in units.
    static constexpr int kFixedLevelRowMax = 8;
    static constexpr float kLevelClipWidth = 669, kLevelClipHeight = 80;
    static constexpr float kBodyClipWidth = 785, kBodyClipHeight = 296;
    static constexpr float kOpenLevelShift = 53;
    static constexpr float kTapLevelStep = 64;
    static constexpr float kTapLevelOrigin = 240;
    static constexpr float kLevelCellSpacing = 80;
    static constexpr float kEffectLineHeight = 28;
    static constexpr float kEffectMargin = 16;
    static constexpr float kListTitleHeight = 60;
    static constexpr float kListCellHeight = 56;

protected:
    void Awake() override;
    void OnDestroy() override;
    void JustClose() override;
    void UpdateMain() override;

private:
    /// The atlas if it is there already; otherwise null, and the window waits for it.
    std::shared_ptr<Atlas> AskForAtlas();
    template <class Row>
    void OpenForm(const Row& row, std::shared_ptr<Atlas> atlas, ClosedWindow callback);
    void setup(const BattleRow& row);
    void setup(const TownRow& row);
    template <class Row>
    void SetupForm(const Row& row, const char* kind, const std::string& start, const std::string& range,
                   const std::string& area);
    template <class Row>
    void ChangeLevel(const Row& row);
    template <class Row>
    void SetupLevelCells(const Row& row);
    void SetEffect(const std::string& text, int cnt);
    void ChangeBattleSkillParam(BattleSkillParam::Ptr row);
    void ChangeCitySkillParam(CitySkillParam_Battle::Ptr row);
    void AddSkillLevelIntelObj(int addNum);
    template <class Row>
    void SetSkillLevelIntelObj(const Row& shown);
    template <class Row>
    void SetSkillLevelIntelObj_Add(const Row& shown);
    template <class Row>
    void SetLevelCell(SceneObject& cell, int k, const Row& shown);
    void resetList();
    void ResetBody();
    void PlaceLevelPanel(float x);
    void RevealLevel(int level);

    Vector3 BASE_POSITION;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_LabelSkillType, m_LabelSkillName, m_LabelStartTurnCount, m_LabelActiveTurnCount;
    std::vector<Ref<SceneObject>> m_SkillLevelIntelObj;
    Ref<UIDraggablePanel> m_DraggablePanelSkill;
    Ref<UIDraggablePanel> m_DraggablePanel;
    Ref<Label> m_LabelTarget, m_LabelRange, m_LabelArea, m_LabelEffect;
    Ref<Sprite> m_SpriteEffectBG;
    std::vector<Ref<SceneObject>> m_SkillInfoObjectList;
    std::vector<Ref<Label>> m_LabelTitleList;
    std::vector<Ref<SkillIconList>> m_SkillIconList;
    std::vector<DispIconNames> m_DispIconNameList;
    std::shared_ptr<Atlas> m_AtlasSkillIcon;
    ClosedWindow m_ClosedWindowCallback;
    State m_eState = State::None;
    int m_battleSkillID = -1;
    BattleSkillParam::Ptr m_battleSkillElem;
    CitySkillParam_Battle::eID m_citySkillID = -1;
    CitySkillParam_Battle::Ptr m_citySkillElem;
    std::vector<Ref<SceneObject>> m_SkillLevelIntelObj_Add;
    AssetTicket m_PendingAtlasTicket = kNoTicket;
    int m_EffectCnt = 0;
};

ENUM_NAMES(SkillDetailWindow::State, None, Open, Close);

}  // namespace tw
