/*
 * Takes the device's record and the player's record through starts, saves, damage and restarts in
 * a folder of their own. A start creates the two data managers and then the save manager, which
 * fills them from kv_sys.game and kv_user0.game. A save moves the current file to a pst_ backup,
 * and the generation number written into both records tells afterwards which copy was loaded.
 * Injected faults cut a save short at a chosen file operation. The rule behind the tests is that a
 * readable copy is used, while a failed load blocks later saves so that what is on disk stays as
 * it is.
 */
#include "game/data/LocalSaveDataManager.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>

#include "base/Json.h"
#include "base/Text.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

// A first start writes playerID 0, so any other number tells a restored record from a new one.
constexpr int kAccount = 4711;
/// Enough failures to stand for a process that has died.
constexpr int kAllFollowing = 1000;

LocalSaveDataManager& Saves() {
    return LocalSaveDataManager::Instance();
}
SystemDataManager& Device() {
    return SystemDataManager::Instance();
}

class LocalSave : public testing::Test {
protected:
    // The faults are a global setting of Files. A failed assertion can leave a test while they are
    // on, and the next test would inherit them.
    ~LocalSave() override { Files::InjectFaults(0, 0); }

    /// True when both files were loaded.
    static bool Start() {
        // The save manager comes last because creating it loads the files into the other two.
        SystemDataManager::Create();
        UserDataManager::Create();
        LocalSaveDataManager::Create();
        return !GlobalData::GetInstance().loadFailed;
    }

    // The generation goes into one field of each record. The system's result is stored first and
    // Save stands before the &&, so both files are attempted even if one fails.
    static bool SaveBoth(int generation) {
        Device().playerID = kAccount;
        Device().tosVer = generation;
        PlayerData().exp = generation;
        const bool isSystemSaved = Saves().SaveSystem();
        return Saves().Save() && isSystemSaved;
    }

    /// Leaves generation 2 in the current files and generation 1 in the backups.
    void Play() {
        // The start in an empty folder writes new records. SaveBoth(1) turns those into the
        // backups, and SaveBoth(2) replaces them there with generation 1.
        Files::RemoveFolder(m_folder.Path());
        ASSERT_TRUE(Start() && SaveBoth(1) && SaveBoth(2));
    }

    // Encrypts as the game does, with the key also serving as the initial vector. The text thus
    // decrypts well, and a test reaches the checks on its content.
    void WriteEnvelope(const std::string& name, const std::string& json) {
        Files::Write(m_folder / name, Crypto::EncryptDes(json + "\n", SaveFolder::kKey, SaveFolder::kKey));
    }

    // Holds names and bytes, so comparing two of these notices a changed, an added and a removed
    // file alike.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const std::string& name : Files::List(m_folder.Path())) contents[name] = *Files::Read(m_folder / name);
        return contents;
    }

    SaveFolder m_folder;
};

