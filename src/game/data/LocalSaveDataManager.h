#pragma once

#include <optional>
#include <string>

#include "game/data/SystemDataManager.h"

namespace tw {

namespace Crypto {
class DesEncryptStream;
}

/// Writes and reads the two encrypted save files: the device's record and the user's data.
///
/// A save writes a temporary copy, turns the current file into the backup and renames the temporary copy into place,
/// so that one of the three is whole wherever the process stops. A load tries them in that same order of age. A file
/// that could not be loaded is never saved over. No operation throws, and all belong to the main thread.
class LocalSaveDataManager {
public:
    /// Loads both files from the game's data folder, or writes them at a first start. A failure sets
    /// GlobalData::loadFailed.
    static void Create();
    /// Throws std::logic_error before Create.
    static LocalSaveDataManager& Instance();
    static bool IsExistInstance();

    // True when the new file is in place.
    bool Save(int slot = 0);
    bool SaveSystem();
    /// The user's data in slot 0, then the device's record, whatever became of the first.
    void SaveBoth() {
        Save(0);
        SaveSystem();
    }
    /// Saves the device record twice, so that the backup too holds it: after the sign-up, no copy may be left that
    /// knows no player.
    bool SaveSystemWithBackup();

    // A failure leaves the defaults in memory and the files as they were.
    bool Load(int slot = 0);
    bool LoadSystem();

    /// Replaces the user's data by the server's copy after an account transfer, and saves it. When the text cannot be
    /// read the result is false, and the data is loaded again from the untouched file.
    bool ImportTransferredData(const std::string& json, int slot = 0);

    // These concern the current file alone, not its copies.
    bool IsExistSystemFile() const;
    bool IsExistUserFile(int slot) const;
    void DeleteSystemFile() { DeleteFile(GetSystemFileName()); }
    void DeleteUserFile(int slot) { DeleteFile(GetUserFileName(slot)); }
    /// The encrypted bytes.
    std::optional<std::string> GetSystemFile() const { return ReadFile(GetSystemFileName()); }
    std::optional<std::string> GetSaveFile(int slot) const { return ReadFile(GetUserFileName(slot)); }

    static std::string GetSystemFileName() { return "kv_sys"; }
    static std::string GetUserFileName(int slot) { return "kv_user" + std::to_string(slot); }
    static SystemDataManager& GetSystemData() { return SystemDataManager::Instance(); }
    static int GetVersion();
    /// The bytes of the file that holds the record under `key`: one line of JSON around the record's export,
    /// encrypted. Throws what the export throws, and std::invalid_argument for a key that is not eight bytes.
    static std::string EncryptRecord(SaveDataManager& record, const std::string& key);

    /// Set by any file that could not be written or read, even when a copy then served.
    bool IsFatalError() const { return !m_FatalErrorMessage.empty(); }
    const std::string& GetFatalErrorMessage() const { return m_FatalErrorMessage; }
    void ClearFatalError() { m_FatalErrorMessage.clear(); }

    // A flag for the callers; saving neither sets nor tests it.
    bool IsSaving() const { return m_IsSaving; }
    void SetIsSaving(bool saving) { m_IsSaving = saving; }

private:
    struct Copies {
        std::string current, temporary, backup;
        /// Where a current file that could not be loaded is kept once a copy has taken its place.
        std::string rejected;
    };

    LocalSaveDataManager();
    void Init();
    Copies CopiesOf(const std::string& file) const;
    bool WasEverSaved(const std::string& file);

    bool SaveRecord(SaveDataManager& record, const std::string& file);
    bool LoadRecord(SaveDataManager& record, void (*reset)(), const std::string& file);
    static void WriteRecordLine(SaveDataManager& record, Crypto::DesEncryptStream& cipher);
    bool SaveFile(const std::string& cipher, const std::string& path);
    std::optional<std::string> LoadFile(const std::string& path);

    std::optional<std::string> ReadFile(const std::string& file) const;
    void DeleteFile(const std::string& file);
    void SetFatalError(const char* tag, const std::string& reason);

    std::string m_folder;
    std::string m_key;
    /// False while memory holds nothing that may replace the file.
    bool m_MaySaveSystem = false;
    bool m_MaySaveUser = false;
    std::string m_FatalErrorMessage;
    bool m_IsSaving = false;
};

}  // namespace tw
