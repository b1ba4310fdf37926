#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an engine object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of everything a scene owns (objects and components): carries the life token that references
// watch.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // References outside the runtime (statics, other runtimes) must see a freed object as gone too.
  virtual ~Object() { life_->alive = false; }

  bool alive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  void markDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

// A non-owning reference to an engine object that turns empty when its target is destroyed.
// get() returns nullptr once the target is gone; the pointer it returns is valid until the end of the
// current frame at least.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), token_(target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True when the reference was set and its target has since been destroyed.
  bool expired() const { return token_ && !token_->alive; }
  void reset() { target_ = nullptr; token_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
