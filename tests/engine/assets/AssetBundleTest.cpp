#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/BundleRequest.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/AssetServer.h"

namespace tw {
namespace {

using Kind = AssetBundle::Kind;

std::shared_ptr<const AssetBundle> Fetch(const std::string& path, int version) {
    const std::string address = Settings::Get("asset_url") + "AssetBundles_Android/" + path + ".pklod";
    BundleRequest request(address, BundleKey::ForAddress(address, version));
    Http::WaitUntilIdle(std::chrono::seconds(10));
    EXPECT_TRUE(request.Poll());
    EXPECT_EQ(request.Error().empty(), request.Bundle() != nullptr);
    return request.Bundle();
}

TEST(AssetBundle, KeepsOrderNamesAndKindsAndItsAssetsOutliveIt) {
    std::shared_ptr<Texture> texture;
    {
        const AssetBundle bundle(MakeBundle({{"z.json", "{}"}, {"z.png", MakePng(6, 4)}, {"a.b.xml", "<Object/>"}}));
        using testing::FieldsAre, testing::_;
        EXPECT_THAT(bundle.Assets(),
                    testing::ElementsAre(FieldsAre("z", Kind::Text, "{}"), FieldsAre("z", Kind::Texture, _),
                                         FieldsAre("a.b", Kind::Template, _)));
        EXPECT_FALSE(bundle.LoadTexture("a.b"));
        texture = bundle.LoadTexture("z");
    }
    EXPECT_EQ(texture->Size(), Vector2(6, 4));
}

TEST(AssetBundle, RefusesEveryCutAndADamagedAsset) {
    std::string file = MakeBundle({{"a.csv", "1,2,3"}, {"b.csv", "sound"}});
    for (size_t length = 0; length < file.size(); ++length) {
        EXPECT_THROW(AssetBundle(file.substr(0, length)), BundleError) << length;
    }
    file[file.find("sound")] = 'r';
    EXPECT_THROW(AssetBundle{file}, BundleError);
}

TEST(BundleRequest, DownloadsEachVersionOnceAndReplacesADamagedCopy) {
    AssetServer server;
    server.Put("A/a", "not a bundle");
    EXPECT_FALSE(Fetch("A/a", 1));
    EXPECT_EQ(BundleCache::Size(), 0u);

    server.Put("A/a", MakeBundle({{"a.txt", "first"}}));
    ASSERT_TRUE(Fetch("A/a", 1));
    server.Put("A/a", MakeBundle({{"a.txt", "second"}}));
    EXPECT_EQ(Fetch("A/a", 1)->Assets()[0].bytes, "first");

    const std::string folder = Paths::Cache() + "/bundles/";
    Files::Write(folder + Files::List(folder).at(0), "PK");
    EXPECT_EQ(Fetch("A/a", 1)->Assets()[0].bytes, "second");
    EXPECT_EQ(server.Requests().size(), 3u);
    Fetch("A/a", 2);
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST(BundleRequest, SucceedsWhenTheCacheCannotBeWritten) {
    AssetServer server;
    server.Put("A/a", MakeBundle({{"a.txt", "text"}}));
    Paths::SetCache("/dev/null/cache");
    EXPECT_TRUE(Fetch("A/a", 1));
}

TEST(BundleCache, NamesFilesByDigestAndDropsTheLeastRecentlyUsed) {
    AssetServer server;
    const BundleKey first = BundleKey::ForAddress("http://127.0.0.1:4000/a/../../x?version=1", 1);
    const BundleKey second{"../second", "../1"}, third{"../second", "2"};
    BundleCache::SetSizeLimit(10);
    BundleCache::Store(first, "1111");
    BundleCache::Store(second, "2222");
    EXPECT_THAT(Files::List(Paths::Cache() + "/bundles"),
                testing::ElementsAre(testing::MatchesRegex("[0-9a-f-]+"), testing::MatchesRegex("[0-9a-f-]+")));
    EXPECT_EQ(BundleCache::Read(BundleKey::ForAddress("http://127.0.0.1:5000/a/../../x", 1)), "1111");

    BundleCache::Store(third, "3333");
    EXPECT_FALSE(BundleCache::Contains(second));
    BundleCache::Remove("../second");
    EXPECT_FALSE(BundleCache::Contains(third));
    EXPECT_TRUE(BundleCache::Contains(first));
    BundleCache::SetSizeLimit(UINT64_MAX);
}

TEST(Resources, DoesNotLeaveItsFolder) {
    EXPECT_TRUE(Resources::Read("Atlas/Common.json"));
    EXPECT_FALSE(Resources::Read("../bundles.csv"));
    EXPECT_FALSE(Resources::Read(Paths::Content() + "/bundles.csv"));
}

}  // namespace
}  // namespace tw
