// The device's position, for check-ins.
//
// On the desktop the position comes from the system's location service (GeoClue over D-Bus) where one runs, and
// otherwise from the setting "location": "LAT,LNG" in degrees is where the player says he is; "off" stands for a
// service switched off, "fail" for one that reports failure, "slow" for one that never settles. An explicit setting
// holds over the system's service. The position is kept in this process only.
#pragma once

namespace tw::LocationService {

enum class eStatus { Stopped, Initializing, Running, Failed };

/// One reading of the position, as the service gives it.
struct Fix {
    double timestamp = 0;  ///< Seconds since 1970.
    float latitude = 0;    ///< Degrees.
    float longitude = 0;
    float altitude = 0;  ///< Metres.
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
};

/// The user lets the game use the position at all.
bool IsEnabledByUser();
/// Switches the service on. Its status says on later looks whether it has found the position.
void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
eStatus Status();
/// The last position found since Start; all zero before.
Fix LastFix();
void Stop();

}  // namespace tw::LocationService
