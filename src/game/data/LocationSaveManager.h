// What the device remembers of check-ins: the visited areas, the last check-in, the specialities owned and those
// still marked new, the new areas, and the specialities of the allies.
#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"
#include "game/master/AreaParam.h"

namespace tw {

struct RDHPlayerGet_All;
struct RDHPlayerGet_Specialities;
struct RDHLocationGetrecords;

struct LocationSaveStructure {
    /// The area number of the last check-in; -1 for none.
    int m_LastAreaId = -1;
    DateTime m_LastTransTime;
    FIELDS(m_LastAreaId, m_LastTransTime);
};

class LocationSaveManager {
public:
    /// A new player may check in at once.
    LocationSaveManager();

    struct Texts {
        std::string gone, time, speciality, newSpeciality, newArea;
    };
    Texts ExportJson() const;
    /// Reads nothing unless the first three texts are there; a missing fourth or fifth leaves its list empty.
    /// Throws JsonError for a text that is not JSON of its shape, and the section is then as it was.
    void ImportJson(const Texts& texts);

    // ---- Visits ----

    /// `area` is an area number. With `checkNew`, its first area row is marked new.
    void AddAreaID(int area, bool checkNew);
    /// By area number.
    bool IsGoneArea(int area) const;
    /// By area id: the row exists and its area number is visited.
    bool IsGoneArea(AreaParam::eID id) const;
    void ClearLocationAreaIDList() { m_LocationAreaIDList.clear(); }
    int GetLocationAreaIDList() const { return static_cast<int>(m_LocationAreaIDList.size()); }
    /// The check-in stores the reply's areaCode here, an area number though the parameter is an id.
    void SetLastAreaID(int area) { m_RawData.m_LastAreaId = area; }
    int GetLastAreaID() const { return m_RawData.m_LastAreaId; }
    void SetTransTime(DateTime time) { m_RawData.m_LastTransTime = time; }
    DateTime GetLastTransTime() const { return m_RawData.m_LastTransTime; }
    /// Rebuilds the visits from the server's records, marking none new.
    void SetupGoneAreas(const RDHLocationGetrecords& reply);

    // ---- Specialities ----

    /// Owned once, and marked new when first added.
    void AddSpecialityID(int id);
    bool IsGotSpeciality(int id) const;
    /// Every entry but -1 owned, and at least one such entry.
    bool IsGotSpeciality(const std::vector<int>& ids) const;
    void MarkNewSpeciality(int id);
    void MarkOldSpeciality(int id);
    bool IsOldSpeciality(int id) const;
    std::vector<int> GetSpecialityIDList() const { return m_SpecialityIDList; }
    std::vector<int> GetFriendSpecialityIDList() const { return m_SpecialityIDListOfFriend; }
    bool IsFriendSpeciality(int id) const;
    int GetNewSpecialityNum() const { return static_cast<int>(m_NewSpecialityIDList.size()); }
    /// At login the server's list replaces the owned one; what it dropped loses its new mark.
    void CorrectGotSpeciality(const std::vector<int>& ids);
    void SetupFriendSpecialityList(const RDHPlayerGet_All& reply);
    void SetupFriendSpecialityList(const RDHPlayerGet_Specialities& reply);
    int CalcGrossSpecialityRyo() const;
    int CalcGrossSpecialityKome() const;

    // ---- New areas ----

    void MarkOldArea(int id);
    /// True when the id IS in the new-area list; the area list shows its "new" mark then.
    bool IsOldArea(int id) const;
    int GetNewAreaNum() const { return static_cast<int>(m_NewAreaIDList.size()); }
    /// Drops the new areas whose period does not hold the present time.
    void UpdateNewAreaList();

private:
    std::vector<int> m_LocationAreaIDList;
    std::vector<int> m_SpecialityIDList;
    std::vector<int> m_NewSpecialityIDList;
    std::vector<int> m_SpecialityIDListOfFriend;
    std::vector<int> m_NewAreaIDList;
    LocationSaveStructure m_RawData;
};

}  // namespace tw
