// A new lord whose records and saves belong to the test alone.
#pragma once

#include <string>

#include "support/TemporaryFolder.h"

namespace tw {

/// Loads the game's own tables, and gives the lord and the device new, empty records, as on a first start. Nothing is
/// saved.
void LoadFreshLord();

/// A data folder of the holder's own, in which the saves are written under a known key. The default data folder and
/// the settings come back when it goes, and the folder goes with it.
class SaveFolder {
public:
    static constexpr const char* kKey = "testkey!";

    SaveFolder();
    ~SaveFolder();

    const std::string& Path() const { return m_folder.Path(); }
    std::string operator/(const std::string& name) const { return m_folder / name; }

private:
    TemporaryFolder m_folder;
};

/// A fresh lord, as a first start leaves him: the tables and the new records of LoadFreshLord, and the saves of both
/// records in a folder of the holder's own.
class FreshLord : public SaveFolder {
public:
    FreshLord();
};

}  // namespace tw
