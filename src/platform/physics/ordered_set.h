#pragma once
// A set of pointers kept in insertion order, with constant-time insert, erase and lookup: the
// physics world's lists of colliders, which levels fill and empty by the ten thousand.

#include <list>
#include <unordered_map>

namespace Platform {

template <class T>
class OrderedSet {
 public:
  using const_iterator = typename std::list<T*>::const_iterator;

  // False when it was there already.
  bool Insert(T* item) {
    if (where_.contains(item)) return false;
    where_.emplace(item, items_.insert(items_.end(), item));
    return true;
  }
  bool Erase(T* item) {
    const auto found = where_.find(item);
    if (found == where_.end()) return false;
    items_.erase(found->second);
    where_.erase(found);
    return true;
  }
  bool Contains(T* item) const { return where_.contains(item); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::list<T*> items_;
  std::unordered_map<T*, typename std::list<T*>::iterator> where_;
};

}  // namespace Platform
