/*
 * Checks the platform layer piece by piece: files, settings, cryptography, clock, workers, the
 * browser call and child processes. Most tests stand alone and work in a temporary folder or on
 * fixed inputs with known results. Settings, data path, clock, frame mode of the workers and
 * browser hook are shared by the whole program, so a test that changes one sets it back before it
 * ends. The ciphers are checked against published examples, against one another and against the
 * nettle library.
 */
#include <gmock/gmock.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>

#include "platform/ChildProcess.h"
#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/DesCbc.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Worker.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

TEST(Files, AnAtomicWriteThatFailsAtAnyStepLeavesTheOldFileAlone) {
    const TemporaryFolder folder;
    Files::Write(folder / "save", "old");
    // The number chooses the step that fails. The fault is used up by the failing write: nothing
    // resets it, and the write after the loop must succeed.
    for (const int step : {1, 2}) {
        Files::InjectFaults(step);
        EXPECT_THROW(Files::WriteAtomically(folder / "save", "new bytes"), FileError);
        EXPECT_EQ(Files::Read(folder / "save"), "old");
        // The old file must also be alone in the folder, with no half-written one beside it.
        EXPECT_THAT(Files::List(folder.Path()), testing::ElementsAre("save"));
    }
    Files::WriteAtomically(folder / "save", "new bytes");
    EXPECT_EQ(Files::Read(folder / "save"), "new bytes");
}

TEST(Files, OnlyTheOwnerCanReadWhatIsWritten) {
    using std::filesystem::perms;
    const TemporaryFolder folder;
    const std::string path = folder / "a/b/save";
    Files::CreateFolder(folder / "a/b");
    Files::Write(path, "");
    // Opens the existing file to everyone, so that the next Write has to narrow its permissions,
    // not just create a file with the right ones.
    std::filesystem::permissions(path, perms::all);
    Files::Write(path, "secret");

    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
    // The folder in between, which CreateFolder made on the way to a/b, is closed to others too.
    EXPECT_EQ(std::filesystem::status(folder / "a").permissions(), perms::owner_all);
}

TEST(Files, FailuresNameTheirPathAndCause) {
    const TemporaryFolder folder;
    EXPECT_THAT([&] { Files::Write(folder / "none/save", "x"); },
                testing::Throws<FileError>(testing::Property(&FileError::IsMissingPath, true)));
    Files::Write(folder / "file", "x");
    EXPECT_THAT([&] { Files::CreateFolder(folder / "file/below"); },
                testing::ThrowsMessage<FileError>(testing::HasSubstr(folder / "file")));
    // A folder cannot be read as a file, and that gives no value rather than an exception.
    // Removing what is not there is no error either.
    EXPECT_EQ(Files::Read(folder.Path()), std::nullopt);
    EXPECT_NO_THROW(Files::Remove(folder / "none"));
}

TEST(Settings, CodeHoldsOverTheDataFolderAndThatOverTheDefaults) {
    const TemporaryFolder folder;
    // The first line is a comment, so save_key keeps its default. The second has spaces and a
    // carriage return to trim, and is split at its first "=" only, so the address keeps its
    // "?b=c". The third is there to lose against the value set in code.
    Files::Write(folder / "settings.ini", "# save_key = no\r\n site_url = https://a.example/?b=c \r\nasset_url=file\n");
    Paths::SetData(folder.Path());
    Settings::Reset();
    // Set after the Reset, so that the reset cannot take it away.
    Settings::Set("asset_url", "code");

    EXPECT_EQ(Settings::Get("asset_url"), "code");
    EXPECT_EQ(Settings::Get("site_url"), "https://a.example/?b=c");
    EXPECT_THAT(Settings::Get("request_salt"), testing::MatchesRegex("[a-z]{30}"));
    EXPECT_THAT(Settings::Get("request_salt_applying"), testing::MatchesRegex("[a-z]{31}"));
    EXPECT_EQ(Settings::Get("save_key").size(), 8u);
    EXPECT_LT(Settings::GetNumber("player_id_mask"), 0x3B000000);
    EXPECT_THROW(Settings::GetNumber("site_url"), std::runtime_error);
    EXPECT_THROW(Settings::Get("unknown"), std::runtime_error);
    // The folder is about to be deleted; later tests must read neither its path nor the values
    // that came from it.
    Paths::SetData("");
    Settings::Reset();
}

