#include "game/location/GPSManager.h"

namespace tw {

DEFINE_COMPONENT(GPSManager) {}

void GPSManager::Awake() {
    if (!m_Instance) m_Instance = Ref<GPSManager>(this);
}

void GPSManager::OnDestroy() {
    if (m_Instance.Get() == this) {
        m_Reading.Stop();
        LocationService::Stop();
        m_Instance = {};
    }
}

void GPSManager::StartGPS() {
    m_Reading.Stop();
    m_State = eState::eSearching;
    m_Reading = StartRoutine(Read(), "Read");
}

void GPSManager::StopGPS() {
    m_State = eState::eIdle;
    m_Reading.Stop();
    LocationService::Stop();
}

// The service is looked at right after it starts and after each one-second wait; a status that settles only at the
// look after the last wait comes too late.
Routine GPSManager::Read() {
    if (!LocationService::IsEnabledByUser()) {
        m_State = eState::eDisabledByUser;
        LocationService::Stop();
        co_return;
    }
    LocationService::Start(m_desiredAccuracyInMeters, m_updateDistanceInMeters);
    int waits = TIME_OUT_SEC;
    while (LocationService::Status() == LocationService::eStatus::Initializing && waits > 0) {
        co_await UnscaledSeconds(1);
        --waits;
    }
    if (waits <= 0) {
        m_State = eState::eTimeOut;
    } else if (LocationService::Status() == LocationService::eStatus::Failed) {
        m_State = eState::eFaild;
    } else {
        m_LocationInfo = LocationService::LastFix();
        m_Location = {m_LocationInfo.latitude, m_LocationInfo.longitude};
        m_State = eState::eIdle;
    }
    LocationService::Stop();
}

}  // namespace tw
