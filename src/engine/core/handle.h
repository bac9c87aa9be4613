// Weak handles. Anything that other code may hold across frames (objects,
// components) derives from Tracked; a Ref<T> to it reads as empty once the
// target has been deleted. No raw pointer outlives a frame.
#pragma once
#include <memory>

namespace eng {

struct LifeBlock {
  void* self = nullptr;  // cleared when the owner dies
};

class Tracked {
 public:
  Tracked() : life_(std::make_shared<LifeBlock>(LifeBlock{this})) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { life_->self = nullptr; }

  const std::shared_ptr<LifeBlock>& lifeBlock() const { return life_; }

 private:
  std::shared_ptr<LifeBlock> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : block_(p ? p->lifeBlock() : nullptr), ptr_(p) {}
  template <class U>
  Ref(const Ref<U>& other) : block_(other.block()), ptr_(other.rawUnchecked()) {}

  T* get() const { return block_ && block_->self ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { block_.reset(); ptr_ = nullptr; }

  const std::shared_ptr<LifeBlock>& block() const { return block_; }
  T* rawUnchecked() const { return ptr_; }

 private:
  std::shared_ptr<LifeBlock> block_;
  T* ptr_ = nullptr;
};

}  // namespace eng
