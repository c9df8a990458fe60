#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;
class Atlas;

/// The searching animation of the check-in page. It starts hidden, and starts again from the beginning each time it
/// is shown.
class LocationLoadingObject : public Component {
    COMPONENT(LocationLoadingObject, Component);

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool m_bStarted = false;
    Ref<Label> m_Label;
    Ref<Label> m_LabelShadow;
};

/// The check-in's window: the check-in page (where the player was and is, how far apart, and the time until the next
/// check-in), the speciality that a check-in brought, and the help page of a failed reading. OK and close answer once.
class LocationInfoWindow : public CommonWindowController {
    COMPONENT(LocationInfoWindow, CommonWindowController);

public:
    enum class eAnsworState { eNone = 0, eOK = 1, eClose = 2 };
    enum class eDispState { eLocation = 0, eMoney = 1, eSPItem = 2, eHelp = 3 };

    /// The answer, once.
    eAnsworState GetAnswor();

    void SetDispState(eDispState state);
    void SetButtonOKEnabled(bool enabled);
    /// Refused while the tutorial runs.
    void SetButtonCloseEnabled(bool enabled);
    void SetButtonTextureName(const std::string& sprite);
    void SetSubTitle(const std::string& text);
    void SetLastLocation(const std::string& text);
    void SetCurrentLocation(const std::string& text);
    void SetDistance(const std::string& text);
    void SetTime(const std::string& text);
    Ref<Label> GetTimeText() const { return m_LabelTime; }
    void SetMoneyNum(const std::string& text);
    void SetGachaP(const std::string& text);
    void SetLocationLoadingObjActive(bool active);
    void SetDispNew(bool shown);
    /// The speciality page. 0 reads "----".
    void SetKomeNum(int rice);
    void SetZeniNum(int coin);
    /// Sets the name, in a smaller size and further left the longer it is.
    void SetItemName(const std::string& name);
    void SetItemExplain(const std::string& text);
    void SetGetText(const std::string& text);
    /// The speciality's picture from its atlas, 128 units square times the share of its cell that it fills; no atlas
    /// hides it.
    void SetItemTexture(const std::shared_ptr<Atlas>& atlas, const std::string& spriteName);

    // Handlers of the layout.
    void OnClickOKButton();
    void OnClickCloseButton();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    eAnsworState m_Answor = eAnsworState::eNone;
    Ref<Button> m_ButtonOK;
    Ref<Button> m_ButtonClose;
    Ref<Sprite> m_SpriteButtonText;
    Ref<Label> m_LabelSubTitle;
    Ref<SceneObject> m_LocationObject;
    Ref<SceneObject> m_MoneyObject;
    Ref<SceneObject> m_SPItemObject;
    Ref<SceneObject> m_HelpObject;
    Ref<Label> m_LabelLastLocation;
    Ref<Label> m_LabelLastLocationShadow;
    Ref<Label> m_LabelCurrentLocation;
    Ref<Label> m_LabelCurrentLocationShadow;
    Ref<Label> m_LabelDistance;
    Ref<Label> m_LabelTime;
    Ref<LocationLoadingObject> m_LoadingObject;
    Ref<SceneObject> m_IconNew;
    Ref<Label> m_LabelMoney;
    Ref<Label> m_LabelGachaP;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelKomeNum;
    Ref<Label> m_LabelZeniNum;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelGet;
    Ref<Sprite> m_SpriteItem;
};

}  // namespace tw
