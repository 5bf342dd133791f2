#pragma once
// An array of texts counted from 1, as the handlers use it. Every read is
// total: an element that does not exist reads as the empty text.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace rt {

class TextArray {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Has(int k) const { return k >= 1 && k <= Count(); }
  // Element k (1-based), or the empty text when there is none.
  const std::string& At(int k) const {
    static const std::string kEmpty;
    return Has(k) ? items_[static_cast<std::size_t>(k - 1)] : kEmpty;
  }
  void Append(std::string text) { items_.push_back(std::move(text)); }
  // Removes element k when it exists; otherwise nothing changes.
  void RemoveAt(int k) {
    if (Has(k)) items_.erase(items_.begin() + (k - 1));
  }
  // Removes up to `count` elements from k on, as many as exist.
  void RemoveRange(int k, int count) {
    if (!Has(k) || count <= 0) return;
    int last = std::min(Count(), k + count - 1);
    items_.erase(items_.begin() + (k - 1), items_.begin() + last);
  }
  void Clear() { items_.clear(); }
  void Assign(std::vector<std::string> items) { items_ = std::move(items); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace rt
