/*
 * Checks which addresses UrlService hands on and how it percent-encodes text. Open answers whether
 * an address was accepted, and the recorder's list must hold exactly the accepted ones in call
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Services/UrlService.h"

namespace {

using namespace Platform;

TEST(UrlServiceTest, OnlyHttpsAndMailUrlsAreHandedOn) {
  Engine engine;
  UrlRecorder& recorder = UrlService::UseRecorder();
  const std::pair<const char*, bool> cases[] = {
      {"https://apps.example.org/details?id=a.b", true},
      {"HTTPS://apps.example.org/", true},
      {"mailto:a@example.org?subject=Hi%20there", true},
      {"http://apps.example.org/", false},
      {"market://details?id=a.b", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"-https://example.org/", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const auto& [url, allowed] : cases) {
    EXPECT_EQ(UrlService::Open(url), allowed) << url;
    if (allowed) expected.emplace_back(url);
  }
  EXPECT_EQ(recorder.opened, expected);
  // The mailto address is the last accepted case and nine refused ones follow it, so this fails if
  // a refusal overwrites the stored address.
  EXPECT_EQ(UrlService::LastOpened(), expected.back()) << "a refused URL does not replace the last opened";
}

TEST(UrlServiceTest, EscapeKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(UrlService::Escape("a-Z_0.9~"), "a-Z_0.9~");
  EXPECT_EQ(UrlService::Escape("a b&c?d#e+f/g"), "a%20b%26c%3Fd%23e%2Bf%2Fg");
  // One letter, U+042F, is two bytes in UTF-8, and each byte gets its own escape.
  EXPECT_EQ(UrlService::Escape("Я"), "%D0%AF");
}

}  // namespace
