#include "game/data/LocalSaveDataManager.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace tw {
namespace {

constexpr int kSaveDataVersion = 0x4002;
/// How much of the export is escaped before the cipher gets it.
constexpr size_t kEscapedSlice = 16 * 1024;
/// What fits across the error window.
constexpr int kErrorLineLength = 25;

/// A file is this record as one line of JSON, encrypted with DES. The key is also the initialisation vector.
struct SaveData {
    int version = 0;
    std::string data;
    FIELDS(version, data);
};

std::unique_ptr<LocalSaveDataManager> s_instance;

/// Runs a step of saving or loading, and turns what it throws into a result.
bool Try(std::string_view what, auto step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Log::Warning("Could not {}: {}", what, error.what());
        return false;
    }
}

}  // namespace

LocalSaveDataManager::LocalSaveDataManager() : m_folder(Paths::Data()), m_key(Settings::Get("save_key")) {}

void LocalSaveDataManager::Create() {
    s_instance.reset(new LocalSaveDataManager);
    s_instance->Init();
}

LocalSaveDataManager& LocalSaveDataManager::Instance() {
    if (!s_instance) throw std::logic_error("LocalSaveDataManager::Create has not been called");
    return *s_instance;
}

bool LocalSaveDataManager::IsExistInstance() {
    return s_instance != nullptr;
}

int LocalSaveDataManager::GetVersion() {
    return kSaveDataVersion;
}

std::string LocalSaveDataManager::EncryptRecord(SaveDataManager& record, const std::string& key) {
    Crypto::DesEncryptStream cipher(key, key);
    WriteRecordLine(record, cipher);
    return cipher.Finish();
}

