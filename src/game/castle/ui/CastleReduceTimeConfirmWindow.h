// The gem confirmation: build with gems, buy a background or a town effect with gems, finish a running timer at
// once, or pay an extension with gems when coins are short.
#pragma once

#include <vector>

#include "game/castle/BuildingObjectList.h"
#include "game/master/BGParam.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;

/// After eYes the town screen compares the lord's gems with GetUseRyoNum before it sends its request. The timer price
/// is taken from the whole build duration, not the time left, as the request's figure is.
class CastleReduceTimeConfirmWindow : public CommonWindowController {
    COMPONENT(CastleReduceTimeConfirmWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eYes, eClose };
    enum class eDispState { eBuilding, eBG, eReduceTime, eExtention, eSearch };

    /// eBuilding, eReduceTime and eExtention set title, question and price; eBG and eSearch only refresh the price
    /// and keep the previous texts (backgrounds use SetupData(BGParam::eID)).
    void SetupData(const Ref<BuildingObject>& bo, eDispState state);
    /// eBuilding for a line of buildings: the price covers the whole line. Other forms only refresh the price.
    void SetupData(const Ref<BuildingObject>& bo, const std::vector<BuildingObjectList::RegistBuilding>& buildingList,
                   eDispState state);
    void SetupData(BGParam::eID id);
    void SetupDataEffect(CastleEffectParam::eID id);

    eAnswerState GetAnswerState() const { return m_AnswerState; }
    int GetUseRyoNum() const { return m_UseRyoNum; }
    /// "ButtonOk" answers eYes, "ButtonClose" eClose.
    void OnButtonOk();
    void OnButtonClose();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    void SetTexts(const char* title, const std::string& question);
    void DispCost();

    Ref<Label> m_LabelSubTitle;
    Ref<Label> m_LabelExtention;
    Ref<Label> m_TextCost;
    Ref<SceneObject> m_BackButton;
    int m_UseRyoNum = 0;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(CastleReduceTimeConfirmWindow::eAnswerState, eNone, eYes, eClose);
ENUM_NAMES(CastleReduceTimeConfirmWindow::eDispState, eBuilding, eBG, eReduceTime, eExtention, eSearch);

}  // namespace tw
