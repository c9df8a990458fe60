// The receipt's picture part: a page for each thing that a present opened, its picture, name and message.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/present/PresentReceipt.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// Open shows the first page; each tap shows the next, and the last tap hides the part.
class PresentGetImageAndText : public Component {
    COMPONENT(PresentGetImageAndText, Component);

public:
    /// The side of a gear's frame.
    static constexpr float ICON_FRAME_SCALE_X = 134;
    static constexpr float ICON_FRAME_SCALE_Y = 134;

    /// The icons of backgrounds and effects, which the page that opens the receipt has downloaded.
    void SetAtlasBGEffect(std::shared_ptr<Atlas> atlas) { m_AtlasBGEffect = std::move(atlas); }
    void Open(const std::vector<ReceiptImagePage>& pages);
    /// The tap.
    void Close();
    bool IsClose() const { return !Object()->IsActive(); }

private:
    void ShowPage(const ReceiptImagePage& page);
    void ShowPicture(const ReceiptImagePage& page);

    Ref<Sprite> m_Icon;
    Ref<Sprite> m_IconFrame;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelMessage;
    std::shared_ptr<Atlas> m_AtlasBGEffect;
    std::deque<ReceiptImagePage> m_List;
};

}  // namespace tw
