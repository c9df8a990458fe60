/*
 * Holds one filter choice and shows it by lighting its button. Each way of choosing first runs
 * resetSortType, which darkens the buttons and clears the data, and only then lights a button and
 * stores the new choice. Closing and deciding do not act here: they leave an answer in m_Answor,
 * which the window's user collects with GetAnswor. The blockers go up in BeforeOpen and come down
 * in JustClose.
 */
#include "game/location/speciality/SpecialitySortSelectWindow.h"

#include <algorithm>
#include <string_view>

#include "widgets/Button.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

struct DistrictFilter {
    std::string_view name;
    int district;
};
// The numbers are also positions: ButtonTohoku is district 1 and lights element 2 of
// m_SpriteButtonArray, while -1 for the whole country lights element 0.
constexpr DistrictFilter kDistrictFilters[] = {
    {"ButtonZenkoku", -1}, {"ButtonHokkaidou", 0},     {"ButtonTohoku", 1}, {"ButtonKantoKoshinnetsu", 2},
    {"ButtonHokuriku", 3}, {"ButtonTokai", 4},         {"ButtonKansai", 5}, {"ButtonChugoku", 6},
    {"ButtonShikoku", 7},  {"ButtonKyushuOkinawa", 8},
};

// An index outside the list gives an empty reference, which Light ignores, so a choice without a
// button is stored but lights nothing.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : Ref<T>();
}

}  // namespace

DEFINE_COMPONENT(SpecialitySortSelectWindow) {
    BINDS(m_SpriteButtonMine, m_ButtonFriend, m_SpriteButtonFriend, m_SpriteButtonArray, m_ButtonArray,
          m_SpriteButtonBackArray, m_Blocker, m_CollectBlocker);
    HANDLERS(OnClickButtonMine, OnClickButtonFriend, OnClickButtonDistrict, OnClickButton);
}

SpecialitySortSelectWindow::eAnswer SpecialitySortSelectWindow::GetAnswor() {
    // Reading also clears the answer, so one tap cannot be acted on twice.
    return std::exchange(m_Answor, eAnswer::eNone);
}

void SpecialitySortSelectWindow::Light(const Ref<Sprite>& sprite) {
    if (sprite) sprite->SetSpriteName(SPRITENAME_BUTTON_ON);
}

void SpecialitySortSelectWindow::resetSortType() {
    const auto off = [](const Ref<Sprite>& sprite) {
        if (sprite) sprite->SetSpriteName(SPRITENAME_BUTTON_OFF);
    };
    off(m_SpriteButtonMine);
    off(m_SpriteButtonFriend);
    std::ranges::for_each(m_SpriteButtonArray, off);
    std::ranges::for_each(m_SpriteButtonBackArray, off);
    // Leaves the type at eMine though no button is lit, so callers must light and store their own
    // choice after this call, not before.
    m_SortData = {SortType::eMine, -1, -1};
}

void SpecialitySortSelectWindow::ChooseDistrict(int district) {
    resetSortType();
    Light(At(m_SpriteButtonArray, district + 1));
    m_SortData = {SortType::eDistrict, -1, district};
}

void SpecialitySortSelectWindow::ChoosePref(int pref) {
    resetSortType();
    Light(At(m_SpriteButtonBackArray, pref + 1));
    m_SortData = {SortType::ePref, pref, -1};
}

// Goes through the same steps as a tap, which puts the unused field back to -1: {ePref, 12, 3} is
// kept as {ePref, 12, -1}. IsDiffSortData compares every field, so a leftover value would count as
// a difference.
void SpecialitySortSelectWindow::SetSortParam(const SortData& sortData) {
    m_SortData = sortData;
    switch (sortData.m_eSortType) {
        case SortType::eMine: OnClickButtonMine({}); break;
        case SortType::eFriend: OnClickButtonFriend({}); break;
        case SortType::ePref: ChoosePref(sortData.m_eSelectedPref); break;
        case SortType::eDistrict: ChooseDistrict(sortData.m_SelectedDistrict); break;
        default: resetSortType(); break;
    }
}

void SpecialitySortSelectWindow::DispFriendButton(bool bDisp) {
    if (m_ButtonFriend) m_ButtonFriend->Object()->SetActive(bDisp);
}

void SpecialitySortSelectWindow::OnClickButtonMine(Ref<SceneObject>) {
    resetSortType();
    Light(m_SpriteButtonMine);
    m_SortData.m_eSortType = SortType::eMine;
}

void SpecialitySortSelectWindow::OnClickButtonFriend(Ref<SceneObject>) {
    resetSortType();
    Light(m_SpriteButtonFriend);
    m_SortData.m_eSortType = SortType::eFriend;
}

void SpecialitySortSelectWindow::OnClickButtonDistrict(Ref<SceneObject> go) {
    if (!go) return;
    const auto button = std::ranges::find(kDistrictFilters, std::string_view(go->Name()), &DistrictFilter::name);
    // An unknown name leaves the current choice as it is.
    if (button != std::end(kDistrictFilters)) ChooseDistrict(button->district);
}

void SpecialitySortSelectWindow::OnClickButton(Ref<SceneObject> go) {
    if (!go) return;
    if (go->Name() == "ButtonClose") {
        m_Answor = eAnswer::eClose;
        return;
    }
    if (go->Name() == "ButtonDecide") {
        m_Answor = eAnswer::eDecide;
        return;
    }
    // Prefecture buttons are recognised by the object itself and not by name. Element 0 stands for
    // no prefecture, so the search starts at 1, and element 13 chooses prefecture 12.
    for (size_t k = 1; k < m_ButtonArray.size(); ++k) {
        if (m_ButtonArray[k] == go) return ChoosePref(static_cast<int>(k) - 1);
    }
    // The layout's shared key buttons all send here; the own, allies' and district keys go their own ways.
    if (go->Name() == "ButtonMine") return OnClickButtonMine(go);
    if (go->Name() == "ButtonFriend") return OnClickButtonFriend(go);
    OnClickButtonDistrict(go);
}

void SpecialitySortSelectWindow::BeforeOpen() {
    // Drops an answer left from an earlier use, which would otherwise be read as soon as the
    // window opens.
    m_Answor = eAnswer::eNone;
    if (m_Blocker) m_Blocker->SetActive(true);
    if (m_CollectBlocker) m_CollectBlocker->SetActive(true);
}

void SpecialitySortSelectWindow::BeforeClose() {
    // An answer that was not read before closing is lost here.
    m_Answor = eAnswer::eNone;
}

void SpecialitySortSelectWindow::JustClose() {
    // BeforeClose leaves the blockers up, so they are lowered only at this later step.
    if (m_Blocker) m_Blocker->SetActive(false);
    if (m_CollectBlocker) m_CollectBlocker->SetActive(false);
}

}  // namespace tw
