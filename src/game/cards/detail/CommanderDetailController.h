#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/CommanderDetailView.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardData.h"

namespace tw {

class Atlas;
class CommonGageController;
class Label;
class ListArrowController;
class Sprite;
class UIDraggablePanel;

/// The full-screen large card of one commander: its picture on a background and in a frame chosen by rarity, its
/// names, clans, sex, job, cost, level and experience, its five values measured against the same card at its present
/// cap, its battle and town skills, its arousal skills and the card's own title and text. It sends nothing and changes
/// nothing.
///
/// Every screen opens it the same way: hide its own view, UpdateData(card), Disp(), poll TakeBack() each frame until
/// it answers true, and show its view again. The pictures are loaded while the panel is shown and let go when it is
/// hidden; the content stays hidden behind the busy indicator until all three have come.
class CommanderDetailController : public CommanderDetailView {
    COMPONENT(CommanderDetailController, CommanderDetailView);

public:
    enum class eAnswer { eNone, eBack };

    /// What the panel asks of the skill window: exactly one of the two rows is set.
    struct SkillRequest {
        int skillID = -1;
        std::shared_ptr<const BattleSkillParam::Element> battleSkill;
        std::shared_ptr<const CityBattleSkillRow> townSkill;
    };
    /// Opens the skill window over the panel and says whether it did; `closed` runs once the window has closed. The
    /// skill window sets it when it wakes. While it is empty the skill buttons stay hidden.
    using SkillWindowOpener = std::function<bool(const SkillRequest&, std::function<void()> closed)>;
    static inline SkillWindowOpener s_OpenSkillWindow;

    /// Plain, and aroused or above SSR; by job, archer to gun cavalry. Archer and lancer swap numbers.
    static constexpr std::array<std::array<const char*, 6>, 2> JOB_ICON_NAME_ARRAY{{
        {"card_frame_01_00a", "card_frame_00_00a", "card_frame_02_00a", "card_frame_03_00a", "card_frame_04_00a",
         "card_frame_05_00a"},
        {"card_frame_01_00b", "card_frame_00_00b", "card_frame_02_00b", "card_frame_03_00b", "card_frame_04_00b",
         "card_frame_05_00b"},
    }};
    /// The height of the skill frame's second place, where the arousal skills show.
    static constexpr float AROUSAL_DISP_POS_Y = 268;
    static constexpr float kFlickThreshold = 32;
    static constexpr float kSlideSec = 0.25f;
    static constexpr const char* kNoSkill = "なし";

    static inline Ref<CommanderDetailController> Instance;

    /// Fills every text, gauge and icon and chooses the three pictures; loads nothing.
    void UpdateData(const CardPtr& data);
    /// Shows the panel and starts loading the three pictures.
    void Disp();
    /// Shows the panel with a copy of an atlas that the caller holds as the character, and loads the other two.
    void DispWithAtlasCopy(AssetTicket handle);
    void Hide() { Hide(true); }
    /// Lets go of the background and frame, and of the character too when `bDestroyTexture`. The pictures chosen stay,
    /// so that Disp shows the same card again.
    void Hide(bool bDestroyTexture);
    /// Cleared by reading; it outlives Hide until read.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// For a screen that waits under the panel: true, with the panel hidden, once the player has gone back from it;
    /// true at once when there is no panel to wait for.
    static bool TakeBack();
    /// What the close button does, for the tutorial's barrier.
    void OnClickCloseButton_Proc() { m_Answer = eAnswer::eBack; }
    /// The character's atlas and its sprite, valid while the panel holds the picture.
    AssetTicket GetAtlasHandle() const { return m_Chara.handle; }
    std::string GetFileName() const;
    const CardPtr& GetData() const { return m_data; }
    bool IsLoading() const { return m_bLoadTexture; }

    void ShowCommander(const CardPtr& card) override {
        UpdateData(card);
        Disp();
    }
    void ShowCommanderWithPicture(const CardPtr& card, AssetTicket picture) override {
        UpdateData(card);
        if (picture == kNoTicket) return Disp();
        DispWithAtlasCopy(picture);
    }
    bool ReadBack() override { return GetAnswer() == eAnswer::eBack; }
    void PressBack() override { OnClickCloseButton_Proc(); }
    void HideCommander() override { Hide(); }

