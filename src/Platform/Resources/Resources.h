#pragma once
// Resources by name from <content>/Resources: templates, text, sprites,
// clips, animator controllers. Names are relative ("CharactersLogic/CHLOE",
// "Text/Strings_ru"); a name that is absolute, contains ".." or a backslash
// is refused with an error and nothing is loaded, and so is a file whose
// path leads out of the content folder through a link. Loaded resources
// are cached for the run.
//
// A resource type T specialises ResourceTraits<T>:
//   static constexpr std::array<const char*, N> extensions{".txt"};
//   static std::shared_ptr<T> Load(const std::filesystem::path& file, const std::string& name);
// Load returns null (after logging why) when the file is unusable.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace Platform {

template <class T>
struct ResourceTraits;

// Text by name (string tables, data files).
struct TextAsset {
  std::string name;
  std::string text;
};

template <>
struct ResourceTraits<TextAsset> {
  static constexpr std::array<const char*, 3> extensions{".txt", ".json", ""};
  static std::shared_ptr<TextAsset> Load(const std::filesystem::path& file, const std::string& name);
};

class Resources : public EngineService {
 public:
  Resources();
  static Resources& Get() { return Engine::Current().Service<Resources>(); }

  // The content folder (holding Resources/ and Scenes/) used by engines
  // created from now on, and by this one.
  static void SetDefaultContentRoot(std::filesystem::path root);
  static std::filesystem::path DefaultContentRoot();
  void SetContentRoot(std::filesystem::path root);
  const std::filesystem::path& ContentRoot() const { return contentRoot_; }
  std::filesystem::path ResourcesRoot() const { return contentRoot_ / "Resources"; }

  // Null, with an error naming the resource, when it is missing or unusable.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view name) {
    return LoadImpl<T>(name, true);
  }
  // Null without an error when the resource does not exist.
  template <class T>
  std::shared_ptr<const T> TryLoad(std::string_view name) {
    return LoadImpl<T>(name, false);
  }
  template <class T>
  bool Exists(std::string_view name) {
    return IsValidName(name, nullptr) && FindFile(name, ResourceTraits<T>::extensions).has_value();
  }

  // Checks a resource name; `why` gets the reason when it is refused.
  static bool IsValidName(std::string_view name, std::string* why);
  // Whether `file`, with every link in its path followed, still lies inside
  // `root` (resolved the same way); false with `why` naming where it leads.
  // Content is read and written only inside its folder: a link in it to a
  // file elsewhere is refused.
  static bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file, std::string* why);
  std::optional<std::filesystem::path> FindFile(std::string_view name, std::span<const char* const> extensions) const;
  void ClearCache() { cache_.clear(); }

 private:
  template <class T>
  std::shared_ptr<const T> LoadImpl(std::string_view name, bool required) {
    std::string why;
    if (!IsValidName(name, &why)) {
      Log::Error("Resource \"{0}\" refused: {1}", name, why);
      return nullptr;
    }
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(name));
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
    auto file = FindFile(name, ResourceTraits<T>::extensions);
    if (!file) {
      if (required) Log::Error("Resource \"{0}\" not found in {1}", name, ResourcesRoot().string());
      return nullptr;
    }
    std::shared_ptr<T> loaded = ResourceTraits<T>::Load(*file, std::string(name));
    if (!loaded) return nullptr;
    cache_[key] = loaded;
    return loaded;
  }

  std::filesystem::path contentRoot_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace Platform