// ./play points a client at its local server by the same addresses as the driver, the store's among them: a lord who
// played through ./play could not buy gems, since the store's address stayed at the default port.
TEST(Settings, ThePlayScriptWritesEveryAddressOfTheLocalServer) {
    const std::optional<std::string> script = Files::Read("play");
    ASSERT_TRUE(script) << "the tests run in the source folder";
    std::istringstream lines(Settings::LocalServerLines(1));
    int keys = 0;
    for (std::string line; std::getline(lines, line); ++keys) {
        const std::string key = line.substr(0, line.find(' '));
        const std::string path = line.substr(line.find("127.0.0.1:1/") + std::strlen("127.0.0.1:1/"));
        const std::string entry = " " + key + "=" + path;
        const size_t at = script->find(entry);
        ASSERT_NE(at, std::string::npos) << entry << " is not written by ./play";
        // The character after the entry must end the word; otherwise a longer path that merely
        // begins with this one would pass.
        EXPECT_THAT(std::string(1, script->at(at + entry.size())), testing::AnyOf(" ", ";")) << entry;
        // The script must also list the key among alternatives in brackets, where it can stand
        // first, in the middle or last.
        EXPECT_TRUE(script->find("(" + key + "|") != std::string::npos ||
                    script->find("|" + key + "|") != std::string::npos ||
                    script->find("|" + key + ")") != std::string::npos)
            << "./play leaves the old " << key << " in the settings";
    }
    // Without this, an empty list of lines would pass with nothing checked.
    EXPECT_GE(keys, 8);
}

TEST(Crypto, AgreesWithThePublishedExamples) {
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::ToBase64("fooba"), "Zm9vYmE=");
    EXPECT_EQ(Crypto::FromBase64("Zm9vYmE="), "fooba");
    // The star is not in the Base64 alphabet, and the whole text is refused, not just that
    // character.
    EXPECT_EQ(Crypto::FromBase64("Zm9v*"), std::nullopt);

    // FIPS 81, table C1. A whole block of padding follows its three blocks.
    const std::string key = "\x01\x23\x45\x67\x89\xab\xcd\xef";
    const std::string iv = "\x12\x34\x56\x78\x90\xab\xcd\xef";
    const std::string cipher = Crypto::EncryptDes("Now is the time for all ", key, iv);
    EXPECT_THAT(Crypto::ToHex(cipher), testing::MatchesRegex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6.{16}"));
    EXPECT_EQ(Crypto::DecryptDes(cipher, key, iv), "Now is the time for all ");
    // The 24 bytes of text and 8 of padding make a cipher of 32. Cut to 0 there is no block, and
    // cut to 31 the last is incomplete. Cut to 24 the blocks are whole, but the last one ends in a
    // space, value 32, which is no padding length for blocks of 8.
    for (const size_t cut : {0, 24, 31}) EXPECT_EQ(Crypto::DecryptDes(cipher.substr(0, cut), key, iv), std::nullopt);
    // A DES key has 8 bytes; one of another length is refused, neither padded nor cut.
    EXPECT_THROW(Crypto::EncryptDes("", "short", iv), std::invalid_argument);
}

