/*
 * Gives a test a folder of its own on disk, made when the object is built and removed in its
 * destructor.
 */
#pragma once

#include <string>

#include "platform/Files.h"

namespace tw {

/// An empty folder that goes with this object.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    // A copy would remove the same folder a second time.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { Files::RemoveFolder(m_path); }

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path = Files::CreateTemporaryFolder();
};

}  // namespace tw
