#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tw {

/// A record that the save files hold.
class SaveDataManager {
public:
    virtual ~SaveDataManager() = default;

    /// `save` is true for the device's own file, and false for the copy that the server keeps.
    virtual std::string ExportJson(bool save) = 0;
    /// The same text, handed to `sink` in parts as it is written, so that a save can encrypt the first parts while
    /// the later ones are made. One part unless the record can do better.
    virtual void ExportJsonParts(bool save, const std::function<void(std::string_view)>& sink) {
        sink(ExportJson(save));
    }
    /// Replaces the content. A member that the text lacks reads as zero, not as its default. Throws JsonError.
    virtual void ImportJson(const std::string& json) = 0;
};

}  // namespace tw
