// The treasure boxes won in battle, the second tab of the present box: a box is opened with a tap, or all of them at
// once, and what they held is counted in the same receipt window and applied to the lord's data as presents are.
#pragma once

#include <deque>

#include "game/core/assets/AssetTicket.h"
#include "game/present/PresentTopListController.h"
#include "game/present/TreasureGetAnimation.h"

namespace tw {

class Atlas;
class EnpowerAnimBGLoader;
class FlashAnimation;
class Label;
class Sprite;
class TreasureBoxOpenAnimation;

/// One box: its kind's name and picture, and until when it can be opened.
class TreasureTopCellController : public Component {
    COMPONENT(TreasureTopCellController, Component);

public:
    void UpdateData(const RDHTypes::PresentBox& box);

    /// "受取期間 M月D日 H時M分", without leading zeros.
    static std::string LimitText(const DateTime& expireAt);

private:
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelLimit;
    Ref<Sprite> m_SpriteTreasureIcon;
};

/// The pictures of one kind of box for its opening. A kind whose bundle the table lacks counts as loaded, without a
/// picture.
class TreasureBoxModelTextureAssetBandleLoader {
public:
    enum class State { Idle = 0, LoadWait = 1, LoadComplete = 2 };

    explicit TreasureBoxModelTextureAssetBandleLoader(int treasureRarity);
    void Update();
    void Release();
    bool IsComplete() const { return m_eState == State::LoadComplete; }
    int Rarity() const { return m_nTreasureRarity; }
    /// The first atlas of its ticket once complete; otherwise none.
    std::shared_ptr<Atlas> GetTexture() const;

private:
    State m_eState = State::Idle;
    AssetTicket m_unLoadAtlasHandle = kNoTicket;
    int m_nTreasureRarity = 0;
    int m_eABVersionID = 0;
};

/// The page of the treasure tab. A taken box is opened on screen before the receipt: the box shakes and flies open, a
/// flash, and each thing that it held grows into view; a tap shortens the rest, the skip button goes straight to the
/// receipt.
class TreasureTopListController : public PresentTopListController {
    COMPONENT(TreasureTopListController, PresentTopListController);

public:
    /// The steps of the opening, numbered as the page's states of the take that they follow.
    enum class eOpeningState {
        eNone = 0,
        eLoadBackgroundTexture = 8,
        eTreasureBoxOpenAnimationStart = 9,
        eTreasureBoxOpenAnimationWait = 10,
        eFlashAnimationStart = 11,
        eFlashAnimationWait = 12,
        eTreasureBoxGetAnimationStart = 13,
        eTreasureBoxGetAnimationWait = 14,
        eTreasureGetWindowOpen = 15,
    };
    static constexpr const char* SPRITE_BG = "powup_back";
    /// The kinds of box, each with its pictures.
    static constexpr int BOX_TYPES[] = {1, 2, 3, 4, 5, 6, 10};

    /// What a taken box shows as it opens; nothing for a kind that gives nothing to show.
    static std::optional<TreasureInfo> MakeInfo(const RDHTypes::PresentBox& box);

    void OnClickSkipButton();
    /// A touch released over the opening shortens it while the box opens or the flash plays.
    void OnTouchOpening();

    static constexpr int CELLNUM = 16;
    static constexpr int CELLHEIGHT = 200;
    static constexpr int CELLMAXPERLINE = 4;
    static constexpr int CELLCHANGEOFFSET = 100;
    static constexpr float CELLWIDTH = 200;

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;
    void ShowReceipt(eState next) override;
    PresentList& List() override;
    CastleList::eState ServedState() const override { return CastleList::eState::eTreasureTop; }
    bool IsTreasure() const override { return true; }
    int CellCount() const override { return static_cast<int>(m_TreasureCellArray.size()); }
    int DataIndexOf(const Ref<SceneObject>& cell) const override;
    void LayOutCells() override;

private:
    void UpdateOpening();
    void UpdateOpenAnimationStart();
    void UpdateOpenAnimationWait();
    void UpdateFlashAnimationWait();
    void UpdateGetAnimationWait();
    void OpenReceiptAfterOpening();
    void HideOpening();
    void UnloadTreasureBoxModelTextureAssetBandle();
    bool AreBoxTexturesLoaded() const;
    std::shared_ptr<Atlas> BoxTexture(int treasureRarity) const;

    std::vector<Ref<TreasureTopCellController>> m_TreasureCellArray;
    Ref<SceneObject> m_GachaAnim;
    Ref<TreasureBoxOpenAnimation> m_TreasureBoxOpenAnimaiton;
    Ref<TreasureGetAnimation> m_TreasureGetAnimation;
    Ref<FlashAnimation> m_FlashAnimation;
    Ref<Sprite> m_SpriteBG;
    Ref<EnpowerAnimBGLoader> m_BGLoader;

    std::vector<TreasureBoxModelTextureAssetBandleLoader> m_Loaders;
    std::deque<TreasureInfo> m_TreasureInfoList;
    eOpeningState m_OpeningState = eOpeningState::eNone;
    /// Where the page waits for the receipt once the opening is over.
    eState m_ReceiptState = eState::eMain;
    bool m_ShortSkipFlag = false;
};

}  // namespace tw
