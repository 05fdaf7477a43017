// The in-place sort of both lists by priority, ascending: a quicksort on whole entries with
// the middle entry's priority as pivot. Equal priorities keep no particular order.
#pragma once

#include <utility>

template <class Entry>
void SortEntriesByPriority(Entry* table, int first, int last) {
  while (first < last) {
    const int pivot = table[(first + last) / 2].Prior;
    int i = first;
    int j = last;
    do {
      while (table[i].Prior < pivot) ++i;
      while (table[j].Prior > pivot) --j;
      if (i <= j) {
        std::swap(table[i], table[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (first < j) SortEntriesByPriority(table, first, j);
    first = i;
  }
}
