/*
 * Turns the exception in flight into an error log line and a call to an optional listener. The
 * component overload only builds the text that says where the call ran and hands it to the string
 * overload, which logs and notifies. Both belong inside a catch block, because the text is read by
 * throwing the current exception again.
 */
#include "engine/CaughtException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {

CaughtException::Hooks CaughtException::hooks;
static const ClassStateReset kReset{"CaughtException", &CaughtException::ResetClassState};

namespace {

std::string What() {
  try {
    // With no exception in flight a bare throw ends the program through std::terminate.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown exception";
  }
}

// The class's own name rather than the compiler's mangled one.
std::string ClassName(const std::type_info& type) {
  int status = 0;
  // The demangled name is a malloc'ed buffer, so free is its deleter; on failure the mangled name
  // is returned.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(type.name());
}

}  // namespace

void CaughtException::Report(const std::string& where) {
  const std::string message = What();
  Log::Error(where + " ended by an exception: " + message);
  if (!hooks.caught) return;
  // The listener's own fault must not end the frame it was called from.
  try {
    hooks.caught(message, where);
  } catch (...) {
    // Inside this handler What() reads the listener's exception, not the reported one.
    Log::Error("the exception listener failed: " + What());
  }
}

void CaughtException::Report(const char* phase, const Component& component) {
  std::string where = std::string(phase) + " of " + ClassName(typeid(component));
  if (const GameObject* holder = component.gameObject()) where += " on \"" + holder->Name() + "\"";
  Report(where);
}

}  // namespace engine
