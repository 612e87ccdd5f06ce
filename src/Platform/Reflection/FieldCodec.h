/*
 * Converts field values between JSON and C++ and copies them for cloned subtrees, with the codec
 * chosen at compile time from the field's type. Lists, references and records build on this: a
 * list calls its element's codec, and a record calls one codec for each field it describes. Read
 * reports a refused value to the context and returns false; scalars and vectors then keep their
 * old value, while lists and records may be partly filled. References are the exception in timing:
 * Read only queues them, and the pointer is set when the context calls back.
 */
#pragma once
// FieldCodec<T>: how a field type is read from JSON, written back, and
// copied when a subtree is cloned. Specialised for every supported type;
// modules add their own (asset references, callback lists).
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Reflection/Contexts.h"
#include "Platform/Reflection/Json.h"

namespace Platform {

// Declared but not defined, so a field of an unsupported type fails to compile. Enable exists for
// the specialisations that select a whole family of types with enable_if.
template <class T, class Enable = void>
struct FieldCodec;

std::string JsonKindName(const Json& j);

// Enum names: specialise with REFLECT_ENUM(Type, {"Name", value}, ...) at
// global scope in the enum's header.
template <class E>
struct EnumTraits;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_boolean()) {
      ctx.Error("expected true or false, got " + JsonKindName(j));
      return false;
    }
    out = j.get<bool>();
    return true;
  }
  static Json Write(const T& v, WriteContext&) { return v; }
  static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

// bool counts as an integral type, so it is excluded here; otherwise two specialisations would
// match it and the choice would be ambiguous.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    // This has to come before the integer branch, which also takes unsigned numbers: get<long
    // long>() would turn such a large value into a negative one.
    if (j.is_number_unsigned() &&
        j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
      ctx.Error("number out of range: " + j.dump());
      return false;
    }
    if (j.is_number_integer()) {
      auto v = j.get<long long>();
      // Negative values are settled by the first test, so an unsigned T refuses -1. Positive ones
      // are compared as unsigned because the maximum of a 64-bit unsigned T does not fit a long
      // long. For an 8-bit unsigned T, 255 passes and 256 is refused.
      if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
          (v > 0 &&
           static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
        ctx.Error("number out of range: " + j.dump());
        return false;
      }
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      // A whole number written as a float, such as 3.0, is accepted. The upper bound is a strict
      // "below max + 1" because the maximum of a 64-bit type rounds up to the next power of two as
      // a double; "up to max" would let that power through and overflow the cast.
      if (std::floor(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
        out = static_cast<T>(d);
        return true;
      }
      // Separates the two errors: 1e20 for an int is whole but out of range, while 2.5 falls
      // through to "expected a whole number".
      if (std::floor(d) == d) {
        ctx.Error("number out of range: " + j.dump());
        return false;
      }
    }
    ctx.Error("expected a whole number, got " + JsonKindName(j));
    return false;
  }
  static Json Write(const T& v, WriteContext&) { return v; }
  static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

// A JSON number that fits a float (finite, within its range), as a float;
// false for anything else. For readers of their own formats.
inline bool JsonToFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

namespace detail {
// A JSON number as a T, or false with the error when it is none or does not
// fit: a float field given 1e39 would hold infinity, which no layout survives
// and no file can hold again.
template <class T>
bool ReadFloating(const Json& j, T& out, ReadContext& ctx, const std::string& what = "a number") {
  if (!j.is_number()) {
    ctx.Error("expected " + what + ", got " + JsonKindName(j));
    return false;
  }
  const double d = j.get<double>();
  // The range is checked on the double, since converting a value outside T's range is undefined.
  // For a double field only the finiteness test can refuse anything.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
    ctx.Error("number out of range: " + j.dump());
    return false;
  }
  out = static_cast<T>(d);
  return true;
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) { return detail::ReadFloating(j, out, ctx); }
  static Json Write(const T& v, WriteContext&) { return v; }
  static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) {
      ctx.Error("expected a string, got " + JsonKindName(j));
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

// Needs a REFLECT_ENUM for E. Names must match exactly, including case.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& out, ReadContext& ctx) {
    if (j.is_string()) {
      for (const auto& [name, value] : EnumTraits<E>::Values())
        if (j.get<std::string>() == name) {
          out = static_cast<E>(value);
          return true;
        }
      ctx.Error("unknown " + std::string(EnumTraits<E>::Name) + " value \"" + j.get<std::string>() + "\"");
      return false;
    }
    if (j.is_number_integer()) {
      out = static_cast<E>(j.get<int>());
      return true;
    }
    ctx.Error("expected a " + std::string(EnumTraits<E>::Name) + " name or number, got " + JsonKindName(j));
    return false;
  }
  static Json Write(const E& v, WriteContext&) {
    for (const auto& [name, value] : EnumTraits<E>::Values())
      if (value == static_cast<int>(v)) return name;
    return static_cast<int>(v);
  }
  static void Copy(const E& s, E& d, CopyContext&) { d = s; }
};

namespace detail {
bool ReadFloats(const Json& j, float* out, int count, const char* const* names, ReadContext& ctx, const char* what);
}

