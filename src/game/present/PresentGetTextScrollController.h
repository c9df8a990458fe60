// The receipt's name lists: a page of the commanders and a page of the items that came in, each line a name and a
// count, in a list that scrolls when the page has more lines than the window shows.
#pragma once

#include <deque>
#include <vector>

#include "game/present/PresentReceipt.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class Panel;

/// Open shows the first page; each tap shows the next, and the last tap hides the part.
class PresentGetTextScrollController : public ListControlerLight {
    COMPONENT(PresentGetTextScrollController, ListControlerLight);

public:
    static constexpr int CELLNUM = 14;
    static constexpr int CELLHEIGHT = 40;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 80;
    /// The most lines that the window shows without a scroll.
    static constexpr int FIXED_LINE_MAX = 7;
    static inline const Vector4 CLIPRANGE{0, 0, 400, 322};

    void Open(const std::vector<ReceiptTextPage>& pages);
    /// The tap.
    void Close();
    bool IsClose() const { return !Object()->IsActive(); }

    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

private:
    void ShowPage(const ReceiptTextPage& page);

    Ref<SceneObject> m_PanelObject;
    Ref<Panel> m_Panel;
    Ref<Label> m_LabelTitle;
    std::vector<Ref<Label>> m_LabelArray;
    std::deque<ReceiptTextPage> m_List;
    ReceiptTextPage m_TextList;
};

}  // namespace tw
