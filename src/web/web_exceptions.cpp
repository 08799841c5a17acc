// What a throw does in the page. clang 16 has no exception runtime for
// wasm32-wasi, and with no wasm exception handling every try is a plain call:
// a throw ends the whole call from the page instead, with its message. The
// script catches it there and answers as the native code's catch would (the
// driver's error answer), restoring the stack pointer; what was in flight
// is not destroyed, a small leak on a path that reports an error anyway.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>

#include "web/js_imports.h"

namespace {

// Whether a thrown type is std::exception or derives from it along single,
// public bases (every type the game throws), read off the Itanium ABI's
// type_info layout: a class with one base is an __si_class_type_info, whose
// base's type_info follows the name.
bool IsStdException(const std::type_info* type) {
  const void* const siVtable = *reinterpret_cast<const void* const*>(&typeid(std::runtime_error));
  for (int depth = 0; type && depth < 32; ++depth) {
    if (*type == typeid(std::exception)) return true;
    if (*reinterpret_cast<const void* const*>(type) != siVtable) return false;
    type = reinterpret_cast<const std::type_info* const*>(type)[2];
  }
  return false;
}

}  // namespace

extern "C" {

void* __cxa_allocate_exception(size_t size) noexcept {
  void* p = std::malloc(size ? size : 1);
  if (!p) std::abort();
  return p;
}

[[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*)(void*)) {
  std::string message = IsStdException(type) ? static_cast<const std::exception*>(thrown)->what()
                                             : std::string("an exception of type ") + type->name();
  cove_js_throw(message.data(), message.size());
}

}  // extern "C"
