/*
 * Each setup call looks up a master row, fills the texts and m_UseRyoNum from it, and ends in
 * DispCost, which shows that number. When the row is missing, the texts and the price of the
 * previous call stay. The buttons just record a press in m_AnswerState, which the owner of the
 * window reads through GetAnswerState. Opening and closing both clear it.
 */
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"

#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/BuildingUtil.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(CastleReduceTimeConfirmWindow) {
    BINDS(m_LabelSubTitle, m_LabelExtention, m_TextCost, m_BackButton);
    BUTTONS(OnClickButton, ButtonOk, ButtonClose);
}

namespace {

/// The building's name in the question's green.
std::string Named(const std::string& name) {
    // The particle and the line break belong to the result, so callers append just the rest of the
    // question. "[-]" ends the colour before the particle.
    return "[209020]" + name + "[-] を\n";
}

int GemsForCoins(int coins) {
    // A conversion without a result counts as 0 gems.
    return BuildingUtil::CalcHoujuNumForBuilding(coins).value_or(0);
}

}  // namespace

void CastleReduceTimeConfirmWindow::SetTexts(const char* title, const std::string& question) {
    m_LabelSubTitle->SetText(title);
    m_LabelExtention->SetText(question);
}

void CastleReduceTimeConfirmWindow::SetupData(const Ref<BuildingObject>& bo, eDispState state) {
    const auto row = bo ? BuildingParam::Get(bo->GetID()) : nullptr;
    if (row) {
        switch (state) {
            case eDispState::eBuilding:
                SetTexts("建築確認", Named(row->m_Name) + "宝玉で建築しますか？");
                m_UseRyoNum = GemsForCoins(row->m_Cost);
                break;
            case eDispState::eReduceTime: {
                SetTexts("すぐ完成", Named(row->m_Name) + "すぐに完成させますか？");
                // The whole build duration, not the time left: the request carries the same figure.
                const float seconds = bo->GetState() == BuildingObject::eState::eWaitExtention ? bo->CalcExtentionTime()
                                                                                               : bo->CalcBuildingTime();
                // The cast drops part seconds: 90.8 is priced as 90.
                m_UseRyoNum = BuildingUtil::CalcHoujuNumForReduceTime(static_cast<int>(seconds)).value_or(0);
                break;
            }
            case eDispState::eExtention: {
                SetTexts("改築確認", "両が足りません。\n" + Named(row->m_Name) + "宝玉で改築しますか？");
                // The extended building is taken to be the row with the following ID, so building
                // 101 is priced from row 102. When there is no such row, the cost passed on is 0
                // coins.
                const auto next = BuildingParam::Get(bo->GetID() + 1);
                m_UseRyoNum = GemsForCoins(next ? next->m_Cost : 0);
                break;
            }
            case eDispState::eBG:
            case eDispState::eSearch: break;
        }
    }
    DispCost();
}

void CastleReduceTimeConfirmWindow::SetupData(const Ref<BuildingObject>& bo,
                                              const std::vector<BuildingObjectList::RegistBuilding>& buildingList,
                                              eDispState state) {
    const auto row = bo ? BuildingParam::Get(bo->GetID()) : nullptr;
    // The building data is dereferenced for the cost below, so without it the texts and the price
    // stay as they were.
    if (row && state == eDispState::eBuilding && bo->GetBuildingData()) {
        std::vector<BuildingParam::eID> ids;
        for (const auto& entry : buildingList) {
            // Entries without an object add nothing to the price. Repeated IDs are kept, so three
            // equal buildings pass the same ID three times.
            if (entry.m_BuildingObject) ids.push_back(entry.m_BuildingObject->GetID());
        }
        SetTexts("建築確認", Named(row->m_Name) + "宝玉で建築しますか？");
        m_UseRyoNum = GemsForCoins(BuildingUtil::GetBuildingCost(*bo->GetBuildingData(), ids));
    }
    DispCost();
}

void CastleReduceTimeConfirmWindow::SetupData(BGParam::eID id) {
    if (const auto row = BGParam::Get(id)) {
        SetTexts("購入確認", Named(row->m_Name) + "宝玉で購入しますか？");
        m_UseRyoNum = GemsForCoins(row->m_Cost);
    }
    DispCost();
}

void CastleReduceTimeConfirmWindow::SetupDataEffect(CastleEffectParam::eID id) {
    if (const auto row = CastleEffectParam::Get(id)) {
        SetTexts("購入確認", Named(row->m_Name) + "宝玉で購入しますか？");
        m_UseRyoNum = GemsForCoins(row->m_Cost);
    }
    DispCost();
}

void CastleReduceTimeConfirmWindow::DispCost() {
    m_TextCost->SetText(std::to_string(m_UseRyoNum));
    m_TextCost->SetColor(PlayerData().ryo < m_UseRyoNum ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1});
}

void CastleReduceTimeConfirmWindow::OnButtonOk() {
    // The press does not close the window here; the answer waits for the owner to read it.
    m_AnswerState = eAnswerState::eYes;
}

void CastleReduceTimeConfirmWindow::OnButtonClose() {
    m_AnswerState = eAnswerState::eClose;
}

void CastleReduceTimeConfirmWindow::BeforeOpen() {
    // Cleared before the window opens, so that a press from the last question is not read as the
    // answer to this one.
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeOpen();
}

void CastleReduceTimeConfirmWindow::BeforeClose() {
    // The answer has to be read before the window closes; after this it is eNone again.
    // m_UseRyoNum is kept.
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeClose();
}

}  // namespace tw
