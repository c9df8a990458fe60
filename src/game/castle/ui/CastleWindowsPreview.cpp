#include "game/castle/ui/CastleWindowsPreview.h"

#include "engine/World.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/ui/BuildDestructConfirmWindow.h"
#include "game/castle/ui/BuildDestructConfirmWindowRangeSelection.h"
#include "game/castle/ui/BuildDirectionSelectWindow.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"

namespace tw {

DEFINE_COMPONENT(CastleWindowsPreview) {
    SETTINGS(m_Show, m_BuildingID, m_HubState);
}

namespace {

template <class T>
Ref<T> Find() {
    return World::FindComponent<T>(Search::IncludeInactive);
}

}  // namespace

void CastleWindowsPreview::Update() {
    const auto town = CastleMainManager::Instance;
    if (!town || !town->IsSetupEnd()) return;
    if (m_bDone) return Poll();
    m_bDone = true;
    Show();
}

void CastleWindowsPreview::Poll() {
    int answer = 0;
    if (auto hub = m_Window.As<CastleListManager>()) {
        hub->UpdateList();
        answer = static_cast<int>(hub->GetAnswerState());
    } else if (auto info = m_Window.As<CastleBuildingInfoWindow>()) {
        answer = static_cast<int>(info->GetAnswerState());
    } else if (auto destruct = m_Window.As<BuildDestructConfirmWindow>()) {
        answer = static_cast<int>(destruct->GetAnswerState());
    } else if (auto range = m_Window.As<BuildDestructConfirmWindowRangeSelection>()) {
        answer = static_cast<int>(range->GetAnswerState());
    } else if (auto extention = m_Window.As<BuildExtentionConfirmWindow>()) {
        answer = static_cast<int>(extention->GetAnswerState());
    } else if (auto gems = m_Window.As<CastleReduceTimeConfirmWindow>()) {
        answer = static_cast<int>(gems->GetAnswerState());
    } else if (auto direction = m_Window.As<BuildDirectionSelectWindow>()) {
        answer = static_cast<int>(direction->GetAnswerState());
    }
    if (answer == 0 || !m_Window || m_Window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    s_LastAnswer = answer;
    m_Window->Close();
}

void CastleWindowsPreview::Show() {
    const auto town = CastleMainManager::Instance;
    Ref<BuildingObject> building;
    for (const auto& candidate : town->GetObjectManager()->GetObjectArray()) {
        if (!candidate) continue;
        const auto row = BuildingParam::Get(candidate->GetID());
        const bool turns = row && row->m_bRotate && row->m_RotateDirection > 1;
        const bool wanted = m_BuildingID != 0 ? candidate->GetID() == m_BuildingID
                                              : (m_Show != eShow::Rotation && m_Show != eShow::Direction) || turns;
        if (wanted) {
            building = candidate;
            break;
        }
    }
    if (!building || !building->GetBuildingData()) return;
    const BuildingData& data = *building->GetBuildingData();
    switch (m_Show) {
        case eShow::Menu:
        case eShow::Selected:
            building->SetState(BuildingObject::eState::eSelected);
            // As in the town, the town's own buttons make way for the building's menu.
            town->FadeAllButton(true);
            if (auto menu = Find<CastleBuildingMenuController>()) {
                menu->Setup();
                menu->Disp(building, false);
            }
            return;
        case eShow::Info:
            if (auto window = Find<CastleBuildingInfoWindow>()) {
                window->SetupData(data);
                window->Open();
                m_Window = window;
            }
            return;
        case eShow::Rotation:
            if (auto menu = Find<CastleBuildingMenuController>()) menu->Hide();
            if (auto list = Find<CastleBuildingRotationList>()) {
                list->Object()->Parent()->SetActive(true);
                list->Setup(building, eBuildingMenuAnswer::eBuildRyo);
            }
            return;
        case eShow::Destruct:
            if (auto window = Find<BuildDestructConfirmWindow>()) {
                window->SetupData(data);
                window->Open();
                m_Window = window;
            }
            return;
        case eShow::Range:
            if (auto window = Find<BuildDestructConfirmWindowRangeSelection>()) {
                std::vector<BuildingObjectList::RegistBuilding> list;
                for (const auto& entry : town->GetObjectManager()->GetObjectArray()) {
                    list.push_back({.m_BuildingObject = entry, .m_bDrag = true});
                }
                window->SetupData(list);
                window->Open();
                m_Window = window;
            }
            return;
        case eShow::Extention:
            if (auto window = Find<BuildExtentionConfirmWindow>()) {
                window->SetupData(data);
                window->Open();
                m_Window = window;
            }
            return;
        case eShow::ReduceTime:
            if (auto window = Find<CastleReduceTimeConfirmWindow>()) {
                window->SetupData(building, CastleReduceTimeConfirmWindow::eDispState::eReduceTime);
                window->Open();
                m_Window = window;
            }
            return;
        case eShow::Direction:
            if (auto window = Find<BuildDirectionSelectWindow>()) {
                window->SetupData(building);
                window->Open();
                m_Window = window;
            }
            return;
        case eShow::Hub:
            // The hub of the preview, which awoke last, also when the castle scene has one of its own.
            if (auto hub = CastleListManager::Instance) {
                hub->Setup(m_HubState);
                hub->Open();
                m_Window = hub;
            }
            return;
    }
}

}  // namespace tw
