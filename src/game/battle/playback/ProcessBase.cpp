/*
 * Drives a step's life: construction binds the shared controller if none is bound, Exec prepares
 * the step once and then advances it, and the diagnostic name comes from the runtime type.
 */
#include "game/battle/playback/ProcessBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "game/battle/flow/BattleMainManager.h"

namespace tw {

ProcessBase::ProcessBase() {
    if (!s_battleMgr) s_battleMgr = BattleMainManager::Instance();
}

std::string ProcessBase::ToString() const {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    if (name.starts_with("PROC_")) name.erase(0, 5);
    return name;
}

void ProcessBase::Exec() {
    if (!m_init) {
        Init();
        // Set only after Init returns, so a default isFinished() still reads false while Init
        // runs.
        m_init = true;
    }
    ExecLocal();
}

void ProcessBase::Abort() {
    m_aborted = true;
    if (s_battleMgr) s_battleMgr->HideCommandDisplays();
}

}  // namespace tw
