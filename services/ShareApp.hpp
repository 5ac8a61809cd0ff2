// The menu buttons that send the player outside the game: share it through the phone's share
// sheet, open the maker's store page or the game's own page to rate it, or quit.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "services/ProductListing.hpp"

namespace Waystrike {

class ShareApp : public Engine::Component {
  WAYSTRIKE_COMPONENT(ShareApp, Engine::Component);

  /// The product whose listing is shared and opened; unset: the test listing.
  Engine::AssetRef<ProductListing> product;

  /// Fixes the shared message from the product.
  void OnCreated() override;

  /// Starts the share intent: action send, plain text, the title as subject, the game's page as text.
  void shareText();
  void MoreGames();
  void rate();
  /// Quits at once, without an advert.
  void Quit();

  /// The shared text: the game's page.
  const std::string& Body() const { return body_; }

 private:
  const ProductListing& Listing() const { return product ? *product : ProductListing::Test(); }

  std::string subject_;
  std::string body_;
};

}  // namespace Waystrike
