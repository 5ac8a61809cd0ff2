// Sharing, the store pages and the product listing they are made from.
#include <gtest/gtest.h>

#include "engine/io/SceneFile.hpp"
#include "engine/services/AdvertService.hpp"
#include "engine/services/DesktopShareBackend.hpp"
#include "engine/services/JavaBridge.hpp"
#include "engine/services/ManualAdvertBackend.hpp"
#include "engine/services/Platform.hpp"
#include "services/GoogleAllAds.hpp"
#include "services/ShareApp.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/services/ServiceWorld.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

// Tests act on the components and then read the effects from three places: opened web addresses
// from the trace, started intents from the share backend, and copied text from the clipboard
// callback. One product listing serves the components of a test, which can change it through
// `product` to switch a web page or an advert provider on.
class ShareAppTest : public ServiceWorld {
 protected:
  void SetUp() override {
    world.Extension<Platform>().SetUrlHandler("");
    // The world has to start with a DesktopShareBackend: the cast gives null for another type, and
    // the next line already uses the pointer.
    share = dynamic_cast<DesktopShareBackend*>(&world.Extension<JavaBridge>().Backend());
    // Each copy is appended rather than replacing the last one, so a test can check how often text
    // was copied as well as what it was.
    share->SetClipboard([this](std::string_view text) { clipboard.emplace_back(text); });
    product->name = "game";
    product->title = "Rail Shooter";
    product->storeHost = "store.example.com";
    product->developerId = "Example+Games";
    product->packageName = "com.example.rail";
  }
  // The object is staged so that the listing is in place before Publish makes the component live.
  // The reference returned is to the component on the world's object; the caller does not own it.
  ShareApp& MakeShare() {
    Object& object = world.CreateStagedObject("Share");
    object.AddComponent<ShareApp>().product = product;
    world.Publish(object);
    return *object.GetComponent<ShareApp>();
  }
  // Reads the whole trace on each call, so addresses add up over a test and a later check still
  // sees the earlier ones.
  std::vector<std::string> Opened() const {
    std::vector<std::string> urls;
    for (const auto& event : trace.Named("web address opened")) urls.push_back(event.Text("url"));
    return urls;
  }

  // Not owned by the fixture: it points at the backend that the world's JavaBridge hands out, and
  // is set in SetUp.
  DesktopShareBackend* share = nullptr;
  std::vector<std::string> clipboard;
  AssetRef<ProductListing> product = std::make_shared<ProductListing>();
};

TEST_F(ShareAppTest, SharingSendsTheTitleAndTheGamePageAsPlainText) {
  ShareApp& app = MakeShare();
  app.shareText();
  ASSERT_EQ(share->Started().size(), 1u);
  const Intent& intent = share->Started()[0];
  EXPECT_EQ(intent.action, JavaBridge::kActionSend) << "the value of ACTION_SEND";
  EXPECT_EQ(intent.type, "text/plain");
  EXPECT_EQ(intent.Extra(JavaBridge::kExtraSubject), "Rail Shooter");
  EXPECT_EQ(intent.Extra(JavaBridge::kExtraText), "https://store.example.com/store/apps/details?id=com.example.rail");
  // Comparing with a whole one-element list also fails when the link is copied twice.
  EXPECT_EQ(clipboard, (std::vector<std::string>{intent.Extra(JavaBridge::kExtraText)}));
  ASSERT_EQ(trace.Named("share intent").size(), 1u);
  EXPECT_EQ(trace.Named("share intent")[0].Text("type"), "text/plain");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The developer identifier goes into the address unchanged, plus sign included, so a listing has
// to hold it in the form the address needs.
TEST_F(ShareAppTest, TheStoreLinksOpenTheDeveloperAndTheGamePage) {
  ShareApp& app = MakeShare();
  app.MoreGames();
  app.rate();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://store.example.com/store/apps/developer?id=Example+Games",
                                                "https://store.example.com/store/apps/details?id=com.example.rail"}));
  EXPECT_EQ(Opened()[1], app.Body()) << "the shared text is the rate address";
}

// A web page opens the listing's web addresses, and the store's where it has none.
TEST_F(ShareAppTest, OnTheWebTheLinksAreTheListingsWebPagesElseTheStores) {
  world.Extension<Platform>().SetWeb(true);
  // Opened while the listing has no web pages yet, so this call takes the store address. It stays
  // first in the trace, which is why the final check expects three addresses.
  MakeShare().rate();
  product->webGamePage = "https://games.example.com/rail/";
  product->webDeveloperPage = "https://games.example.com/";
  ShareApp& app = MakeShare();
  app.rate();
  app.MoreGames();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://store.example.com/store/apps/details?id=com.example.rail",
                                                "https://games.example.com/rail/", "https://games.example.com/"}));
  EXPECT_EQ(app.Body(), "https://games.example.com/rail/") << "the shared link is the web page too";
}

