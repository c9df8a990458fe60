// The replay panels of the battle screen. `ReplayWindow` lists the battle's turns: the player picks one to watch the
// battle again from there, pauses and resumes, steps to the turn before or after, and goes back to the live battle.
// Cut down to its return button (the minimum mode) it stands over the turns that the battle catches up on after the
// player was away.
//
// The battle screen plays the turns; the panel decides from which turn the playback restarts, pauses the step queue
// and follows the live turn once the playback has caught up. Each list row is a `ReplayItem` cloned from the panel's
// row template; a drag on a row scrolls the list and a tap hands the row to the panel.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class BattleMainManager;
class Button;
class Label;
class Sprite;
class UIDraggablePanel;

/// One row of a replay list.
class ReplayItem : public Component {
    COMPONENT(ReplayItem, Component);

public:
    static constexpr Color DEF_COLOR{1, 1, 1, 1};
    /// The selected turn.
    static constexpr Color CUR_COLOR{234 / 255.0f, 1, 0, 1};
    /// A turn still being decided, or the selected siege history.
    static constexpr Color NEW_COLOR{234 / 255.0f, 192 / 255.0f, 0, 1};

    Ref<Label> m_label;
    /// The turn that the row shows (from 1); in a siege's list the row's index (from 0).
    int turn = 0;
    /// The siege history that the row shows.
    int historyId = 0;

    /// Places the row at the origin of its parent and fills it; a colour other than white marks a turn that is still
    /// being decided, which keeps its own colour when the rows are reset to white.
    void Set(int turn, const std::string& text, Color color);
    void SetColor(Color color);
    std::string text() const;
    Color color() const;
    bool thinking() const { return m_bThinking; }

private:
    bool m_bThinking = false;
};

/// The turns of the battle, to watch again.
class ReplayWindow : public CommonWindowController {
    COMPONENT(ReplayWindow, CommonWindowController);

public:
    /// The step between rows, the first row's y, and the marker's offset from its row.
    static constexpr float HEIGHT = -44;
    static constexpr float Y_OFFS = 0;
    static constexpr float MARKER_Y_OFFS = -5;
    /// Shown on the play button while the playback runs, and while it is paused.
    static constexpr const char* SPRITE_PLAY = "UI_battle_replay_02a";
    static constexpr const char* SPRITE_PAUSE = "UI_battle_replay_02";
    /// The return button's two faces.
    static constexpr const char* SPRITE_RETURN_TO_CASTLE = "UI_main_button_R_12";
    static constexpr const char* SPRITE_RETURN_TO_BATTLE = "UI_battle_button_replay";
    static constexpr int TWGRP_ReturnBattle = 130;
    static constexpr int TWGRP_BottomButton = 131;
    static constexpr int TWGRP_ContentsWindow = 132;

    enum class eMode { Close = 0, Main = 1, FadeOut = 2, FadeIn = 3 };

    /// The row template, and the parent that its copies go under.
    Ref<SceneObject> m_itemTemplate, m_itemRoot;
    /// The whole panel, the turn list, the return button and the bar of play, previous and next.
    Ref<SceneObject> m_root, m_ContentsRoot, m_ReturnBattleButton, m_BottomButtons, m_LeftAnchor;
    Ref<Sprite> m_spriteReturn, m_spritePlay;
    /// The mark beside the selected turn.
    Ref<SceneObject> m_spriteCurrent;
    Ref<Button> m_buttonNext, m_buttonPrev;
    Ref<UIDraggablePanel> m_DraggablePanel;

    /// Starts afresh at no turn. The screen calls it for a new battle and for a replay begun outside a replay.
    void Init();
    /// Stops or runs the screen's step queue.
    void Pause(bool val);
    /// Every figure on the board in its own colours again.
    static void ResetAllUnitColor(BattleMainManager& mgr);
    bool pause() const { return m_pause; }
    /// The selected turn; 0 when none.
    int turn() const { return m_turn; }
    bool minimumMode() const { return m_minimumMode; }
    void minimumMode(bool minimum) { m_minimumMode = minimum; }
    eMode mode() const { return m_mode; }
    const std::vector<Ref<ReplayItem>>& items() const { return m_list; }
    /// The row of the turn; none for a turn without a history.
    Ref<ReplayItem> ItemOfTurn(int turn) const;

    void DispOn();
    void DispOff();
    void OpenReturnBattleButton();
    void OpenBottomButton();
    void OpenContentsWindow();
    void CloseReturnBattleButton();
    void CloseBottomButton();
    void CloseContentsWindow();

    /// Watches the battle again from turn `t`, held to the battle's turns.
    void Change(int t);

    void OnClickPlay();
    void OnClickNext();
    void OnClickPrev();
    /// A tap on a row.
    void OnClickItem(Ref<SceneObject> row);
    void OnClickReturnToBattle();

protected:
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustOpen() override;
    void JustClose() override;

private:
    /// The way back slides in at the foot of the screen, or over the bar of the acting lords where it shows.
    void PlaceReturnBattleButton();
    void FadeOut();
    void FadeIn();
    /// Once the screen is covered: the playback starts again from the selected turn.
    void RestartPlayback();
    void UpdateButton();
    void MarkTurn(int turn);
    void FollowLiveTurn();
    /// Whether a jump may be asked for now.
    bool MayJump() const;
    /// The last row's turn; 0 without rows.
    int LastRowTurn() const;

    std::vector<Ref<ReplayItem>> m_list;
    eMode m_mode = eMode::Close;
    bool m_pause = false;
    int m_turn = 0;
    bool m_minimumMode = false;
    bool m_procPauseForWatchingMode = false;
    bool m_addTurn = false;
    bool m_noUpdate = false;
    int m_preCount = 0;
    float m_stateCnt = 0;
    /// The heights between which the way back slides as the layout places it.
    std::optional<std::pair<float, float>> m_returnSlideY;
};

}  // namespace tw
