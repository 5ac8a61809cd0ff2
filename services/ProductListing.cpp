// Product values: read as an asset, checked so that the store addresses they make are sound.
#include "services/ProductListing.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/services/Platform.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

// The cast matters: passing a negative char, such as a byte of an accented letter, to std::isalnum
// is undefined behaviour.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A host name: dot-separated labels of letters, digits and inner hyphens.
bool IsHostName(std::string_view host) {
  // 253 characters for the name and 63 for a label are the limits of the domain name system.
  if (host.empty() || host.size() > 253) return false;
  std::size_t start = 0;
  // `<=` gives a trailing dot one more round with an empty label, which is refused. For "a.com"
  // the labels are "a" and "com", then start becomes 6, past the size of 5, and the loop ends.
  while (start <= host.size()) {
    const std::size_t end = std::min(host.find('.', start), host.size());
    const std::string_view label = host.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    // Also keeps out a port, a path or a user part, since ':', '/' and '@' are not allowed:
    // "example.com:80" is refused.
    if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; })) return false;
    start = end + 1;
  }
  return true;
}

// A query value written as the store writes it: '+' stands for a space, nothing needs escaping.
bool IsQueryValue(std::string_view value) {
  // "My+Games" passes, "My Games" does not. '&', '#' and '%' are refused too, so the value cannot
  // start another parameter or end the query.
  return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
    return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '+';
  });
}

// An application package name: dot-separated identifiers that start with a letter or '_'.
bool IsPackageName(std::string_view name) {
  // Same walk as in IsHostName: an empty name, a doubled dot or a dot at either end yields an
  // empty part and is refused.
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('.', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    // The empty test must come first, as front() needs a character. "com.2game" fails here because
    // its second part starts with a digit.
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part.front())) != 0) return false;
    if (!std::all_of(part.begin(), part.end(), [](char c) { return IsAlnum(c) || c == '_'; })) return false;
    start = end + 1;
  }
  return true;
}

bool IsPrintable(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Compared as unsigned, so the bytes of UTF-8 letters (0x80 and above) pass; as a signed char
    // they would be negative and count as control characters.
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

void ProductListing::DescribeRecord(RecordBuilder<ProductListing>& record) {
  record.WAYSTRIKE_FIELD(title)
      .WAYSTRIKE_FIELD(storeHost)
      .WAYSTRIKE_FIELD(developerId)
      .WAYSTRIKE_FIELD(packageName)
      .WAYSTRIKE_FIELD(bannerUnitId)
      .WAYSTRIKE_FIELD(interstitialUnitId)
      .WAYSTRIKE_FIELD(rewardedUnitId)
      .WAYSTRIKE_FIELD(webGamePage)
      .WAYSTRIKE_FIELD(webDeveloperPage)
      .WAYSTRIKE_FIELD(webAdvertProvider);
}

const ProductListing& ProductListing::Test() {
  // Built on first use from the member initialisers and kept until the program ends, so the
  // returned reference stays valid.
  static const ProductListing test;
  return test;
}

// Stops at the first value that fails, so `error` describes one field at a time; on success it is
// left untouched. The content folder is not needed, as no value names a file.
bool ProductListing::Prepare(const Engine::ContentFolder&, std::string& error) {
  // Always returns false, so a check can write the message and leave in one statement.
  auto refuse = [&](std::string_view field, std::string_view value, std::string_view expected) {
    error = fmt::format("{} \"{}\": expected {}", field, value, expected);
    return false;
  };
  if (!IsPrintable(title)) return refuse("title", title, "a title: some text without control characters");
  if (!IsHostName(storeHost)) return refuse("storeHost", storeHost, "a host name such as \"play.google.com\"");
  if (!IsQueryValue(developerId)) {
    return refuse("developerId", developerId, "the identifier as the store's address writes it (letters, digits, - . _ ~ +)");
  }
  if (!IsPackageName(packageName)) {
    return refuse("packageName", packageName, "a package name such as \"com.example.game\"");
  }
  const std::pair<std::string_view, const std::string*> units[] = {
      {"bannerUnitId", &bannerUnitId}, {"interstitialUnitId", &interstitialUnitId}, {"rewardedUnitId", &rewardedUnitId}};
  // The table holds pointers, so the values are checked in place, not copied.
  for (const auto& [field, value] : units) {
    if (!IsPrintable(*value)) return refuse(field, *value, "an advert unit identifier: some text without control characters");
  }
  for (const auto& [field, value] : {std::pair{"webGamePage", &webGamePage}, std::pair{"webDeveloperPage", &webDeveloperPage}}) {
    // Empty is allowed here, unlike in the fields above: WebGamePage and WebDeveloperPage then
    // fall back to the store's addresses.
    if (!value->empty() && !Platform::IsOpenableUrl(*value)) return refuse(field, *value, "an http:// or https:// address");
  }
  // The match is exact, so "Simulated" is refused. A provider added here also turns adverts on for
  // the web, since AdvertsOnTheWeb only asks whether the value is non-empty.
  if (!webAdvertProvider.empty() && webAdvertProvider != "simulated") {
    return refuse("webAdvertProvider", webAdvertProvider, "\"\" (no adverts on the web) or \"simulated\"");
  }
  return true;
}

std::string ProductListing::DeveloperPage() const {
  // The values go in without escaping, which relies on Prepare having limited the host and the
  // identifier to characters that need none. Loosening those checks would mean escaping here.
  return fmt::format("https://{}/store/apps/developer?id={}", storeHost, developerId);
}

std::string ProductListing::GamePage() const {
  // IsPackageName allows only letters, digits, '_' and dots, all of which can stand in a query as
  // they are.
  return fmt::format("https://{}/store/apps/details?id={}", storeHost, packageName);
}

WAYSTRIKE_REGISTER_ASSET(ProductListing)

}  // namespace Waystrike