// On the web the advert controller stays away from the SDK (no placeholder, no test advert)
// unless the listing names a web provider; the app asks for its adverts as before.
TEST_F(ShareAppTest, OnTheWebAdvertsAreAskedForOnlyWithAWebProvider) {
  // Three of the four combinations: an app asks without a provider, the web does not, and the web
  // with a provider does.
  struct Case {
    bool web;
    const char* provider;
    bool asked;
  };
  for (const Case c : {Case{false, "", true}, Case{true, "", false}, Case{true, "simulated", true}}) {
    SCOPED_TRACE(std::string(c.web ? "web" : "app") + " with provider '" + c.provider + "'");
    auto backend = std::make_unique<ManualAdvertBackend>();
    // The reference is taken before the move, because the unique pointer is empty once the service
    // owns the backend. It is used only within this case, as the next one installs another
    // backend.
    ManualAdvertBackend& adverts = *backend;
    world.Extension<AdvertService>().SetBackend(std::move(backend));
    world.Extension<Platform>().SetWeb(c.web);
    product->webAdvertProvider = c.provider;
    Object& object = world.CreateObject("Adverts");
    GoogleAllAds& ads = object.AddComponent<GoogleAllAds>();
    // The object is live from the start, so the listing can only be assigned after the component
    // has been added. It has to be there before the frame is stepped and the adverts are asked
    // for.
    ads.product = product;
    Frames(1);
    ads.InterstitialAdPlz();
    ads.ShowBannerAdPlz();
    ads.ShowRewardedAdPlz();
    // Checks only whether there was a load, not how many, since three kinds of advert were asked
    // for.
    EXPECT_EQ(!adverts.Loads().empty(), c.asked);
    // The cases share one world, so this controller is removed before the next case adds its own.
    world.Destroy(object);
    Frames(1);
  }
}

TEST_F(ShareAppTest, QuitAsksForNoAdvert) {
  auto backend = std::make_unique<ManualAdvertBackend>();
  ManualAdvertBackend& adverts = *backend;
  world.Extension<AdvertService>().SetBackend(std::move(backend));
  world.CreateObject("Adverts").AddComponent<GoogleAllAds>();
  ShareApp& app = MakeShare();
  Frames(1);
  // The controller may have loaded adverts in the first frame, so the count just before quitting
  // is the baseline. Comparing with zero would blame Quit for those loads.
  const std::size_t loads = adverts.Loads().size();
  app.Quit();
  EXPECT_TRUE(world.QuitRequested());
  EXPECT_EQ(adverts.Loads().size(), loads);
  EXPECT_TRUE(adverts.Shows().empty());
}

// One faulty field of a product file. `field` is the JSON key, and `expected` is a piece of the
// message that has to say what would be accepted.
struct ListingCase {
  const char* name;
  const char* field;
  // Pasted into the file as it stands, so a string brings its own quotes, while a bare 7 tests a
  // value of the wrong type.
  const char* value;  // JSON
  const char* expected;
};

class ListingTest : public ::testing::TestWithParam<ListingCase> {};

// The product file is reached through a scene whose ShareApp names it, so the refusal has to
// surface among the scene's errors. The DeveloperWithAnAmpersand row, for example, writes {
// "developerId": "a&b=c" } and expects the file, the key and "as the store's address" in the
// message.
TEST_P(ListingTest, AProductFileWithAValueThatCannotWorkIsRefusedNamingIt) {
  const ListingCase& c = GetParam();
  TestFolder folder("listing");
  folder.Write("Menu.scene.json", R"({ "objects": [ { "id": "share", "components": [
      { "type": "ShareApp", "product": "game" } ] } ] })");
  folder.Write("products/game.json", std::string("{ \"") + c.field + "\": " + c.value + " }");
  SceneFile scene = SceneFile::LoadScene(ContentFolder(folder.Path()), "Menu");
  // Exactly one error also shows that the fields left out of the file are not reported.
  ASSERT_EQ(scene.Errors().size(), 1u) << scene.ErrorText();
  const std::string error = scene.Errors()[0].ToString();
  EXPECT_NE(error.find("products/game.json"), std::string::npos) << error;
  EXPECT_NE(error.find(c.field), std::string::npos) << error;
  EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Listings, ListingTest,
    ::testing::Values(ListingCase{"HostWithASlash", "storeHost", "\"example.com/x\"", "a host name"},
                      ListingCase{"HostWithAScheme", "storeHost", "\"https://example.com\"", "a host name"},
                      ListingCase{"DeveloperWithAnAmpersand", "developerId", "\"a&b=c\"", "as the store's address"},
                      ListingCase{"PackageStartingWithADigit", "packageName", "\"com.1game\"", "a package name"},
                      ListingCase{"PackageWithAnEmptyPart", "packageName", "\"com..game\"", "a package name"},
                      ListingCase{"EmptyTitle", "title", "\"\"", "a title"},
                      ListingCase{"EmptyUnit", "bannerUnitId", "\"\"", "an advert unit identifier"},
                      ListingCase{"UnitAsANumber", "rewardedUnitId", "7", "expected"},
                      ListingCase{"WebPageWithoutAScheme", "webGamePage", "\"games.example.com\"", "an http:// or https://"},
                      ListingCase{"WebPageAsJavascript", "webDeveloperPage", "\"javascript:alert(1)\"", "an http://"},
                      ListingCase{"UnknownWebProvider", "webAdvertProvider", "\"acme\"", "\"simulated\""}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
