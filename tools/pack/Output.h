#pragma once

#include <map>

#include "pack/Source.h"

namespace tw::pack {

/// The output folder. It remembers what each of its files was made from, so that a run writes only what has changed.
class Output {
public:
    explicit Output(fs::path folder);

    /// Whether the last run finished, saw the same sources, and has lost no file since.
    bool IsCurrent(const std::string& sourceStamp) const;

    void Write(const fs::path& path, std::string_view bytes);

    /// `cached` must be a file whose path changes whenever its bytes do.
    void CopyCached(const fs::path& path, const fs::path& cached);

    /// Removes what the last run made and this one did not.
    void Finish(const std::string& sourceStamp);

private:
    /// Notes a file of this run; true when it has to be written.
    bool Renew(const std::string& path, const std::string& origin);

    fs::path m_folder;
    std::string m_lastStamp;
    std::map<std::string, std::string> m_lastOrigins;
    std::map<std::string, std::string> m_origins;
};

}  // namespace tw::pack
