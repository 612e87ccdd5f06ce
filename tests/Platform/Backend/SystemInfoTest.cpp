/*
 * Checks how a locale name becomes a language name, and that a language set during the run wins
 * over the locale variables. ScopedEnv pins those variables so that the machine's own locale
 * cannot change the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Platform/Backend/SystemInfo.h"

namespace {

using Platform::SystemInfo;

TEST(SystemInfo, LanguageFromLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "Russian"},
      {"en_US.UTF-8", "English"},
      {"de", "German"},
      {"pt_BR", "Portuguese"},
      {"uk_UA@euro", "Ukrainian"},
      {"RU_ru", "Russian"},
      {"zh-Hans", "Chinese"},
      {"C", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"xx_YY", "English"},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(SystemInfo::LanguageFromLocale(locale), language) << locale;
}

// Sets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because a later setenv may invalidate getenv's pointer. An empty optional means the
    // variable was unset, which differs from an empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SystemInfo, LanguageIsTheRunsChoiceElseTheLocale) {
  // LC_ALL would override the other two, so it is removed; LC_MESSAGES then wins over LANG.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", "ru_RU.UTF-8");
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  {
    Platform::Engine engine;
    EXPECT_EQ(SystemInfo::Language(), "Russian");
    SystemInfo::SetLanguage("French");
    EXPECT_EQ(SystemInfo::Language(), "French");
  }
  // The choice of French ended with the first engine.
  Platform::Engine next;
  EXPECT_EQ(SystemInfo::Language(), "Russian");
}

}  // namespace
