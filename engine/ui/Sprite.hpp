// A sprite: a picture of known pixel size that images and icons show. Sprites are shared
// assets compared by identity, so two declarations of the same picture are two sprites.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Asset.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {

class Sprite : public Asset {
 public:
  static constexpr std::string_view kAssetKind = "sprite";
  static constexpr std::string_view kTypeName = "Sprite";
  using Self = Sprite;
  static void DescribeRecord(RecordBuilder<Sprite>& record);

  /// Finds the image under `contentRoot`; a width or height left at 0 is read from the PNG.
  bool Prepare(const ContentFolder& content, std::string& error) override;
  /// The image file found by Prepare; empty for a sprite without a picture (headless content).
  const std::filesystem::path& ImagePath() const { return imagePath_; }

  int width = 0;       ///< pixels
  int height = 0;      ///< pixels
  std::string image;   ///< PNG file relative to the content folder; optional

 private:
  std::filesystem::path imagePath_;
};

}  // namespace Waystrike::Engine
