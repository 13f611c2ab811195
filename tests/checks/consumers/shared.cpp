// A shared library's function that calls the list: it links only while the
// list's code can be position-independent.
#include <point_list/point_list.h>

int CountTwo() {
  List list;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  ListInit(list);
  P a{1, 2};
  LInSert(list, &a);
  LInSert(list, &a);
  return LCount(list);
}
