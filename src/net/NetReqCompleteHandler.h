#pragma once
// The callback of a game-server command: takes the answer record, or nothing
// when the answer was unreadable. A callback may belong to an engine object
// (a screen, a popup): once that object is destroyed, or on its way out, the
// callback is no longer called. An empty handler means "no callback".
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

template <class T>
class NetReqCompleteHandler {
 public:
  using Function = std::function<void(const std::optional<T>&)>;

  NetReqCompleteHandler() = default;
  NetReqCompleteHandler(std::nullptr_t) {}  // NOLINT: "no callback", as a pointer would say it
  template <class F>
    requires(!std::same_as<std::decay_t<F>, NetReqCompleteHandler> && std::is_invocable_v<F&, const std::optional<T>&>)
  NetReqCompleteHandler(F function) : function_(std::move(function)) {}  // NOLINT: a lambda converts
  NetReqCompleteHandler(const engine::Object* owner, Function function)
      : function_(std::move(function)),
        owner_(owner),
        ownerLife_(owner != nullptr ? owner->LifeToken() : std::weak_ptr<void>()) {}

  explicit operator bool() const { return static_cast<bool>(function_); }
  // The owner is gone or going; a handler without an owner never is.
  bool OwnerGone() const {
    if (owner_ == nullptr) return false;
    return ownerLife_.expired() || owner_->IsDestroying();
  }
  void operator()(const std::optional<T>& answer) const { function_(answer); }

 private:
  Function function_;
  const engine::Object* owner_ = nullptr;
  std::weak_ptr<void> ownerLife_;
};
