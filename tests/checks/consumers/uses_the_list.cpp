// Calls the list as a user would: exits 0 when two points stored are
// counted, walked in order and removed again.
#include <point_list/point_list.h>

int main() {
  List list;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  ListInit(list);
  P a{1, 2};
  P b{3, 4};
  LInSert(list, &a);
  LInSert(list, &b);
  P* data = nullptr;
  const bool walked = LFirst(list, data) == 1 && data == &a && LNext(list, data) == 1 && data == &b;
  const bool removed = LRemove(list) == &b && LCount(list) == 1;
  return walked && removed ? 0 : 1;
}