// The line is ToJson of a SaveData holding the record's text, written around that text as it comes, so that the
// cipher works on the first sections while the later ones are made.
void LocalSaveDataManager::WriteRecordLine(SaveDataManager& record, Crypto::DesEncryptStream& cipher) {
    cipher.Append(fmt::format(R"({{"version":{},"data":")", kSaveDataVersion));
    std::string escaped;
    record.ExportJsonParts(true, [&](std::string_view part) {
        // The export is ASCII, so it may be cut anywhere; a long part goes on in slices that the cipher takes at once.
        for (size_t at = 0; at < part.size(); at += kEscapedSlice) {
            escaped.clear();
            JsonMapper::AppendEscaped(escaped, part.substr(at, kEscapedSlice));
            cipher.Append(escaped);
        }
    });
    cipher.Append("\"}\n");
}

void LocalSaveDataManager::Init() {
    Try("make the data folder", [&] { Files::CreateFolder(m_folder); });

    if (WasEverSaved(GetSystemFileName())) {
        LoadSystem();
    } else {
        m_MaySaveSystem = true;
        SaveSystem();
    }

    // Once there is an account, a missing user file is a loss, not a first start.
    const bool isNewPlayer = m_MaySaveSystem && GetSystemData().playerID == 0;
    if (isNewPlayer && !WasEverSaved(GetUserFileName(0))) {
        m_MaySaveUser = true;
        Save();
    } else {
        Load();
    }
    // A device record without a player beside a lord's user data is a copy from before the sign-up, restored after
    // the record was damaged: a first start over it would sign up anew and write over the lord. A transfer under way
    // has the lord's data before it writes his id.
    const SystemDataManager& device = GetSystemData();
    if (m_MaySaveSystem && m_MaySaveUser && device.playerID == 0 && !device.fennoryProcess &&
        PlayerData().name != PlayerDataManager::kNoName) {
        m_MaySaveSystem = false;
    }
    const bool failed = !m_MaySaveSystem || !m_MaySaveUser;
    GlobalData::GetInstance().loadFailed = failed;
    // What could be read is kept as it is beside what could not, for the support to look at.
    if (failed) m_MaySaveSystem = m_MaySaveUser = false;
}

LocalSaveDataManager::Copies LocalSaveDataManager::CopiesOf(const std::string& file) const {
    const auto path = [&](const char* prefix) { return fmt::format("{}/{}{}.game", m_folder, prefix, file); };
    return {path(""), path("tmp_"), path("pst_"), path("bad_")};
}

// A broken temporary copy with nothing beside it is what a very first save leaves when it is cut short.
bool LocalSaveDataManager::WasEverSaved(const std::string& file) {
    const Copies copies = CopiesOf(file);
    if (Files::Exists(copies.current) || Files::Exists(copies.backup)) return true;
    const std::string earlierError = m_FatalErrorMessage;
    const bool isWhole = LoadFile(copies.temporary).has_value();
    m_FatalErrorMessage = earlierError;
    return isWhole;
}

bool LocalSaveDataManager::Save(int slot) {
    return m_MaySaveUser && SaveRecord(UserDataManager::Instance(), GetUserFileName(slot));
}

bool LocalSaveDataManager::SaveSystem() {
    return m_MaySaveSystem && SaveRecord(GetSystemData(), GetSystemFileName());
}

bool LocalSaveDataManager::SaveSystemWithBackup() {
    return SaveSystem() && SaveSystem();
}

bool LocalSaveDataManager::Load(int slot) {
    m_MaySaveUser = LoadRecord(UserDataManager::Instance(), UserDataManager::Create, GetUserFileName(slot));
    return m_MaySaveUser;
}

bool LocalSaveDataManager::LoadSystem() {
    m_MaySaveSystem = LoadRecord(GetSystemData(), SystemDataManager::Create, GetSystemFileName());
    return m_MaySaveSystem;
}

bool LocalSaveDataManager::ImportTransferredData(const std::string& json, int slot) {
    UserDataManager::Create();
    if (!Try("import the transferred data", [&] { UserDataManager::Instance().ImportJson(json); })) {
        UserDataManager::Create();
        Load(slot);
        return false;
    }
    m_MaySaveUser = true;
    Save(slot);
    return true;
}

bool LocalSaveDataManager::SaveRecord(SaveDataManager& record, const std::string& file) {
    const Copies copies = CopiesOf(file);
    std::optional<Crypto::DesEncryptStream> cipher;
    try {
        cipher.emplace(m_key, m_key);
    } catch (const std::exception& error) {
        SetFatalError("[SaveFileB]", error.what());
        return false;
    }
    if (!Try("export " + file, [&] { WriteRecordLine(record, *cipher); })) return false;
    return SaveFile(cipher->Finish(), copies.temporary) && Try("replace " + file, [&] {
               if (Files::Exists(copies.current)) Files::Rename(copies.current, copies.backup);
               Files::Rename(copies.temporary, copies.current);
           });
}

bool LocalSaveDataManager::LoadRecord(SaveDataManager& record, void (*reset)(), const std::string& file) {
    const Copies copies = CopiesOf(file);
    const auto import = [&](const std::string& path) {
        const auto json = Files::Exists(path) ? LoadFile(path) : std::nullopt;
        if (!json) return false;
        if (Try("import " + file, [&] { record.ImportJson(*json); })) return true;
        reset();
        return false;
    };

    if (import(copies.current)) return true;
    for (const std::string& copy : {copies.temporary, copies.backup}) {
        if (!import(copy)) continue;
        const bool isRestored = Try("restore " + file, [&] {
            if (Files::Exists(copies.current)) Files::Rename(copies.current, copies.rejected);
            Files::Rename(copy, copies.current);
        });
        // Otherwise the next save could write over the only good copy.
        if (!isRestored) reset();
        return isRestored;
    }
    return false;
}

bool LocalSaveDataManager::SaveFile(const std::string& cipher, const std::string& path) {
    try {
        Files::Write(path, cipher);
        return true;
    } catch (const FileError& error) {
        SetFatalError(error.IsMissingPath() ? "[SaveFileA]" : "[SaveFileB]", error.what());
    } catch (const std::exception& error) {
        SetFatalError("[SaveFileB]", error.what());
    }
    return false;
}

// Also gives nothing, but sets no error, for a whole file of another version or without data.
std::optional<std::string> LocalSaveDataManager::LoadFile(const std::string& path) {
    const auto cipher = Files::Read(path);
    if (!cipher) {
        SetFatalError(Files::Exists(path) ? "[LoadFileC]" : "[LoadFileB]", "Cannot open " + path);
        return std::nullopt;
    }
    try {
        const auto plain = Crypto::DecryptDes(*cipher, m_key, m_key);
        if (!plain) throw std::runtime_error("Cannot decrypt " + path);
        auto envelope = JsonMapper::ToObject<SaveData>(std::string_view(*plain).substr(0, plain->find('\n')));
        if (envelope.version == kSaveDataVersion && !envelope.data.empty()) return std::move(envelope.data);
    } catch (const std::exception& error) {
        SetFatalError("[LoadFileA]", error.what());
    }
    return std::nullopt;
}

bool LocalSaveDataManager::IsExistSystemFile() const {
    return Files::Exists(CopiesOf(GetSystemFileName()).current);
}

bool LocalSaveDataManager::IsExistUserFile(int slot) const {
    return Files::Exists(CopiesOf(GetUserFileName(slot)).current);
}

std::optional<std::string> LocalSaveDataManager::ReadFile(const std::string& file) const {
    return Files::Read(CopiesOf(file).current);
}

void LocalSaveDataManager::DeleteFile(const std::string& file) {
    Try("delete " + file, [&] { Files::Remove(CopiesOf(file).current); });
}

void LocalSaveDataManager::SetFatalError(const char* tag, const std::string& reason) {
    m_FatalErrorMessage = tag;
    for (int start = 0; start < Text::Length(reason); start += kErrorLineLength) {
        m_FatalErrorMessage += '\n' + Text::Substring(reason, start, kErrorLineLength);
    }
}

}  // namespace tw
