#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Label;

/// A count on a button of the town or of a menu: presents, missions, new buildings and the like.
class CastleBadgeController : public Component {
    COMPONENT(CastleBadgeController, Component);

public:
    static constexpr int MAX_NUM = 99;

    /// Shows the count, clamped to 0..99; a count of 0 hides the badge when `bHide` is set.
    void SetNum(int i, bool bHide);
    /// The same with its own upper bound and a text after the number.
    void SetNum(int i, const std::string& surfix, bool bHide, int maxNum);
    void Disp();
    void Hide();

private:
    Ref<Label> m_LabelNum;
};

}  // namespace tw
