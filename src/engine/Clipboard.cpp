/*
 * Passes text to the installed handlers, or to a string held here when there are none. Each
 * direction tests its own handler, so install and remove both together: with one alone, a write
 * and the next read use different places.
 */
#include "engine/Clipboard.h"

#include <utility>

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

std::string kept;
std::function<void(const std::string&)> setHandler;
std::function<std::string()> getHandler;

const ClassStateReset kClassStateReset{"Clipboard", &Clipboard::ResetClassState};

}  // namespace

void Clipboard::SetText(const std::string& text) {
  if (setHandler) {
    setHandler(text);
  } else {
    kept = text;
  }
}

std::string Clipboard::GetText() { return getHandler ? getHandler() : kept; }

void Clipboard::SetHandlers(std::function<void(const std::string&)> set, std::function<std::string()> get) {
  setHandler = std::move(set);
  getHandler = std::move(get);
}

void Clipboard::ResetClassState() { kept.clear(); }

}  // namespace engine
