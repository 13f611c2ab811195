// The list's header, included twice in one translation unit, as a consumer's
// headers that each include it make it: its guard keeps the second from
// defining anything again. The formatter would merge the two.
// clang-format off
#include <point_list/point_list.h>
#include <point_list/point_list.h>
// clang-format on

std::int32_t CountOfAFreshList() {
  List list;
  ListInit(list);
  return LCount(list);
}