TEST(Crypto, KeyedDigestsAgreeWithThePublishedExamples) {
    // RFC 4231, cases 1 and 6: a short key, and one longer than a block, which is hashed first.
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256(std::string(20, '\x0b'), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256(std::string(131, '\xaa'),
                                               "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");

    // RFC 7914, section 11: one round over two blocks, and many rounds.
    EXPECT_EQ(Crypto::ToHex(Crypto::Pbkdf2HmacSha256("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(Crypto::ToHex(Crypto::Pbkdf2HmacSha256("Password", "NaCl", 80000, 64)),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
              "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    // The 20 bytes asked for are fewer than one SHA-256 digest of 32, so this covers an output cut
    // within its block.
    EXPECT_EQ(Crypto::ToHex(Crypto::Pbkdf2HmacSha256("password", "salt", 4096, 20)),
              "c5e478d59288c841aa530db6845c4c8d962893a0");
    EXPECT_THROW(Crypto::Pbkdf2HmacSha256("password", "salt", 0, 32), std::invalid_argument);
}

TEST(Crypto, AStreamGivesTheCipherOfTheWholeTextHoweverItIsCut) {
    const std::string key = "testkey!";
    std::string text(300'000, '\0');
    // The pattern repeats after 251 bytes, which is no multiple of 8, so neighbouring blocks
    // differ, and one lost or swapped changes the cipher.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>((i * 7919) % 251);
    struct Case {
        size_t length;
        size_t piece;
    } const cases[] = {
        {0, 1},            // padding alone
        {7, 3},            // less than a block
        {8, 8},            // a whole block of padding follows
        {32'768, 32'768},  // exactly one run
        {40'001, 1},       // byte by byte across a run
        {299'999, 5'003},  // pieces that never end on a block
        {300'000, 100'000},
    };
    for (const Case& c : cases) {
        const std::string_view whole = std::string_view(text).substr(0, c.length);
        Crypto::DesEncryptStream stream(key, key);
        // With a length of 0 the loop never runs, and Finish alone must give the block of padding.
        // The last piece may be shorter, as substr stops at the end.
        for (size_t at = 0; at < whole.size(); at += c.piece) stream.Append(whole.substr(at, c.piece));
        EXPECT_EQ(stream.Finish(), Crypto::EncryptDes(whole, key, key))
            << c.length << " bytes in pieces of " << c.piece;
    }
    EXPECT_THROW(Crypto::DesEncryptStream("short", key), std::invalid_argument);
    // One that is dropped unfinished ends its thread.
    Crypto::DesEncryptStream dropped(key, key);
    // At 300,000 bytes this is over nine runs of 32,768, so there is real work begun when the
    // destructor comes.
    dropped.Append(text);
}

// The save's cipher has a DES of its own; the library's is the reference.
TEST(Crypto, OurDesChainGivesTheLibrarysBytes) {
    // The fixed seed gives the same trials in each run, so the number of a failed one is enough to
    // find it again.
    std::mt19937 draw(7);
    const auto randomText = [&](size_t length) {
        std::string text(length, '\0');
        for (char& byte : text) byte = static_cast<char>(draw());
        return text;
    };
    for (int trial = 0; trial < 300; ++trial) {
        const std::string key = randomText(8), iv = randomText(8);
        // Whole blocks only, from none to 63, or 504 bytes: the chain is compared without padding,
        // and an empty text is among the cases.
        const std::string plain = randomText(8 * (draw() % 64));
        std::string expected = plain;
        des_ctx library;
        des_set_key(&library, reinterpret_cast<const uint8_t*>(key.data()));
        uint8_t chain[8];
        // The library writes the last cipher block back into the chain, so it gets a copy and iv
        // stays as it was for our own encryption below.
        std::memcpy(chain, iv.data(), 8);
        auto* bytes = reinterpret_cast<uint8_t*>(expected.data());
        cbc_encrypt(&library, reinterpret_cast<nettle_cipher_func*>(des_encrypt), 8, chain, expected.size(), bytes,
                    bytes);

        // In two calls, cut at a block: the chain goes on.
        std::string ours = plain;
        // The cut falls on a block from 0 to the full length, so either call may be empty. The 1
        // added also keeps the remainder from dividing by zero when the text is empty.
        const size_t cut = 8 * (draw() % (plain.size() / 8 + 1));
        Crypto::DesCbcEncryption encryption(key, iv);
        encryption.Encrypt(reinterpret_cast<uint8_t*>(ours.data()), cut);
        encryption.Encrypt(reinterpret_cast<uint8_t*>(ours.data()) + cut, ours.size() - cut);
        ASSERT_EQ(Crypto::ToHex(ours), Crypto::ToHex(expected)) << "trial " << trial;
    }
    // In each of these two, one argument has the right 8 bytes and the other is too short, so key
    // and initial value are checked separately.
    EXPECT_THROW(Crypto::DesCbcEncryption("key", "initials"), std::invalid_argument);
    EXPECT_THROW(Crypto::DesCbcEncryption("the keys", "iv"), std::invalid_argument);
}

TEST(Crypto, GuidsAreWellFormedAndDiffer) {
    // The fixed 4 is the version of a random GUID, and 8, 9, a or b carries its variant bits.
    EXPECT_THAT(Crypto::NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(Crypto::NewGuid(), Crypto::NewGuid());
}

TEST(Clock, AJumpOfTheWallClockLeavesTheMonotonicOneAlone) {
    Clock::Freeze(DateTime(2030, 1, 1));
    const TimeSpan start = Clock::Monotonic();
    // The wall clock goes back more than nine years here, and the monotonic difference below must
    // show only the five seconds of Advance. Japan is nine hours ahead, so 15:00 on 31 December is
    // midnight on 1 January there.
    Clock::Freeze(DateTime(2020, 12, 31, 15));
    Clock::Advance(TimeSpan(0, 0, 5));
    EXPECT_EQ(Clock::JapanNow(), DateTime(2021, 1, 1, 0, 0, 5));
    EXPECT_EQ(Clock::Monotonic() - start, TimeSpan(0, 0, 5));
    Clock::Release();
    // Going back to the running clock must not lose the time already counted.
    EXPECT_GE(Clock::Monotonic() - start, TimeSpan(0, 0, 5));
}

TEST(Worker, WaitAllSeesEveryJobEndAndFailuresAreKept) {
    int result = 0;
    const Worker slow([&] {
        // The sleep makes it likely that the job still runs when WaitAll is called. The plain int
        // is read only after that call, so it needs no lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result = 7;
    });
    // The exception must not leave its thread; its text is kept and read through Error.
    const Worker failing([] { throw std::runtime_error("broken"); });
    Worker::WaitAll();
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(result, 7);
    EXPECT_EQ(slow.Error(), std::nullopt);
    EXPECT_EQ(failing.Error(), "broken");
}

// Under the driver a job that ends early in a frame is not seen before the frame's end, as one that ends late is not.
TEST(Worker, FollowingTheFramesAJobIsDoneOnlyOnceWaitAllSawIt) {
    Worker::FollowFrames(true);
    const Worker quick([] {});
    // Ample time for an empty job to end, so the false below comes from the frame mode and not
    // from a slow thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(quick.IsDone());
    EXPECT_EQ(quick.Error(), std::nullopt);
    Worker::WaitAll();
    EXPECT_TRUE(quick.IsDone());
    // The mode holds for all workers, so it is switched off again for later tests.
    Worker::FollowFrames(false);
}

TEST(Device, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    Device::SetBrowser([&](const std::string& address) { opened.push_back(address); });
    // The last address alone may pass: its scheme counts in capitals too, and a semicolon is
    // allowed. The others have another scheme, none, no host, or a space or line break.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "--help", "http://", "http:///etc",
                                "https://a.example/ b", "https://a.example/\n", "HTTPS://a.example/?b=c;d"}) {
        Device::OpenAddress(address);
    }
    // The hook refers to the local list and must be gone before that list is.
    Device::SetBrowser({});
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://a.example/?b=c;d"));
}

TEST(ChildProcess, GivesItsLinesAndHowItEnded) {
    // The arguments reach the program without a shell, so "$HOME;" arrives as written. The last
    // line has no line break and is still given; only then comes the empty value.
    ChildProcess printer({"printf", "%s\\n%s", "$HOME; a", "last"});
    EXPECT_EQ(printer.ReadLine(), "$HOME; a");
    EXPECT_EQ(printer.ReadLine(), "last");
    EXPECT_EQ(printer.ReadLine(), std::nullopt);
    EXPECT_EQ(printer.Wait(), 0);

    ChildProcess sleeper({"sleep", "60"});
    EXPECT_EQ(sleeper.ReadLine(std::chrono::milliseconds(10)), std::nullopt);
    // A timeout gives the same empty value as the end of the output, so IsRunning is what tells
    // them apart.
    EXPECT_TRUE(sleeper.IsRunning());
    // An end by a signal is reported in the way of the shells, as 128 plus its number.
    EXPECT_EQ(sleeper.Terminate(), 128 + SIGTERM);

    // A program that cannot be started throws from the constructor, not later from Wait.
    EXPECT_THROW(ChildProcess({"/no/such/program"}), std::system_error);
}

}  // namespace
}  // namespace tw
