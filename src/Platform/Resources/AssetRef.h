#pragma once
// A field that names a resource ("Sprites/Icons/coin"). It is loaded when the
// data file is read; a missing resource is reported with the file, object
// path and field, and the field stays empty.
#include <memory>
#include <string>

#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string name) : name_(std::move(name)) { Resolve(); }
  AssetRef(std::string name, std::shared_ptr<const T> asset) : name_(std::move(name)), asset_(std::move(asset)) {}

  const std::string& name() const { return name_; }
  const T* get() const { return asset_.get(); }
  const std::shared_ptr<const T>& shared() const { return asset_; }
  const T* operator->() const { return asset_.get(); }
  explicit operator bool() const { return static_cast<bool>(asset_); }
  bool operator==(const AssetRef& o) const { return name_ == o.name_; }

  // Loads the named resource; false when it is missing.
  bool Resolve() {
    asset_ = name_.empty() ? nullptr : Resources::Get().TryLoad<T>(name_);
    return name_.empty() || asset_;
  }

 private:
  std::string name_;
  std::shared_ptr<const T> asset_;
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static bool Read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      out = AssetRef<T>();
      return true;
    }
    if (!j.is_string()) {
      ctx.Error("expected a resource name, got " + JsonKindName(j));
      return false;
    }
    std::string why;
    if (!Resources::IsValidName(j.get<std::string>(), &why)) {
      ctx.Error("resource name \"" + j.get<std::string>() + "\" refused: " + why);
      return false;
    }
    AssetRef<T> ref(j.get<std::string>(), Resources::Get().TryLoad<T>(j.get<std::string>()));
    if (!ref) {
      ctx.Error("resource \"" + j.get<std::string>() + "\" not found");
      out = AssetRef<T>(j.get<std::string>(), nullptr);
      return false;
    }
    out = std::move(ref);
    return true;
  }
  static Json Write(const AssetRef<T>& v, WriteContext&) {
    if (v.name().empty()) return nullptr;
    return v.name();
  }
  static void Copy(const AssetRef<T>& s, AssetRef<T>& d, CopyContext&) { d = s; }
};

}  // namespace Platform
