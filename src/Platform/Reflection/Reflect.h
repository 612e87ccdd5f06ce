/*
 * Turns member pointers into type-erased read, write, copy and invoke functions that a TypeInfo
 * stores under data names. REGISTER_TYPE defines StaticType, whose first call runs
 * TypeBuilder::Build: the base type's table is obtained first, a factory is set where one is
 * possible, the describe body fills in fields and methods, and the finished table goes to
 * TypeRegistry. The stored functions cast Object to T unchecked, so a table must only be used with
 * objects of its own type or a derived one.
 */
#pragma once
// Registration of object types for data files, messages and callbacks.
//
// In the header:      class Door : public Platform::Behaviour {
//                       PLATFORM_OBJECT(Door, Platform::Behaviour)
//                       ...
// In the source file: REGISTER_TYPE(Door) {
//                       type.Field("isOpen", &Door::isOpen).Method("Open", &Door::Open);
//                     }
#include <memory>
#include <string>
#include <type_traits>

#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

class Component;

// True for a Ref and for vectors of them at any nesting depth, since the vector case recurses on
// its element type. Property uses it to turn such values away at compile time.
template <class V>
struct IsRefLike : std::false_type {};
template <class V>
struct IsRefLike<Ref<V>> : std::true_type {};
template <class V>
struct IsRefLike<std::vector<V>> : IsRefLike<V> {};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Owner may be a base of T, so a type can register a member it inherits. The lambdas capture
  // only the member pointer and find the object on each call.
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, T> TypeBuilder& Field(std::string name, M Owner::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Object& o, const Json& j, ReadContext& c) {
      return FieldCodec<M>::Read(j, static_cast<T&>(o).*member, c);
    };
    f.write = [member](const Object& o, WriteContext& c) {
      return FieldCodec<M>::Write(static_cast<const T&>(o).*member, c);
    };
    f.copy = [member](const Object& s, Object& d, CopyContext& c) {
      FieldCodec<M>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, c);
    };
    info_.AddField(std::move(f));
    return *this;
  }

  // A value reached through a getter and a setter (the setter may have side
  // effects, such as the enabled flag). Not for references: those resolve
  // after the file is built and need a stable slot.
  template <class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
    static_assert(!IsRefLike<V>::value, "references must be plain fields");
    FieldInfo f;
    f.name = std::move(name);
    f.read = [get, set](Object& o, const Json& j, ReadContext& c) {
      // Reading starts from the current value and works on a copy, so when the codec refuses the
      // JSON the setter never runs and the object stays as it was.
      V value = get(static_cast<const T&>(o));
      if (!FieldCodec<V>::Read(j, value, c)) return false;
      set(static_cast<T&>(o), std::move(value));
      return true;
    };
    f.write = [get](const Object& o, WriteContext& c) {
      return FieldCodec<V>::Write(get(static_cast<const T&>(o)), c);
    };
    f.copy = [get, set](const Object& s, Object& d, CopyContext& c) {
      // The copy is built in a default-constructed V and handed to the target's setter, so cloning
      // triggers the same side effects as loading. V therefore has to be default constructible.
      V value{};
      FieldCodec<V>::Copy(get(static_cast<const T&>(s)), value, c);
      set(static_cast<T&>(d), std::move(value));
    };
    info_.AddField(std::move(f));
    return *this;
  }

  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
    return AddMethod<T, A...>(std::move(name), fn);
  }
  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
    // Self becomes const T here, because a const method is registered through the same AddMethod.
    return AddMethod<const T, A...>(std::move(name), fn);
  }

  // Hides an inherited field from this type's data (RectTransform hides the
  // plain local position that its anchored position drives).
  TypeBuilder& Exclude(std::string name) {
    info_.Exclude(std::move(name));
    return *this;
  }

  static const TypeInfo* Build(const char* name, void (*describe)(TypeBuilder<T>&)) {
    const TypeInfo* base = nullptr;
    // Asking the base for its StaticType builds the base table on demand, so the order in which
    // source files initialise does not matter. A type whose Super has no StaticType becomes a root
    // with a null base.
    if constexpr (requires { T::Super::StaticType(); }) base = &T::Super::StaticType();
    auto* info = new TypeInfo(name, base);  // lives for the whole run
    // Abstract types, types without a default constructor and types that are not components get no
    // factory, so CanCreate is false and Create gives null for them.
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->SetFactory([] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    TypeBuilder<T> builder(*info);
    describe(builder);
    TypeRegistry::Add(info);
    return info;
  }

 private:
  template <class Self, class... A, class Fn>
  TypeBuilder& AddMethod(std::string name, Fn fn) {
    static_assert(sizeof...(A) <= 1, "invocable methods take at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    m.parameterCount = static_cast<int>(sizeof...(A));
    m.invoke = [fn](Object& o, const Argument& arg) {
      Self& self = static_cast<Self&>(o);
      // The pack holds at most one type, so the expansion yields a single converted argument.
      // Decaying it lets a method taking a const std::string& receive a temporary that lives until
      // the call returns. A return value is discarded.
      if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (self.*fn)();
      } else {
        (self.*fn)(ArgumentAs<std::decay_t<A>...>(arg));
      }
    };
    info_.AddMethod(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

}  // namespace Platform

// Leaves the class in a private section, so members that follow need their own access label.
#define PLATFORM_OBJECT(Class, BaseClass)                                       \
 public:                                                                        \
  using Super = BaseClass;                                                      \
  static const ::Platform::TypeInfo& StaticType();                              \
  const ::Platform::TypeInfo& GetType() const override { return StaticType(); } \
                                                                                \
 private:

// The static inside StaticType makes the table once, and the _registered constant forces that
// during start-up even if nobody else asks for the type. The last line opens the describe
// function, whose body is the braces after the macro. Class is pasted into identifiers, so it must
// be an unqualified name.
#define REGISTER_TYPE(Class)                                                                                    \
  static void Class##_Describe(::Platform::TypeBuilder<Class>&);                                                \
  const ::Platform::TypeInfo& Class::StaticType() {                                                             \
    static const ::Platform::TypeInfo* info = ::Platform::TypeBuilder<Class>::Build(#Class, &Class##_Describe); \
    return *info;                                                                                               \
  }                                                                                                             \
  [[maybe_unused]] static const bool Class##_registered = (Class::StaticType(), true);                          \
  static void Class##_Describe([[maybe_unused]] ::Platform::TypeBuilder<Class>& type)
