#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/castle/select/CastleSelectDetailData.h"

namespace tw {

class Button;
class Label;
class Sprite;

/// A town's cell of the town selection, and the icon of the town summary: the town's castle on its back, with a
/// mark while the town is new. A cell can be greyed with a short state text, or locked. Every sprite but the castle
/// may be left out of a layout.
class CastleSelectIconController : public Component {
    COMPONENT(CastleSelectIconController, Component);

public:
    /// The building shown for a town that has no castle.
    static constexpr int DEFAULT_CASTLE = 1001;
    /// The castle's picture fills a frame of this many units, for the cell's size of 1.
    static constexpr float CASTLE_SIZE_GROUP = 4;

    /// Prepares the cell afresh: everything shown, touchable and at full strength, with no state text.
    void Setup();
    /// Shows a town; none, or figures without a town, hide the cell.
    void UpdateData(const CastleSelectDetailData* detail);
    /// Greys the cell (colours at half strength, not touchable) with a state text, or restores it.
    void SetActiveDisp(bool active, const std::string& stateText = "");
    /// Shows or hides the lock, which starts white.
    void SetLock(bool locked);
    /// Whether the cell shows a town's own castle, for the tutorial to point at.
    bool checkTutorial() const { return m_bCheckTutorial; }
    const std::optional<CastleSelectDetailData>& GetDetailData() const { return m_Detail; }
    const Ref<SceneObject>& GetDisableSencer() const { return m_DisableSencer; }

protected:
    /// The end of Setup.
    virtual void AfterSetUp();

private:
    void ShowCastle(const CastleDataManager& town);
    void Paint(float strength);

    Ref<Sprite> m_SpriteBack;
    Ref<Sprite> m_SpriteCastle;
    Ref<Sprite> m_SpriteShadow;
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteNew;
    Ref<Sprite> m_SpriteLock;
    Ref<Label> m_LabelState;
    /// What shows with the state text; the label's own object when the layout gives no band.
    Ref<SceneObject> m_ObjState;
    /// Takes the touches of a greyed cell, in a layout that has one; shown only while the cell is greyed.
    Ref<SceneObject> m_DisableSencer;
    /// The castle's frame in units.
    float m_CastleFrame = 80;
    std::optional<CastleSelectDetailData> m_Detail;
    bool m_bCheckTutorial = false;
    bool m_bActive = true;
};

/// The icon under the finger while a town is dragged: a cell and the town's name.
class CastleSelectDragIconController : public Component {
    COMPONENT(CastleSelectDragIconController, Component);

public:
    void UpdateData(const CastleSelectDetailData* detail);

private:
    Ref<CastleSelectIconController> m_Icon;
    Ref<Label> m_Label;
};

}  // namespace tw
