#pragma once
#include <cstddef>
#include <vector>

namespace wc {

// Sorts `v` by `less`, equal elements keeping their order. An insertion sort: the lists
// the engine sorts (objects found by tag, the world in drawing order) come nearly in order
// already, and it is a small part of the code std::stable_sort and std::sort bring into
// the browser page.
template <class T, class Less>
void sortStable(std::vector<T>& v, Less less) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    T x = v[i];
    std::size_t j = i;
    for (; j > 0 && less(x, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = x;
  }
}

}  // namespace wc