TEST_F(LocalSave, AFirstStartWritesBothFilesForTheOwnerAlone) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Saves().IsFatalError());
    EXPECT_THAT(Files::List(m_folder.Path()), testing::ElementsAre("kv_sys.game", "kv_user0.game"));
    struct stat status {};
    ASSERT_EQ(stat((m_folder / "kv_sys.game").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(LocalSave, OpensslReadsTheFiles) {
    ASSERT_TRUE(Start());
    PlayerData().name = "殿";
    ASSERT_TRUE(Saves().Save());

    // Reads a file with a separate program, so a mistake shared by the game's own encryption and
    // decryption would show. Single DES is in OpenSSL's legacy provider, and -K and -iv take hex
    // digits.
    const auto decrypt = [&](const std::string& name) {
        const std::string command = fmt::format(
            "openssl enc -d -des-cbc -provider legacy -provider default -K {0} -iv {0} -in {1} -out {1}.txt",
            Crypto::ToHex(SaveFolder::kKey), m_folder / name);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Files::Read(m_folder / name + ".txt").value_or("");
    };
    const std::string system = decrypt("kv_sys.game");
    EXPECT_THAT(system, testing::StartsWith(R"({"version":16386,"data":"{\"playerID\":0,\"fennoryID\":\"\",)"));
    EXPECT_THAT(system, testing::HasSubstr(R"(\"bgmON\":true,\"bgmVolume\":0.0,)"));
    EXPECT_THAT(system, testing::EndsWith("\\\"tosVer\\\":0,\\\"levelsToldElsewhere\\\":false}\"}\n"));
    EXPECT_THAT(decrypt("kv_user0.game"),
                testing::StartsWith(R"({"version":16386,"data":"{\"playerdata\":\"{\\\"name\\\":\\\"\\\\u6BBF\\\",)"));
}

TEST_F(LocalSave, ASaveThatStopsAnywhereLeavesTheOldOrTheNewData) {
    int stop = 1;
    // Each round fails one file operation later than the round before, along with all that follow
    // it, until a whole save gets through.
    for (bool isFinished = false; !isFinished; ++stop) {
        SCOPED_TRACE(stop);
        Play();
        Files::InjectFaults(stop, kAllFollowing);
        isFinished = SaveBoth(3);
        Files::InjectFaults(0, 0);

        ASSERT_TRUE(Start());
        EXPECT_EQ(Device().playerID, kAccount);
        EXPECT_THAT(Device().tosVer, testing::AnyOf(2, 3));
        EXPECT_THAT(PlayerData().exp, testing::AnyOf(2, 3));
        // A start after a broken save must also leave the files fit for the next save.
        EXPECT_TRUE(SaveBoth(4) && Start() && PlayerData().exp == 4);
    }
    // Two files with three operations each fail at stops 1 to 6. Round 7 succeeds, and the loop's
    // last increment makes it 8.
    EXPECT_GT(stop, 7) << "each file takes a write and two renames";
}

TEST_F(LocalSave, AFirstStartThatStopsAnywhereCanBeRepeated) {
    for (int stop = 1; stop <= 4; ++stop) {
        Files::RemoveFolder(m_folder.Path());
        Files::InjectFaults(stop, kAllFollowing);
        // The result of the interrupted start doesn't matter. What counts is that the next one,
        // without faults, succeeds.
        Start();
        Files::InjectFaults(0, 0);
        EXPECT_TRUE(Start()) << stop;
        EXPECT_FALSE(Saves().IsFatalError()) << stop;
    }
}

TEST_F(LocalSave, TheBackupStandsInForAFileThatCannotBeLoaded) {
    // Each kind fails at a different stage of loading. The garbage is 16 bytes long, two whole DES
    // blocks, so its length is no reason to refuse it.
    const std::map<std::string, std::function<void(const std::string&)>> damages{
        {"missing", [&](const std::string& name) { Files::Remove(m_folder / name); }},
        {"garbage", [&](const std::string& name) { Files::Write(m_folder / name, "sixteen bad byte"); }},
        {"other version", [&](const std::string& name) { WriteEnvelope(name, R"({"version":16385,"data":"{}"})"); }},
        {"no data", [&](const std::string& name) { WriteEnvelope(name, R"({"version":16386,"data":""})"); }},
        {"bad record", [&](const std::string& name) { WriteEnvelope(name, R"({"version":16386,"data":"[1"})"); }},
    };
    for (const auto& [kind, damage] : damages) {
        SCOPED_TRACE(kind);
        Play();
        damage("kv_sys.game");
        damage("kv_user0.game");
        // For the missing file this is empty, and the comparison below then expects that no bad_
        // copy exists either.
        const auto damaged = Files::Read(m_folder / "kv_user0.game");

        ASSERT_TRUE(Start());
        EXPECT_EQ(Device().playerID, kAccount);
        // Generation 1 shows that the backup was loaded. The damaged file is kept under a bad_
        // name with its bytes unchanged.
        EXPECT_EQ(Device().tosVer, 1);
        EXPECT_EQ(PlayerData().exp, 1);
        EXPECT_EQ(Saves().GetFatalErrorMessage().starts_with("[LoadFileA]\n"), kind == "garbage");
        EXPECT_EQ(Files::Read(m_folder / "bad_kv_user0.game"), damaged);
    }
}

TEST_F(LocalSave, WithEveryCopyDamagedNothingIsOverwritten) {
    Play();
    for (const char* prefix : {"", "tmp_", "pst_"}) {
        // Covers the current file, the temporary one and the backup, so that no copy is left to
        // fall back on.
        for (const char* file : {"kv_sys.game", "kv_user0.game"}) Files::Write(m_folder / prefix + file, "damaged");
    }
    const auto before = Contents();
    EXPECT_FALSE(Start());
    EXPECT_FALSE(Saves().Save());
    EXPECT_FALSE(Saves().SaveSystem());
    EXPECT_EQ(Contents(), before);
}

TEST_F(LocalSave, ALordsDeviceIsNeverTakenForANewOneAndKeepsItsFiles) {
    // Plain SaveSystem moves the first start's record, with playerID 0, into the backup.
    // SaveSystemWithBackup leaves the player's record there too.
    const auto signUp = [&](bool withBackup) {
        Files::RemoveFolder(m_folder.Path());
        ASSERT_TRUE(Start()) << "a first start writes a record without a player";
        Device().playerID = kAccount;
        PlayerData().name = "毛利元就";
        ASSERT_TRUE(withBackup ? Saves().SaveSystemWithBackup() : Saves().SaveSystem());
        ASSERT_TRUE(Saves().Save());
    };
    // The sign-up leaves no copy that knows no player.
    signUp(true);
    Files::Write(m_folder / "kv_sys.game", "sixteen bad byte");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Device().playerID, kAccount);

    // A record that was saved once since, whose backup is from before the sign-up, is a failed load: what is left is
    // kept as it is, also by a second start.
    signUp(false);
    Files::Write(m_folder / "kv_sys.game", "sixteen bad byte");
    EXPECT_FALSE(Start());
    const auto left = Contents();
    EXPECT_FALSE(Saves().Save());
    EXPECT_FALSE(Saves().SaveSystem());
    // The first failed start must not leave a state that the second would take for a new device.
    EXPECT_FALSE(Start());
    EXPECT_EQ(Contents(), left);

    // So is a device whose key no longer reads its files.
    signUp(true);
    const auto written = Contents();
    // The files themselves are unchanged, but neither the current ones nor the backups can be
    // decrypted with this key.
    Settings::Set("save_key", "otherkey");
    EXPECT_FALSE(Start());
    EXPECT_FALSE(Saves().Save());
    EXPECT_FALSE(Saves().SaveSystem());
    EXPECT_EQ(Contents(), written);
}

TEST_F(LocalSave, LosingOneFileDoesNotResetTheOther) {
    Play();
    for (const char* name : {"kv_sys.game", "pst_kv_sys.game"}) Files::Remove(m_folder / name);
    ASSERT_TRUE(Start());
    EXPECT_EQ(PlayerData().exp, 2);

    Play();
    for (const char* name : {"kv_user0.game", "pst_kv_user0.game"}) Files::Remove(m_folder / name);
    // The two files are not treated alike. Without any system file the start succeeds and keeps
    // the player's data, but a system record that names a player makes a missing player file a
    // failed load.
    EXPECT_FALSE(Start());
    EXPECT_EQ(Device().playerID, kAccount);
    EXPECT_FALSE(Saves().Save());
}

TEST_F(LocalSave, OnlyATransferThatCanBeReadReplacesTheData) {
    Play();
    PlayerData().exp = 50;
    const std::string serverCopy = UserDataManager::Instance().ExportJson(false);

    // The card list is cut to a lone bracket. The refused import also drops the 50 that was set in
    // memory, and exp is back at the saved 2.
    EXPECT_FALSE(Saves().ImportTransferredData(Text::Replace(serverCopy, R"("card":"[]")", R"("card":"[")")));
    EXPECT_EQ(PlayerData().exp, 2);
    EXPECT_TRUE(Saves().ImportTransferredData(serverCopy));
    // The restart shows that the import reached the files and not just the memory.
    ASSERT_TRUE(Start());
    EXPECT_EQ(PlayerData().exp, 50);
}

TEST_F(LocalSave, AFailedWriteIsReportedInShortLines) {
    Play();
    // With its folder gone, the file can't be written.
    Files::RemoveFolder(m_folder.Path());
    EXPECT_FALSE(Saves().Save());
    const auto lines = Text::Split(Saves().GetFatalErrorMessage(), "\n");
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[SaveFileA]");
    EXPECT_EQ(lines[1].size(), 25u);
}

}  // namespace
}  // namespace tw
