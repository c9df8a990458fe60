#pragma once

#include <vector>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Sprite;

/// The filter window that both tabs of the collection share: the lord's own, the allies', the whole country or one of
/// the nine districts, or one of the 47 prefectures. It keeps exactly one choice.
class SpecialitySortSelectWindow : public CommonWindowController {
    COMPONENT(SpecialitySortSelectWindow, CommonWindowController);

public:
    enum class SortType { eMine = 0, eFriend = 1, ePref = 2, eDistrict = 3 };
    enum class eAnswer { eNone = 0, eDecide = 1, eClose = 2 };

    /// The field that the type does not use is -1.
    struct SortData {
        SortType m_eSortType = SortType::eMine;
        int m_eSelectedPref = -1;
        int m_SelectedDistrict = -1;
        bool operator==(const SortData&) const = default;
    };
    static constexpr SortData kWholeCountry{SortType::eDistrict, -1, -1};

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    /// Shows a choice.
    void SetSortParam(const SortData& sortData);
    const SortData& GetSortData() const { return m_SortData; }
    bool IsDiffSortData(const SortData& sortData) const { return !(sortData == m_SortData); }
    /// Reads once.
    eAnswer GetAnswor();
    eAnswer GetAnswer() { return GetAnswor(); }
    void DispFriendButton(bool bDisp);

    void OnClickButtonMine(Ref<SceneObject> go);
    void OnClickButtonFriend(Ref<SceneObject> go);
    void OnClickButtonDistrict(Ref<SceneObject> go);
    void OnClickButton(Ref<SceneObject> go);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void resetSortType();
    void Light(const Ref<Sprite>& sprite);
    void ChooseDistrict(int district);
    void ChoosePref(int pref);

    eAnswer m_Answor = eAnswer::eNone;
    SortData m_SortData;
    Ref<Sprite> m_SpriteButtonMine;
    Ref<Button> m_ButtonFriend;
    Ref<Sprite> m_SpriteButtonFriend;
    /// Element 0 is the whole country, element d + 1 district d.
    std::vector<Ref<Sprite>> m_SpriteButtonArray;
    /// Element p + 1 is prefecture p; element 0 is no prefecture.
    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<Sprite>> m_SpriteButtonBackArray;
    Ref<SceneObject> m_Blocker;
    Ref<SceneObject> m_CollectBlocker;
};

ENUM_NAMES(SpecialitySortSelectWindow::SortType, eMine, eFriend, ePref, eDistrict);
ENUM_NAMES(SpecialitySortSelectWindow::eAnswer, eNone, eDecide, eClose);

}  // namespace tw
