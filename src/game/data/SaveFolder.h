#pragma once

#include <string>

namespace tw {

/// The folder that holds the save files. Names are relative to it, and every failure throws.
class SaveFolder {
public:
    explicit SaveFolder(std::string path) : m_path(std::move(path)) {}
    virtual ~SaveFolder() = default;

    bool IsPresent() const;
    bool Exists(const std::string& name) const;
    std::string Read(const std::string& name) const;

    /// Returns once the bytes are on the disk. Only the file's owner may read it.
    virtual void Write(const std::string& name, const std::string& bytes);
    /// Replaces `to` in one step.
    virtual void Rename(const std::string& from, const std::string& to);
    /// A file that does not exist is no failure.
    virtual void Delete(const std::string& name);

private:
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }

    std::string m_path;
};

}  // namespace tw
