// The two collect buttons that float above the storehouses and show how full their pools are.
#include "game/castle/BuildingObject.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/select/CastleSelectManager.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/screens/TutorialFlow.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

// The tween group that SetFlicker both plays and stops, so its other tweens on the icon are left
// alone.
constexpr int kFlickerGroup = 51;
// The tutorial shows the buttons only at its step that has the player collect the rice.
constexpr int kTutorialCollectState = 59;

}  // namespace

// Fills the slot from the button's child objects. The object needs a child named Background. A
// null object leaves icon and bar empty, and the other methods then skip them.
void CastleStorehouse::TakeChildren(Button& button, Ref<SceneObject> object) {
    button.button = object;
    button.icon = object ? object->Find("Background")->GetComponent<Sprite>() : Ref<Sprite>();
    button.bar = ComponentOf<Sprite>(object ? object->Find("Bar") : nullptr);
    if (button.icon) {
        // The icon's tweens would otherwise run by themselves; they stay off until SetFlicker
        // plays their group.
        for (const Ref<UITweener>& tween : button.icon->Object()->GetComponents<UITweener>()) tween->SetEnabled(false);
        button.icon->SetColor(Color::White());
    }
    // Must agree with the tweens just turned off: SetFlicker returns early on an unchanged flag,
    // so a leftover true would keep a full pool from flickering.
    button.flicker = false;
}

void CastleStorehouse::SetupButton(Ref<SceneObject> coinButton, Ref<SceneObject> riceButton) {
    TakeChildren(m_Zeni, std::move(coinButton));
    TakeChildren(m_Kome, std::move(riceButton));
}

// Finds the sprite that each button floats over. The first building of a class in list order wins;
// with none the sprite is empty and UpdateButton hides that button.
void CastleStorehouse::SetBuildingObjectStore(const std::vector<Ref<BuildingObject>>& buildings) {
    const auto firstOf = [&](BuildingParam::eBuildingClass storeClass) -> Ref<Sprite> {
        for (const Ref<BuildingObject>& building : buildings) {
            const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr;
            if (row && row->m_Class == storeClass) return building->GetSprite();
        }
        return {};
    };
    m_Zeni.building = firstOf(BuildingParam::eBuildingClass::eMoneyStore);
    m_Kome.building = firstOf(BuildingParam::eBuildingClass::eRiceStore);
}

// Acts only on a change, because ShowFill calls it on every update and a tween restarted each time
// would never get past its beginning.
void CastleStorehouse::SetFlicker(Button& button, bool flicker) {
    if (button.flicker == flicker || !button.icon) return;
    button.flicker = flicker;
    if (flicker) {
        PlayTween(button.icon->Object(), true, kFlickerGroup);
    } else {
        for (const Ref<UITweener>& tween : button.icon->Object()->GetComponents<UITweener>())
            tween->Stop(kFlickerGroup);
        // The tween can be stopped halfway, so the plain colour is put back by hand.
        button.icon->SetColor(Color::White());
    }
}

// While a tutorial runs, the call does nothing outside its collect step, and the display flag
// stays as it was. Otherwise both buttons appear at once, and the next Update hides those with too
// little to collect.
void CastleStorehouse::Disp() {
    if (TutorialFlow::Instance && TutorialFlow::Instance->GetState() != kTutorialCollectState) return;
    m_IconDispFlg = true;
    for (Button* button : {&m_Zeni, &m_Kome}) {
        if (button->button) button->button->SetActive(true);
        if (button->icon) button->icon->SetColor(Color::White());
    }
    SetFlicker(m_Zeni, IsMoneyPooiFilled());
    SetFlicker(m_Kome, IsRicePoolFilled());
}

void CastleStorehouse::Hide() {
    // Without clearing the flag, the next Update would switch the buttons on again.
    m_IconDispFlg = false;
    for (Button* button : {&m_Zeni, &m_Kome}) {
        if (button->button) button->button->SetActive(false);
    }
}