template <>
struct FieldCodec<Vector2> {
  static bool Read(const Json& j, Vector2& out, ReadContext& ctx) {
    static const char* const names[] = {"x", "y"};
    // Starting from the current value lets an object change one component: {"x": 3} read over (1,
    // 2) gives (3, 2). A list must hold both numbers.
    float v[2] = {out.x, out.y};
    if (!detail::ReadFloats(j, v, 2, names, ctx, "Vector2")) return false;
    out = {v[0], v[1]};
    return true;
  }
  static Json Write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
  static void Copy(const Vector2& s, Vector2& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vector3> {
  static bool Read(const Json& j, Vector3& out, ReadContext& ctx);
  static Json Write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
  static void Copy(const Vector3& s, Vector3& d, CopyContext&) { d = s; }
};

// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels 0..1.
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& out, ReadContext& ctx);
  static Json Write(const Color& v, WriteContext&);
  static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
};
bool ParseHexColor(std::string_view text, Color& out);

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, got " + JsonKindName(j));
      return false;
    }
    out.clear();
    // Needed for more than speed: a reference element hands its own address to DeferReference, and
    // growing the list during this loop would move the elements and leave those addresses
    // dangling. For the same reason the list must not be resized until the references are
    // resolved.
    out.reserve(j.size());
    bool ok = true;
    for (const auto& item : j) {
      out.emplace_back();
      // A refused element stays in the list so later ones keep their index, and reading goes on so
      // that one pass reports the errors of all elements.
      if (!FieldCodec<T>::Read(item, out.back(), ctx)) ok = false;
    }
    return ok;
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& item : v) a.push_back(FieldCodec<T>::Write(item, ctx));
    return a;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CopyContext& ctx) {
    // Clearing first makes every element start from its default instead of an old value. s and d
    // must be different lists, or the source would be emptied here.
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
  }
};

// References are object paths, optionally with a component type:
// "../Windows/InformWindow:InformWindow". null or "" is no reference.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) {
      ctx.Error("expected an object path, got " + JsonKindName(j));
      return false;
    }
    // The field's address is kept until the reference is resolved, so the object holding it must
    // neither move nor die before then. Returning true means the path was queued, not that it was
    // found; until the callback runs, the field keeps its old value.
    Ref<T>* slot = &out;
    ctx.DeferReference(j.get<std::string>(), T::StaticType(),
                       [slot](Object* target) { *slot = Ref<T>(static_cast<T*>(target)); });
    return true;
  }
  static Json Write(const Ref<T>& v, WriteContext& ctx) { return ctx.ReferenceTo(v.get()); }
  static void Copy(const Ref<T>& s, Ref<T>& d, CopyContext& ctx) { d = Ref<T>(static_cast<T*>(ctx.Remap(s.get()))); }
};

// Plain records (such as a choice's option data) describe their fields with
// a static Describe(RecordBuilder<T>&).
template <class T>
class RecordBuilder;

template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& b) {
  T::Describe(b);
};

// Collects a record's fields as type-erased functions, so records with fields of different types
// can be handled by one loop. Each function holds a member pointer rather than an address, and so
// works on any instance of T.
template <class T>
class RecordBuilder {
 public:
  struct Entry {
    std::string name;
    std::function<bool(T&, const Json&, ReadContext&)> read;
    std::function<Json(const T&, WriteContext&)> write;
    std::function<void(const T&, T&, CopyContext&)> copy;
  };
  template <class M>
  RecordBuilder& Field(std::string name, M T::*member) {
    entries.push_back({std::move(name),
                       [member](T& r, const Json& j, ReadContext& c) { return FieldCodec<M>::Read(j, r.*member, c); },
                       [member](const T& r, WriteContext& c) { return FieldCodec<M>::Write(r.*member, c); },
                       [member](const T& s, T& d, CopyContext& c) { FieldCodec<M>::Copy(s.*member, d.*member, c); }});
    return *this;
  }
  std::vector<Entry> entries;

  static const std::vector<Entry>& Get() {
    // Describe runs once per record type, on first use, and the table is then shared by all reads,
    // writes and copies.
    static const std::vector<Entry> all = [] {
      RecordBuilder<T> b;
      T::Describe(b);
      return b.entries;
    }();
    return all;
  }
};

template <DescribedRecord T>
struct FieldCodec<T> {
  // Fields absent from the JSON keep the value they have in out. An unknown name or a refused
  // value makes the result false, but the remaining fields are still read and their errors
  // reported.
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error("expected an object, got " + JsonKindName(j));
      return false;
    }
    bool ok = true;
    const auto& entries = RecordBuilder<T>::Get();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const typename RecordBuilder<T>::Entry* entry = nullptr;
      for (const auto& e : entries)
        if (e.name == it.key()) entry = &e;
      if (!entry) {
        ctx.Error("unknown field \"" + it.key() + "\"");
        ok = false;
        continue;
      }
      if (!entry->read(out, it.value(), ctx)) ok = false;
    }
    return ok;
  }
  static Json Write(const T& v, WriteContext& ctx) {
    Json o = Json::object();
    for (const auto& e : RecordBuilder<T>::Get()) o[e.name] = e.write(v, ctx);
    return o;
  }
  // Only described fields are copied; other members of d stay as they are.
  static void Copy(const T& s, T& d, CopyContext& ctx) {
    for (const auto& e : RecordBuilder<T>::Get()) e.copy(s, d, ctx);
  }
};

}  // namespace Platform

// The list holds pairs such as {"Low", 0}, {"High", 1}. Values are stored as int, so an enumerator
// of an enum class needs a cast. Name is the type exactly as spelled in the macro call, and shows
// up in the codec's error messages.
#define REFLECT_ENUM(EnumType, ...)                                              \
  template <>                                                                    \
  struct Platform::EnumTraits<EnumType> {                                        \
    static constexpr const char* Name = #EnumType;                               \
    static const std::vector<std::pair<const char*, int>>& Values() {            \
      static const std::vector<std::pair<const char*, int>> values{__VA_ARGS__}; \
      return values;                                                             \
    }                                                                            \
  };
