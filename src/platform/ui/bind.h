#pragma once
// Scene-set bindings that name their method once:
//
//   button.onClick.AddPersistentListener(TW_BIND(&board, BoardManager::Shuffle));
//   button.onClick.AddPersistentListener(TW_BIND(&manager, MatcherManager::SetLevel, 101));
//   toggle.onValueChanged.AddPersistentListener(TW_BIND_VALUE(bool, &menu,
//   MenuPause::ShowQRCode01Large));
//
// The listed method name (what the driver shows) is the last part of the qualified name, so it
// cannot drift from the member pointer it stands for. The target may be of a derived class.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/event.h"
#include "platform/ui/value_event.h"

namespace tw {

// "BoardManager::Shuffle" -> "Shuffle".
constexpr std::string_view MethodName(std::string_view qualified) {
  const size_t colons = qualified.rfind("::");
  std::string_view name =
      colons == std::string_view::npos ? qualified : qualified.substr(colons + 2);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return name;
}

template <class T>
PersistentListener BindMember(void (T::*fn)(), std::type_identity_t<T>* target,
                              std::string_view name) {
  return Bind<T>(target, std::string(name), fn);
}

template <class T, class A, class V>
PersistentListener BindMember(void (T::*fn)(A), std::type_identity_t<T>* target,
                              std::string_view name, V argument) {
  return Bind<T>(target, std::string(name), fn, std::move(argument));
}

template <class V, class T, class A>
PersistentListener BindMemberValue(void (T::*fn)(A), std::type_identity_t<T>* target,
                                   std::string_view name) {
  return ValueEvent<V>::template BindDynamic<T>(target, std::string(name), fn);
}

}  // namespace tw

// A persistent listener calling `Class::Method` on `target`, with an optional stored argument.
#define TW_BIND(target, member, ...) \
  ::tw::BindMember(&member, target, ::tw::MethodName(#member) __VA_OPT__(, ) __VA_ARGS__)
// A persistent listener of a ValueEvent<ValueType> that hands the event's value to the method.
#define TW_BIND_VALUE(ValueType, target, member) \
  ::tw::BindMemberValue<ValueType>(&member, target, ::tw::MethodName(#member))
