/*
 * Pins down which addresses may be handed to the system to open. IsWebAddress is tried on a table
 * of good and bad text; WebUrlOpener is then given a fake launcher, which shows whether a refused
 * address ever gets that far. The recording opener only has to keep requests in order.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(UrlOpener, OnlyWebAddressesWithAHostAreAccepted) {
  struct Case {
    std::string url;
    bool accepted;
  };
  // The scheme is matched without regard to case, a host is required even when a port or path
  // follows, and spaces, line breaks, a leading dash and very long text are refused.
  const std::vector<Case> cases = {
      {"https://example.com/privacy-policy/orvik-arena", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/?q=1#top", true},
      {"https://user@example.com:8080/path", true},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:443/path", false},
      {"-https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWebAddress(c.url), c.accepted) << c.url.substr(0, 60);
  }
}

TEST(UrlOpener, WebOpenerRefusesOtherSchemesBeforeLaunching) {
  std::vector<std::string> launched;
  bool launchSucceeds = true;
  // The launcher holds references to both locals, so its result can be switched between calls.
  WebUrlOpener opener([&](const std::string& url) {
    launched.push_back(url);
    return launchSucceeds;
  });

  LogCapture log;
  EXPECT_FALSE(opener.OpenURL("file:///home/player/.ssh/id_rsa"));
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);

  EXPECT_TRUE(opener.OpenURL("https://example.com/privacy"));
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/privacy"});

  launchSucceeds = false;
  EXPECT_FALSE(opener.OpenURL("https://example.com/other"));
  // A refusal and a failed launch each warn once; the successful one in between adds nothing.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

TEST(UrlOpener, RecordingOpenerRecordsEveryRequestInOrder) {
  RecordingUrlOpener opener;
  opener.OpenURL("https://example.com/a");
  opener.OpenURL("https://example.com/b");
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
}

}  // namespace
}  // namespace engine
