// The product's own values, kept out of the code: the store listing (title, store host,
// developer identifier, package name) and the three advert unit identifiers. An asset of kind
// "product", usually the file content/products/<name>.json; the defaults are test values.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/registry/Registry.hpp"
#include "engine/base/Asset.hpp"

namespace Waystrike {

class ProductListing : public Engine::Asset {
 public:
  static constexpr std::string_view kAssetKind = "product";
  static constexpr std::string_view kTypeName = "ProductListing";
  using Self = ProductListing;
  static void DescribeRecord(Engine::RecordBuilder<ProductListing>& record);

  /// The listing of components whose `product` is unset: the test values below.
  static const ProductListing& Test();

  /// Checks that each value can be used as it is (the addresses are built from them).
  bool Prepare(const Engine::ContentFolder& content, std::string& error) override;

  /// https://<storeHost>/store/apps/developer?id=<developerId>
  std::string DeveloperPage() const;
  /// https://<storeHost>/store/apps/details?id=<packageName>
  std::string GamePage() const;
  /// The addresses a web page opens: the listing's own web ones, else the store's.
  std::string WebGamePage() const { return webGamePage.empty() ? GamePage() : webGamePage; }
  std::string WebDeveloperPage() const { return webDeveloperPage.empty() ? DeveloperPage() : webDeveloperPage; }
  /// Whether a web page shows adverts: only with a provider for the web.
  bool AdvertsOnTheWeb() const { return !webAdvertProvider.empty(); }

  std::string title = "Waystrike";
  std::string storeHost = "play.google.com";
  std::string developerId = "TEST-DEVELOPER-ID";
  std::string packageName = "com.example.waystrike.test";
  std::string bannerUnitId = "TEST-BANNER-UNIT-ID";
  std::string interstitialUnitId = "TEST-INTERSTITIAL-UNIT-ID";
  std::string rewardedUnitId = "TEST-REWARDED-UNIT-ID";
  /// On the web: the game's page (rating and sharing) and the developer's page of games;
  /// empty for the store's pages.
  std::string webGamePage;
  std::string webDeveloperPage;
  /// The advert provider of the web build: empty for none (no adverts there), or "simulated"
  /// (the kit's placeholders, for trying the flow). The store's SDK exists only in the app.
  std::string webAdvertProvider;
};

}  // namespace Waystrike