    // Handlers of the panel's own controls.
    void OnClickCloseButton();
    void OnDragSkillFrame();
    void OnReleaseSkillFrame();
    void StartMove(bool down);
    void OnClickSkillButton(Ref<SceneObject> button);

    // The rules by which the pictures are chosen.
    static int BackgroundTextureID(int rarity, int limitBreakNum);
    static int FrameTextureID(int rarity, int arousal);
    /// The job icon of a job; empty outside archer to gun cavalry, which shows none.
    static std::string JobIconName(CardParam::eJobType job, bool high);
    /// value / reference, with a fill that is defined when the reference is 0: full for a value above it, else empty.
    static float GaugeRatio(float value, float reference);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Picture {
        ABVersionParam::Ptr row;
        AssetTicket handle = kNoTicket;
        bool pending = false;
    };

    // Filling (CommanderDetailController_Fill.cpp).
    void ResetSkillFrame();
    void FillProfile(const CardData& card, const CardRow& row);
    void FillExperience(const CardData& card, const CardRow& row);
    void FillStatistics(const CardData& card, const CardData& reference);
    void FillPictures(const CardData& card, const CardRow& row);
    void FillBattleSkills(const CardData& card, const CardRow& row);
    void FillTownSkill(const CardData& card, const CardRow& row);
    void FillArousalSkills(const CardRow& row);
    void ShowSkillButton(int index, bool shown);
    void ClearAll();

    // Pictures.
    void RequestPicture(Picture& picture, int order, Vector2 size);
    /// True once the picture is on its sprites; false while it has not come.
    bool ApplyPicture(Picture& picture, const std::vector<Ref<Sprite>>& sprites);
    void ReleasePicture(Picture& picture);
    void UpdateLoading();
    void UpdateSlide();
    void BeginSlide(float from, float to);
    /// A copy of the common atlas in a queue of its own, so that its sprites draw over or among the card's pictures.
    static std::shared_ptr<Atlas> CommonAtlasInQueue(int queue);

    eAnswer m_Answer = eAnswer::eNone;
    bool m_bLoadTexture = false;
    Picture m_Chara, m_BG, m_Frame;
    bool m_bFlicked = false;
    bool m_bMovingSkillFrame = false;
    float m_MovingSkillFrameCnt = 0;
    float m_FromPosY_SkillFrame = 0;
    float m_ToPosY_SkillFrame = 0;
    bool m_bSkillWindowOpen = false;
    CardPtr m_data;
    std::array<SkillRequest, 3> m_SkillRequests{};

    // The scene.
    Ref<SceneObject> m_UIObject;
    Ref<Sprite> m_SpriteBG, m_SpriteFrame, m_SpriteChara, m_SpriteShadow;
    Ref<Label> m_LabelNameCard;
    Ref<Sprite> m_SpriteJob;
    Ref<Sprite> m_SpriteRareEffect;
    Ref<Label> m_LabelName, m_LabelFamily, m_LabelFamily2, m_LabelGender, m_LabelCost, m_LabelJob, m_LabelLv,
        m_LabelEXP, m_LabelRarity;
    Ref<CommonGageController> m_GageEXP;
    Ref<Sprite> m_SpriteEXP;
    Ref<Label> m_LabelSoldier, m_LabelAttack, m_LabelDefence, m_LabelInteligence, m_LabelAgility;
    Ref<CommonGageController> m_GageSoldier, m_GageAttack, m_GageDefence, m_GageInteligence, m_GageAgility;
    Ref<SceneObject> m_SkillFrameRoot;
    Ref<SceneObject> m_SkillFrameDragColider;
    /// Battle skills 1 and 2, then the town skill.
    std::vector<Ref<Label>> m_LabelSkillName, m_LabelSkillExplain;
    std::vector<Ref<SceneObject>> m_ButtonSkill;
    Ref<SceneObject> m_ObjSkillButtons;
    Ref<Label> m_LabelCardExplainTitle, m_LabelCardExplain;
    /// One of each for the four arousal skills; an explanation's parent is its skill's line.
    std::vector<Ref<Label>> m_LabelArousalSkillName, m_LabelArousalSkillExplain;
    Ref<ListArrowController> m_ArrowController;
    Ref<UIDraggablePanel> m_SkillPanel;
};

}  // namespace tw