void CastleStorehouse::Update() {
    if (!m_IconDispFlg) return;
    UpdateButton(m_Zeni, m_MoneyPool, m_MoneyPoolMax);
    UpdateButton(m_Kome, m_RicePool, m_RicePoolMax);
}

// The town screen is asked first, so its height wins if both screens are active; with neither
// active the button stays at the building's own position.
float CastleStorehouse::ButtonRaise() {
    const auto up = [](const auto& screen) { return screen && screen->Object()->IsActiveInTree(); };
    if (up(TownScreen::Instance)) return BUTTON_RAISE;
    if (up(CastleSelectManager::Instance)) return BUTTON_RAISE_IN_SELECTION;
    return 0;
}

void CastleStorehouse::UpdateButton(Button& button, int64_t pool, int64_t maximum) {
    if (!button.button) return;
    // Without its storehouse, or without a capacity, a button has nothing to show; the pool stays as it is.
    const bool shown = button.building && maximum >= 1 && static_cast<float>(pool) > ICON_DISP_RATE * maximum;
    // The state is switched only when it differs, and the icon starts white each time it
    // reappears.
    if (button.button->IsActive() != shown) {
        button.button->SetActive(shown);
        if (shown && button.icon) button.icon->SetColor(Color::White());
    }
    if (!shown) return;
    ShowFill(button, pool, maximum);
    // The world position has to be set first: the raise is then added to the local height that
    // results from it, and would be overwritten the other way round.
    button.button->SetPosition(button.building->Object()->Position());
    button.button->SetLocalPosY(button.button->LocalPosition().y + ButtonRaise());
}

// Sets flicker and bar from one pool. For example, 50 of 200 fills the bar to 0.25, and 200 of 200
// fills it and starts the flicker. A maximum below 1 gives an empty, steady bar and avoids
// dividing by zero.
void CastleStorehouse::ShowFill(Button& button, int64_t pool, int64_t maximum) {
    SetFlicker(button, maximum >= 1 && pool >= maximum);
    if (button.bar) {
        button.bar->SetFillAmount(maximum >= 1 ? static_cast<float>(pool) / static_cast<float>(maximum) : 0);
    }
}

// Refreshes flicker and bars at once, whether or not the buttons are displayed, and leaves their
// visibility and position to Update.
void CastleStorehouse::UpdateGauges() {
    ShowFill(m_Zeni, m_MoneyPool, m_MoneyPoolMax);
    ShowFill(m_Kome, m_RicePool, m_RicePoolMax);
}

// The town screen empties the pool, warns of an empty one and sends the flight to the counter.
void CastleStorehouse::OnClickButtonCoin() {
    // With no town screen to handle the click, the money is paid out directly.
    if (CastleMainManager::Instance)
        CastleMainManager::Instance->OnClickStoreIcon(m_Zeni.button);
    else
        PayMoney();
}

void CastleStorehouse::OnClickButtonKome() {
    if (CastleMainManager::Instance)
        CastleMainManager::Instance->OnClickStoreIcon(m_Kome.button);
    else
        PayRice();
}

// The advice depends on what was empty: for coins to build, for rice to merge officer cards, and
// in both cases to raise the lord's level. Label and balloon are each optional.
void CastleStorehouse::ShowNothingPaidWarning(const Ref<Label>& label, const Ref<SceneObject>& balloon, bool coins) {
    if (label)
        label->SetText(coins ? "建物を建てるか\n城主レベルを上げよう" : "武将カードを合成するか\n城主レベルを上げよう");
    if (!balloon) return;
    // Ending and resetting come before playing, so a second warning during the first one starts
    // the balloon from the beginning.
    ForceEndTween(balloon, WARNING_TWEEN_GROUP);
    ResetTween(balloon, true, WARNING_TWEEN_GROUP);
    PlayTweenLight(balloon, true, WARNING_TWEEN_GROUP);
}

}  // namespace tw
