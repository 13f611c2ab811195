// The list's header, included twice in one translation unit, as a consumer's
// headers that each include it make it: its guard keeps the second from
// defining anything again.
#include <point_list/point_list.h>

std::int32_t CountOfAFreshList() {
  List list;
  ListInit(list);
  return LCount(list);
}
