/*
 * Follows asset bundles from a file server through the cache to finished atlases, textures, icons
 * and music. The server's files and failures are set by the test, and its list of requests shows
 * what was really fetched. Asking for an asset gives a ticket at once, and its state is read by
 * that ticket some frames later. The batch downloaders work differently: Setup collects what is
 * missing, Download fetches it and GetAnswer reports the end. The fixture loads the services anew
 * for each test, and they are reached through static instances that are valid while that scene
 * lives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"
#include "game/core/assets/MemoryController.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/SystemDataManager.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/QuietOverlays.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

using eDownLoadState = CommonAssetBundle::eDownLoadState;
using eLoadType = AtlasDynamicMaker::eLoadType;
using eSE = SoundManager::eSE;

class AssetServices : public testing::Test {
protected:
    void SetUp() override {
        // One test switches the effects off, so both switches are set again for each test.
        SystemDataManager::Instance().bgmON = SystemDataManager::Instance().seON = true;
        m_root =
            Scenes::LoadText("Services", AssetServicesXml("SoundManager MemoryController EnpowerAnimBGLoader "
                                                          "FirstAssetBundleManager SpecifiedAssetBundleDownloader"));
        // Gives the scripts of the new scene a frame to start before a test calls them.
        StepWithDownloads(1);
    }

    void TearDown() override {
        // The icon loader is not part of the scene. It has to let go of its assets while the
        // services that hold them still exist.
        SmallIconLoader::GetInstance().Release();
        World::Clear();
        Clock::Release();
    }

    static CommonAssetBundle& Bundles() { return *CommonAssetBundle::Instance; }
    static DynamicAssetMaker& Assets() { return *DynamicAssetMaker::Instance; }
    static SoundManager& Sound() { return *SoundManager::Instance; }
    AudioSource& Music() const { return *m_root->GetComponent<AudioSource>(); }

    AssetServer m_server;
    Ref<SceneObject> m_root;
};

TEST_F(AssetServices, DownloadsShareTicketsByFileNameAndForgetFailures) {
    m_server.Put("A/same", MakeBundle({{"same.txt", "a"}}));
    const AssetTicket ticket = Bundles().mDownLoad(ABInfo::AddressOf("A/same"), 1);
    const AssetTicket missing = Bundles().mDownLoad(ABInfo::AddressOf("A/missing"), 1);
    // The file name alone decides: another folder and even another version lead to the same
    // ticket.
    EXPECT_EQ(Bundles().mDownLoad(ABInfo::AddressOf("B/same"), 2), ticket);
    StepWithDownloads(1);
    // The bundle has not come yet. This early call does not stop the download, and the bundle is
    // still readable below until mLoadEnd is called a second time.
    Bundles().mLoadEnd(ticket);
    EXPECT_EQ(Bundles().mGetDownLoadState(ticket), eDownLoadState::access);
    // The second download is still waiting for its turn behind the first.
    EXPECT_EQ(Bundles().mGetDownLoadState(missing), eDownLoadState::start);

    StepWithDownloads(6);
    EXPECT_EQ(Bundles().mGetAssetBundle(ticket)->Assets()[0].bytes, "a");
    EXPECT_EQ(Bundles().mGetDownLoadState(missing), eDownLoadState::error);
    // A failed download gives up its name, so asking again makes a new ticket instead of returning
    // the old error.
    EXPECT_NE(Bundles().mDownLoad(ABInfo::AddressOf("A/missing"), 1), missing);
    Bundles().mLoadEnd(ticket);
    EXPECT_FALSE(Bundles().mGetAssetBundle(ticket));
}

TEST_F(AssetServices, ADownloadFailsAfterThirtySecondsWithoutProgress) {
    Clock::Freeze(Clock::UtcNow());
    const AssetTicket ticket = Bundles().mDownLoad(ABInfo::AddressOf("A/a"), 1);
    // The times without progress add up to 0, 30 and 31 seconds: exactly 30 is still allowed, and
    // one more is an error.
    for (const auto& [seconds, state] :
         {std::pair{0, eDownLoadState::access}, {30, eDownLoadState::access}, {1, eDownLoadState::error}}) {
        Clock::Advance(TimeSpan::FromSeconds(seconds));
        World::Step();
        EXPECT_EQ(Bundles().mGetDownLoadState(ticket), state);
    }
}

TEST_F(AssetServices, HashRequestsUseTheirRowOrElseTheVersion) {
    // The row gives the listed file a cache name and a hash. The other file has no row, so its
    // version 3 becomes its key in the cache.
    CachedAssetBundleParam::Load("Low/listed.pklod,cached name,00ff\n");
    for (const std::string name : {"listed", "unlisted"}) m_server.Put("Low/" + name, MakeBundle({{"a.txt", ""}}));
    // The requests are spelled with a capital, yet have to find the row and the files in small
    // letters.
    for (const char* path : {"Low/Listed", "Low/Unlisted"})
        Bundles().mDownLoad(ABInfo::AddressOf(path), 3, eCacheType::hash);
    StepWithDownloads(6);
    EXPECT_TRUE(BundleCache::Contains({"cached name", "00ff"}));
    EXPECT_TRUE(CommonAssetBundle::IsCached(ABInfo::AddressOf("Low/unlisted"), 3));
}

TEST_F(AssetServices, ABatchEndsAtAFailureAndThenFetchesOnlyWhatIsMissing) {
    using Batch = FirstAssetBundleManager;
    // After the name and the number come the folder, file, version, kind and size. The fourth row
    // has no name and is skipped, so eAll counts three. Kind 0 belongs to eAll alone; eFirst takes
    // kind 1, and eSecond takes kinds 1 and 2, with a size of 10 + 20 = 30.
    ABVersionParam::Load("a,1,F/,a,5,1,10\nb,2,F/,b,5,2,20\nc,3,F/,c,5,0,40\n,4,F/,d,5,1,80\n");
    m_server.Put("F/a", MakeBundle({{"a.txt", ""}}));
    Batch& batch = *m_root->GetComponent<Batch>();
    EXPECT_EQ(batch.Setup(Batch::eDownloadKind::eAll), 3);
    EXPECT_EQ(batch.Setup(Batch::eDownloadKind::eFirst), 1);
    EXPECT_EQ(batch.Setup(Batch::eDownloadKind::eSecond), 2);
    EXPECT_EQ(batch.GetSize(), 30);
    // Each Setup replaced the list of the one before, so this fetches the two bundles of eSecond.
    batch.Download();
    StepWithDownloads(10);
    EXPECT_EQ(batch.GetAnswer(), Batch::eAnswer::eError);
    // An answer is handed out once. A caller that needs it later has to keep it.
    EXPECT_EQ(batch.GetAnswer(), Batch::eAnswer::eNone);
    EXPECT_EQ(batch.GetLoadErrorStr(), "\nName: b\nVer.5");
    EXPECT_EQ(batch.GetLostBundle(), "b") << "the server lacked it, also when asked once more";

    m_server.Put("F/b", MakeBundle({{"b.txt", ""}}));
    auto& specified = *m_root->GetComponent<SpecifiedAssetBundleDownloader>();
    // Bundle 1 was cached by the batch that failed and 99 does not exist, so bundle 2 remains.
    EXPECT_EQ(specified.Setup({1, 2, 99}), 1);
    specified.Download();
    StepWithDownloads(10);
    EXPECT_EQ(specified.GetAnswer(), Batch::eAnswer::eDone);
    EXPECT_EQ(batch.Setup(Batch::eDownloadKind::eSecond), 0);
    // With nothing to fetch, the answer is ready without a single frame.
    batch.Download();
    EXPECT_EQ(batch.GetAnswer(), Batch::eAnswer::eDone);
    // The repeated requests for b are the first try, its automatic repeat and the later success; a
    // is never fetched twice.
    EXPECT_THAT(m_server.Requests(), testing::ElementsAre("F/a", "F/b", "F/b", "F/b"));
}

TEST_F(AssetServices, OnlyAFailedConnectionIsLeftToTheRetryAndABundleThatCannotBeHadIsNamed) {
    using Batch = FirstAssetBundleManager;
    ABVersionParam::Load("a,1,F/,a,5,1,10\n");
    Batch& batch = *m_root->GetComponent<Batch>();
    // Runs a whole batch and returns its answer. Setup has to come first each time, because it
    // finds out what is still missing.
    const auto fetch = [&] {
        batch.Setup(Batch::eDownloadKind::eAll);
        batch.Download();
        StepWithDownloads(10);
        return batch.GetAnswer();
    };
    const size_t before = m_server.Requests().size();

    m_server.SetDown(true);
    EXPECT_EQ(fetch(), Batch::eAnswer::eError);
    EXPECT_EQ(batch.GetLostBundle(), "") << "a connection may come back";
    // A broken connection is not tried again within the batch, so just one request is added.
    EXPECT_EQ(m_server.Requests().size(), before + 1);
    m_server.SetDown(false);

    m_server.Put("F/a", "no bundle at all");
    EXPECT_EQ(fetch(), Batch::eAnswer::eError);
    EXPECT_EQ(batch.GetLostBundle(), "a") << "it came damaged twice";
    // The damaged bundle was asked for twice, which makes 1 + 2 = 3 requests since the start.
    EXPECT_EQ(m_server.Requests().size(), before + 3);
    // Damaged data must not stay in the cache, or the next batch would take the bundle for present
    // and never repair it.
    EXPECT_FALSE(CommonAssetBundle::IsCached(ABInfo::AddressOf("F/a"), 5));

    m_server.Put("F/a", MakeBundle({{"a.txt", ""}}));
    EXPECT_EQ(fetch(), Batch::eAnswer::eDone);
    EXPECT_EQ(batch.GetLostBundle(), "");
}

TEST_F(AssetServices, AFirstStartFillsTheGaugeWithoutGoingBackAndASecondFetchesNothing) {
    using Batch = FirstAssetBundleManager;
    ABVersionParam::Load("a,1,F/,a,5,1,10\nb,2,F/,b,5,1,20\nc,3,F/,c,5,1,40\n");
    for (const char* name : {"a", "b", "c"}) m_server.Put(std::string("F/") + name, MakeBundle({{"t.txt", name}}));
    Batch& batch = *m_root->GetComponent<Batch>();
    ASSERT_EQ(batch.Setup(Batch::eDownloadKind::eFirst), 3);
    batch.Download();
    std::vector<float> gauge;
    // GetAnswer uses up the answer that ends this loop, so the end is judged by the gauge
    // afterwards and not by asking again.
    for (int frame = 0; frame < 30 && batch.GetAnswer() == Batch::eAnswer::eNone; ++frame) {
        StepWithDownloads(1);
        gauge.push_back(batch.GetGaugeProgress());
    }
    EXPECT_TRUE(std::ranges::is_sorted(gauge));
    EXPECT_FLOAT_EQ(gauge.back(), 1);

    EXPECT_EQ(batch.Setup(Batch::eDownloadKind::eFirst), 0);
    batch.Download();
    EXPECT_EQ(batch.GetAnswer(), Batch::eAnswer::eDone);
    EXPECT_EQ(m_server.Requests().size(), 3u);
}

TEST_F(AssetServices, GridsNumberTheirCellsAcrossPages) {
    const std::string page = MakePng(32, 16);
    m_server.Put("G/Pages", MakeBundle({{"0.png", page}, {"1.png", page}, {"2.png", page}}));
    m_server.Put("G/Whole", MakeBundle({{"Whole.png", page}}));
    const AssetTicket pages =
        Assets().CreateAtlas("G/Pages", 1, {.cell = {8, 8}, .padding = 2, .names = {{"Pages_00", "Pages_02"}}});
    const AssetTicket whole = Assets().CreateAtlas("G/Whole", 1, {});
    Assets().CreateAudio("BGM/bgm_11", 0);
    // The two atlases are counted as loading; the sound, asked for with version 0, is not.
    EXPECT_EQ(Assets().GetLoadInfo(), 2);
    // There is nothing to copy before the source has loaded, and the result is 0.
    EXPECT_EQ(Assets().AtlasCopy(pages, 1200), 0u);
    StepWithDownloads(20);

    const auto atlases = Assets().GetAtlasArray(pages);
    ASSERT_EQ(atlases.size(), 3u);
    // The page without a name is left empty, but it keeps its place in the array and its cells 3
    // to 5 in the numbering.
    EXPECT_FALSE(atlases[1]);
    EXPECT_THAT(atlases[2]->SpriteNames(), testing::ElementsAre("Pages_020006", "Pages_020007", "Pages_020008"));
    EXPECT_EQ(atlases[2]->GetSprite("Pages_020008")->outer, Rect(20, 0, 8, 8));
    // Without a cell size the whole picture becomes a single sprite numbered 0000.
    EXPECT_EQ(Assets().GetAtlas(whole)->GetSprite("Whole0000")->outer, Rect(0, 0, 32, 16));
}

TEST_F(AssetServices, APictureThatCameDamagedIsFetchedAgainAndThenNamedInAnError) {
    const std::string page = MakePng(32, 16);
    // The bundle itself is intact and half of the picture inside is missing, so the damage shows
    // when the picture is read and not during the download.
    m_server.Put("G/Cut", MakeBundle({{"Cut.png", page.substr(0, page.size() / 2)}}));
    const Log::ExpectedErrors errors;
    Assets().CreateAtlas("G/Cut", 1, {});
    StepWithDownloads(20);
    EXPECT_THAT(m_server.Requests(), testing::ElementsAre("G/Cut", "G/Cut"));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_THAT(errors.Last(), testing::AllOf(testing::HasSubstr("Cut"), testing::HasSubstr("damaged")));
    EXPECT_FALSE(CommonAssetBundle::IsCached(ABInfo::AddressOf("G/Cut"), 1)) << "the next start fetches it anew";
}

// The error window of a failed picture: pressed, it closes over a few frames, and only once it has gone is the picture
// asked for again, as often as it takes.
TEST_F(AssetServices, AFailedPictureIsAskedForAgainOnceItsErrorWindowHasGone) {
    // Being pressed and being open are separate here, so a test can hold the window in the moment
    // between the answer and its disappearance.
    struct ClosingWindow : QuietOverlays {
        int OpenErrorWindow(const std::string& text) override {
            errors.push_back(text);
            open = true;
            return static_cast<int>(errors.size());
        }
        bool IsErrorWindowOpen() const override { return open; }
        bool IsErrorWindowAnswered(int) override { return pressed; }
        bool open = false;
    } window;
    CommonOverlays::Set(&window);
    m_server.SetDown(true);
    Assets().CreateTexture("T/late", 1);
    StepWithDownloads(10);
    ASSERT_EQ(window.errors.size(), 1U);
    EXPECT_EQ(window.errors[0], "通信エラーが発生しました。\n再試行します。");
    m_server.SetDown(false);
    m_server.Put("T/late", MakeBundle({{"late.png", MakePng(2, 2)}}));
    // Counted after the failure, so that the requests made while the server was down do not matter
    // below.
    const size_t asked = m_server.Requests().size();

    window.pressed = true;
    StepWithDownloads(5);
    EXPECT_TRUE(window.busy) << "the busy sign is back as the window closes";
    EXPECT_EQ(m_server.Requests().size(), asked) << "nothing is asked while the window still closes";
    window.open = window.pressed = false;
    StepWithDownloads(10);
    EXPECT_EQ(m_server.Requests().size(), asked + 1);
    EXPECT_FALSE(Assets().isLoadingAsset());
    EXPECT_EQ(window.errors.size(), 1U);
    // The window is a local of this test and must be unhooked before TearDown clears a world that
    // may still use it.
    CommonOverlays::Set(nullptr);
}

TEST_F(AssetServices, ACopyOutlivesItsSourceAndTheLastOneFreesTheTexture) {
    // The frame is listed as "a.png", but the sprite is found as "a", without the extension.
    m_server.Put("A/Listed", MakeBundle({{"Listed.json", R"({"frames":{"a.png":{"frame":{"x":0,"y":0,"w":2,"h":2}}}})"},
                                         {"Listed.png", MakePng(4, 4)}}));
    const AssetTicket source = Assets().CreateAtlas("A/Listed", 1, {.loadType = eLoadType::ABWithTXT, .order = 3110});
    StepWithDownloads(10);
    const AssetTicket copy = Assets().AtlasCopy(source, 1200);
    const auto held = Assets().GetAtlas(source);
    // A weak pointer watches the texture without keeping it alive.
    const std::weak_ptr texture = held->GetMaterial()->texture;
    EXPECT_EQ(Assets().GetAtlas(copy)->GetMaterial()->queue, 1200);

    EXPECT_TRUE(Assets().DestroyAsset(source));
    // The atlas object survives because the test holds it, but it has been emptied and no longer
    // keeps the texture.
    EXPECT_FALSE(held->GetSprite("a"));
    EXPECT_TRUE(Assets().GetAtlas(copy)->GetSprite("a"));
    EXPECT_FALSE(texture.expired());
    Assets().DestroyAsset(copy);
    // The copy was the last user, so the texture goes now, although the emptied source atlas is
    // still held.
    EXPECT_TRUE(texture.expired());
}

TEST_F(AssetServices, BuiltInAtlasesAreReadyAtOnceEvenWhenMissing) {
    EnpowerAnimBGLoader::Instance->Load();
    EXPECT_EQ(EnpowerAnimBGLoader::Instance->GetAtlas()->GetSprite("EnpowerAnimBG")->outer.width, 1024);

    const AssetTicket missing = Assets().CreateAtlas("Texture/None", 0, {.loadType = eLoadType::Resource});
    // A missing built-in atlas counts as loaded and is empty rather than null, so code that waits
    // for it does not wait forever.
    EXPECT_TRUE(Assets().Sync(missing));
    EXPECT_THAT(Assets().GetAtlas(missing)->SpriteNames(), testing::IsEmpty());
}

TEST_F(AssetServices, DestroyingATicketThatStillLoadsFreesOnlyItsName) {
    m_server.Put("T/t", MakeBundle({{"t.png", MakePng(2, 2)}}));
    const AssetTicket first = Assets().CreateTexture("T/t", 1);
    EXPECT_EQ(Assets().CreateTexture("Other/t", 1), first);
    // A ticket that is still loading cannot be destroyed yet and the call says so, but its name
    // becomes free for a new ticket.
    EXPECT_FALSE(Assets().DestroyAsset(first));
    const AssetTicket second = Assets().CreateTexture("T/t", 1);
    EXPECT_NE(second, first);
    StepWithDownloads(15);
    // Both tickets end with a texture, including the one that was let go.
    EXPECT_TRUE(Assets().GetTexture(first) && Assets().GetTexture(second));
}

// A cut-in that plays again before its picture has come lets go of its ticket and asks anew, as often as the battle
// uses the skill: every ask is served by the one fetch already on its way.
TEST_F(AssetServices, APictureAskedForAgainWhileOnItsWayIsFetchedOnce) {
    m_server.Put("L/Large", MakeBundle({{"Large.png", MakePng(4, 4)}}));
    AssetTicket ticket = kNoTicket;
    for (int ask = 0; ask < 6; ++ask) {
        if (ticket != kNoTicket) {
            // The picture is still on its way in each pass, so nothing can be destroyed and the
            // running fetch is kept.
            EXPECT_FALSE(Assets().DestroyAsset(ticket));
        }
        ticket = DynamicAssetMaker::RequestCells("L/Large", 1, eLoadType::ABundle, 3000, 2);
        World::Step();
    }
    StepWithDownloads(30);
    EXPECT_TRUE(Assets().Sync(ticket));
    EXPECT_THAT(m_server.Requests(), testing::ElementsAre("L/Large"));
}

TEST_F(AssetServices, TheIconsComeBackAfterTheSpecialityMapEvenWithoutALord) {
    ABVersionParam::Load("icons,10000,SmallGeneral/,SmallGeneral,1,1,10\n");
    m_server.Put("SmallGeneral/SmallGeneral", MakeBundle({{"0.png", MakePng(128, 128)}, {"1.png", MakePng(128, 128)}}));
    MemoryController& memory = *MemoryController::Instance;
    memory.UnloadUnusedResources(MemoryController::eProcess::SpecialityTable);
    memory.LoadResources();
    // One frame short of three seconds the controller must still report that it is loading.
    StepWithDownloads(3 * Time::kFramesPerSecond - 1);
    EXPECT_TRUE(memory.IsLoading());
    StepWithDownloads(15);
    EXPECT_FALSE(memory.IsLoading() || memory.IsUnloadResources());
    EXPECT_TRUE(SmallIconLoader::GetInstance().IsCreatedAtlasAll());
}

TEST_F(AssetServices, MusicFadesOutBeforeTheNextTrackFadesIn) {
    Sound().PlayBgm(eBgmIdx::TownDay, 1, 1, 1);
    StepWithDownloads(15);
    // Half of the fade has passed. Volume 1 leads to a level of 0.6, so 0.3 is half way, and
    // volume 0.5 settles at 0.3 below.
    EXPECT_NEAR(Music().Volume(), 0.3f, 0.01f);
    const auto town = Music().Clip();
    Sound().PlayBgm(eBgmIdx::BattleSingle, 0.5f, 1, 1);
    StepWithDownloads(15);
    // The town's track is still playing and has faded from 0.3 to 0.15; the battle track has to
    // wait until it is silent.
    EXPECT_EQ(Music().Clip(), town);
    EXPECT_NEAR(Music().Volume(), 0.15f, 0.01f);
    StepWithDownloads(60);
    EXPECT_EQ(Music().Clip()->Name(), "bgm_12");
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
    Sound().StopBgm(0);
    StepWithDownloads(1);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(AssetServices, ATrackThatIsBeingFetchedGivesWayToTheNextOrToAStop) {
    Sound().PlayBgm(eBgmIdx::BattleSingle);
    // The first track has not arrived yet. When it does, it must not push the title music aside.
    Sound().PlayBgm(eBgmIdx::Title);
    StepWithDownloads(10);
    EXPECT_EQ(Music().Clip(), AudioClip::Load("BGM/bgm_01"));
    Sound().StopBgm(0);
    StepWithDownloads(1);

    Sound().PlayBgm(eBgmIdx::BattleUnitedSiege);
    Sound().PlayBgm(eBgmIdx::Title);
    // The stop also covers the track that is still being fetched, so nothing may start when it
    // arrives.
    Sound().StopBgm(0);
    StepWithDownloads(10);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(Sound().playBgmIdx(), eBgmIdx::None);
}

TEST_F(AssetServices, EveryEffectHasAClipAndPlaysOnlyWhenAudible) {
    std::vector<int> empty;
    // Runs from below the first slot up to eMax itself, so values without a sound must give null
    // instead of failing. An effect that loses its clip changes the list below.
    for (int slot = -1; slot <= static_cast<int>(eSE::eMax); ++slot) {
        if (!Sound().GetAudioClip(eSE{slot})) empty.push_back(slot);
    }
    EXPECT_THAT(empty, testing::ElementsAre(-1, 28, 35, 36, 45, 46, 47, 48, 49, 64));

    Sound().SetSeVolume(0.5f);
    // Both volumes are multiplied: 0.02 * 0.5 = 0.01 is too quiet to be played, while the loop's
    // 0.03 * 0.5 = 0.015 is enough.
    EXPECT_FALSE(Sound().PlaySeMulti(eSE::eDecide, 0.02f));
    const Ref<AudioSource> loop = Sound().PlaySeLoop(eSE::eFMRoulette_Rolling, 0.03f);
    StepWithDownloads(60);
    EXPECT_TRUE(loop->IsPlaying());
    // A loop does not end by itself. Stopping it also destroys its source, which the emptied Ref
    // shows a frame later.
    Sound().StopSeMulti(loop);
    StepWithDownloads(1);
    EXPECT_FALSE(loop);
    SystemDataManager::Instance().seON = false;
    EXPECT_FALSE(Sound().PlaySeLoop(eSE::eDecide));
}

}  // namespace
}  // namespace tw
