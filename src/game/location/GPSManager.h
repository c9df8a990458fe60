#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/services/LocationService.h"

namespace tw {

/// Takes one reading of the device's position on request. Call StartGPS, poll IsLoading every frame until it is
/// false, then GetState: only eIdle means that GetLocation holds the new position. The reader shows nothing itself;
/// what a failure means to the player is the caller's to tell.
class GPSManager : public Component {
    COMPONENT(GPSManager, Component);

public:
    enum class eState { eIdle = 0, eSearching = 1, eDisabledByUser = 2, eTimeOut = 4, eFaild = 5 };
    struct LocationParam {
        float lat = 0;
        float lng = 0;
    };
    /// One-second looks at the service before a reading times out.
    static constexpr int TIME_OUT_SEC = 20;

    /// The first reader that was created.
    static Ref<GPSManager> instance() { return m_Instance; }
    /// What the reading asks of the service when it starts it.
    static float desiredAccuracyInMeters() { return m_desiredAccuracyInMeters; }
    static void desiredAccuracyInMeters(float metres) { m_desiredAccuracyInMeters = metres; }
    static float updateDistanceInMeters() { return m_updateDistanceInMeters; }
    static void updateDistanceInMeters(float metres) { m_updateDistanceInMeters = metres; }

    void StartGPS();
    /// Abandons a reading that runs; the last position stays.
    void StopGPS();
    bool IsLoading() const { return m_State == eState::eSearching; }
    eState GetState() const { return m_State; }
    LocationParam GetLocation() const { return m_Location; }
    LocationService::Fix GetLocationInfo() const { return m_LocationInfo; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Read();

    static inline Ref<GPSManager> m_Instance;
    static inline float m_desiredAccuracyInMeters = 1.0f;
    static inline float m_updateDistanceInMeters = 1.0f;
    static inline RoutineHandle m_Reading;
    eState m_State = eState::eIdle;
    LocationParam m_Location;
    LocationService::Fix m_LocationInfo;
};

}  // namespace tw
