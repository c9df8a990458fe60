#pragma once

#include <string>

namespace tw {

/// A record that the save files hold.
class SaveDataManager {
public:
    virtual ~SaveDataManager() = default;

    /// `save` is true for the device's own file, and false for the copy that the server keeps.
    virtual std::string ExportJson(bool save) = 0;
    /// Replaces the content. A member that the text lacks reads as zero, not as its default. Throws JsonError.
    virtual void ImportJson(const std::string& json) = 0;
};

}  // namespace tw
